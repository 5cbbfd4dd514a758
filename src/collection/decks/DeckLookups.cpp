/*
 * Resolves the text ids of decks against the card catalogue and the look lists, and turns resolved
 * objects back into JSON text. The single lookups return nullptr for an empty id silently and for
 * an unknown id with a warning; the list lookups skip what they cannot resolve, so a result can be
 * shorter than its input. Looks are searched in the current controller's list, and in the database
 * only when there is no controller or no list.
 */
#include "collection/decks/DeckLookups.h"

#include "collection/looks/PlayerCustomizationController.h"
#include "foundation/core/Log.h"
#include "foundation/data/DataObjectDatabase.h"
#include "foundation/data/GameItemExtended.h"
#include "net/mainserver/ServerModule.h"
#include "rules/cards/AvailableCards.h"
#include "rules/cards/CardDescription.h"

namespace qel {

namespace {

void WarnUnknown(std::string_view what, const std::string& id, std::string_view owner)
{
    Log::Warning("Deck " + std::string(owner) + ": unknown " + std::string(what) + " id \"" + id + "\" left out");
}

} // namespace

const CardDescription* DeckLookups::Card(const std::string& id, std::string_view owner)
{
    // An empty id means that no card is chosen, so it has to leave before the warning for unknown
    // ids.
    if (id.empty())
        return nullptr;
    const CardDescription* card = AvailableCards::GetCard(id);
    if (!card)
        WarnUnknown("card", id, owner);
    return card;
}

std::vector<const CardDescription*> DeckLookups::Cards(const std::vector<std::string>& ids, std::string_view owner)
{
    std::vector<const CardDescription*> cards;
    cards.reserve(ids.size());
    // Order and duplicates carry over: the ids a, x, a with x unknown give two entries for a and
    // one warning.
    for (const std::string& id : ids) {
        const CardDescription* card = AvailableCards::GetCard(id);
        if (card)
            cards.push_back(card);
        else
            WarnUnknown("card", id, owner);
    }
    return cards;
}

const AvatarItem* DeckLookups::Avatar(const std::string& id, std::string_view owner)
{
    if (id.empty())
        return nullptr;
    const AvatarController* controller = AvatarController::Current();
    // A present list has the last word: an id it lacks gives nullptr here, without a second search
    // in the database.
    const AvatarItem* avatar = controller && controller->List() ? controller->List()->Find(id)
                                                                : DataObjectDatabase::GetItem<AvatarItem>(id);
    if (!avatar)
        WarnUnknown("avatar", id, owner);
    return avatar;
}

const BattlegroundSkinItem* DeckLookups::BattlegroundSkin(const std::string& id, std::string_view owner)
{
    if (id.empty())
        return nullptr;
    const BattlegroundSkinController* controller = BattlegroundSkinController::Current();
    const BattlegroundSkinItem* skin = controller && controller->List()
                                           ? controller->List()->Find(id)
                                           : DataObjectDatabase::GetItem<BattlegroundSkinItem>(id);
    if (!skin)
        WarnUnknown("battleground", id, owner);
    return skin;
}

std::vector<const EmoteItem*> DeckLookups::Emotes(const std::vector<std::string>& ids, std::string_view owner)
{
    const EmoteController* controller = EmoteController::Current();
    std::vector<const EmoteItem*> emotes;
    for (const std::string& id : ids) {
        const EmoteItem* emote = controller && controller->List() ? controller->List()->Find(id)
                                                                  : DataObjectDatabase::GetItem<EmoteItem>(id);
        if (emote)
            emotes.push_back(emote);
        else
            WarnUnknown("emote", id, owner);
    }
    return emotes;
}

std::string DeckLookups::UniqueKindList(const std::vector<const IUniqueKind*>& items)
{
    // The header's template overload converts typed pointers to this base type and drops nulls
    // before it calls here.
    return ServerModule::JsonUniqueKindList(items);
}

} // namespace qel
