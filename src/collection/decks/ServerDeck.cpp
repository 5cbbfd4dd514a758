/*
 * Mirrors one backend deck record and sends edits to it as remote calls. The setters go through
 * Change, which sends the deck id with the fields of the call, and then Apply, which feeds the
 * record in the reply to Update. Deleting takes another path, through the owning context, because
 * that context holds the list of decks.
 */
#include "collection/decks/ServerDeck.h"

#include "collection/decks/DeckLookups.h"
#include "collection/decks/ServerDeckContext.h"
#include "foundation/data/GameItemExtended.h"
#include "foundation/localization/LocalizationUtility.h"
#include "net/backend/QelServerErrorList.h"
#include "rules/cards/CardDescription.h"
#include "rules/cards/DeckCardList.h"

namespace qel {

ServerDeck::ServerDeck(std::shared_ptr<IMainServerInterface> server, std::weak_ptr<ServerDeckContext> context,
                       const ServerDeckData& data)
    : ServerModule(std::move(server)), _context(std::move(context))
{
    // Construction and replies share Update, so a new deck and a changed one are read by the same
    // rules.
    Update(data);
}

void ServerDeck::Update(const ServerDeckData& data)
{
    _id = std::to_string(data.deck_id);
    // An empty name is replaced by a localized one: deck id 1 gets the starter text, deck id 7 the
    // default text.
    if (!data.name.empty())
        _name = data.name;
    else
        _name = LocalizationUtility::LocalizeKey(data.deck_id == StarterId ? StarterName : DefaultName);
    const std::string owner = _id;
    _cards = DeckLookups::Cards(data.cards, owner);
    _mainCard = DeckLookups::Card(data.mainCard, owner);
    _avatar = DeckLookups::Avatar(data.avatar, owner);
    _battlegroundSkin = DeckLookups::BattlegroundSkin(data.battleground, owner);
    // A record without emotes leaves the value unset. One that names only unknown emotes gives a
    // set but empty list, so the two cases stay distinct.
    if (data.emotes.empty())
        _emotes.reset();
    else
        _emotes = DeckLookups::Emotes(data.emotes, owner);
    _presetId = data.preset_id;
}

Task<void> ServerDeck::Apply(std::shared_ptr<ServerDeck> self, Task<std::shared_ptr<const ServerDeckSingleResponse>> reply)
{
    // A failed call throws here and a null reply skips the update, so in both cases the old values
    // stay.
    auto data = co_await std::move(reply);
    if (data)
        self->Update(data->deck);
}

// The field pack may be empty: the removals send nothing but the deck id.
template <class... Fields>
Task<void> ServerDeck::Change(const char* method, const Fields&... fields)
{
    return Apply(shared_from_this(), Request<ServerDeckSingleResponse>(method, DeckIdField{_id}, fields...));
}

void ServerDeck::RegisterNameErrors()
{
    // The five codes share one factory, so callers can test for a single error code. The message
    // is localized when the factory runs, not at registration.
    for (int code = 3201; code <= 3205; ++code)
        QelServerErrorList::RegisterCode(code, [] {
            return QelServerErrorList::Make(ERR_INCORRECT_DECK_NAME, LocalizationUtility::LocalizeKey(INCORRECT_DECK_NAME));
        });
}

Task<void> ServerDeck::Delete()
{
    // The deck holds its context weakly, so the context may be gone by now; the caller then gets a
    // failed task.
    auto context = _context.lock();
    if (!context)
        return FailedDeckTask(GameError("DeckContextGone"));
    return context->Delete(shared_from_this());
}

Task<void> ServerDeck::SetName(std::string name)
{
    // Registered before the request goes out, so the factories are in place when a refusal of this
    // name comes back.
    RegisterNameErrors();
    return Change("deck.rename", NameField{std::move(name)});
}

Task<void> ServerDeck::SetCards(std::vector<const CardDescription*> cards)
{
    // The whole list travels as one text field that holds a JSON array of card ids.
    return Change("deck.setCards", CardsField{DeckLookups::UniqueKindList(cards)});
}

Task<void> ServerDeck::SetMainCard(const CardDescription* card)
{
    // A null card is sent as an empty string through this same call, whereas RemoveMainCard uses a
    // remote method of its own.
    return Change("deck.setMainCard", MainCardField{card ? card->UniqueKind() : std::string()});
}

Task<void> ServerDeck::RemoveMainCard() { return Change("deck.removeMainCard"); }

Task<void> ServerDeck::SetAvatar(const AvatarItem* avatar)
{
    return Change("deck.setAvatar", AvatarField{avatar ? avatar->UniqueKind() : std::string()});
}

Task<void> ServerDeck::RemoveAvatar() { return Change("deck.removeAvatar"); }

Task<void> ServerDeck::SetBattlegroundSkin(const BattlegroundSkinItem* skin)
{
    return Change("deck.setBattleground", BattlegroundField{skin ? skin->UniqueKind() : std::string()});
}

Task<void> ServerDeck::RemoveBattlegroundSkin() { return Change("deck.removeBattleground"); }

Task<void> ServerDeck::SetEmotes(std::vector<const EmoteItem*> emotes)
{
    return Change("deck.setEmotes", EmotesField{DeckLookups::UniqueKindList(emotes)});
}

Task<void> ServerDeck::RemoveEmotes() { return Change("deck.removeEmotes"); }

bool ServerDeck::NeedSave(const std::vector<const CardDescription*>& currentCards) const
{
    // Only the cards are compared, because the name and look setters send their change at once and
    // leave nothing pending on the device.
    return CardsDiffer(_cards, currentCards);
}

bool ServerDeck::IsValid() const { return DeckCardList::IsDeckValid(_cards); }

} // namespace qel
