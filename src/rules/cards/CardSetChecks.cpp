/*
 * Scans the authored objects and returns one text per problem, in the order of the objects, so an
 * empty result means that nothing was found. Both checks pick the cards out by dynamic_cast and
 * pass over other objects. The target check needs two passes, because a card may stand in the list
 * before the Summon that names it.
 */
#include "rules/cards/CardSetChecks.h"

#include "rules/abilities/CardAbility.h"
#include "rules/cards/CardDescription.h"
#include "rules/abilities/kinds/Summon.h"

#include <set>

namespace qel {

namespace {

// Appends to the caller's list and leaves earlier entries alone. Positions count from 0, so the
// second death slot is reported as applyOnDeath[1].
void CheckList(const CardDescription& card, const char* listName,
               const std::vector<CardAbility>& slots, std::vector<std::string>& problems)
{
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i].IsRequireSelection())
            problems.push_back("card " + card.uniqueKind + ": " + listName + "[" + std::to_string(i)
                               + "] (" + slots[i].Ability
                               + ") needs a chosen target but is fired without one");
}

} // namespace

std::vector<std::string> CardSetChecks::FindSlotsFiredWithoutTarget(
    const std::vector<const DataObject*>& objects)
{
    // Holds the unique kinds named by the Summon objects; a kind named by several of them is kept
    // once.
    std::set<std::string> summoned;
    for (const DataObject* object : objects)
        if (const auto* summon = dynamic_cast<const Summon*>(object))
            summoned.insert(summon->summonDescriptions.begin(), summon->summonDescriptions.end());

    std::vector<std::string> problems;
    for (const DataObject* object : objects) {
        const auto* card = dynamic_cast<const CardDescription*>(object);
        if (!card)
            continue;
        // A card that is obtainable can also be played from a hand, where a target can be chosen,
        // so its on-cast slots are not reported even if something summons it.
        if (!card->ObtainableInGame() && summoned.count(card->uniqueKind) != 0)
            CheckList(*card, "applyOnCast", card->ApplyOnCast(), problems);
        CheckList(*card, "applyOnDeath", card->ApplyOnDeath(), problems);
        // A spell attacks once, right after its play, with the play's target; a creature also
        // attacks at its owner's turn end, without one.
        if (!card->IsSpell())
            CheckList(*card, "applyOnAttackTarget", card->ApplyOnAttackTarget(), problems);
        // The name is built as a temporary string that lives until CheckList returns, long enough
        // for its c_str. The third ability of the first event entry reads
        // applyOnBattleEvent[0].Abilities[2].
        for (std::size_t i = 0; i < card->ApplyOnBattleEvent().size(); ++i)
            CheckList(*card, ("applyOnBattleEvent[" + std::to_string(i) + "].Abilities").c_str(),
                      card->ApplyOnBattleEvent()[i].Abilities, problems);
    }
    return problems;
}

std::vector<std::string> CardSetChecks::FindMissingPictures(
    const std::vector<const DataObject*>& objects,
    const std::function<bool(std::string_view picture)>& pictureExists)
{
    std::vector<std::string> problems;
    for (const DataObject* object : objects) {
        const auto* card = dynamic_cast<const CardDescription*>(object);
        if (!card)
            continue;
        // Pairs each field's name with a pointer to the card's own string, so no picture name is
        // copied.
        const std::pair<const char*, const std::string*> fields[] = {
            {"illustration", &card->illustration},
            {"handIllustration", &card->handIllustration},
            {"boardIllustration", &card->boardIllustration},
            {"historyIcon", &card->historyIcon},
        };
        // The emptiness test comes first, so pictureExists is never asked about an empty name.
        for (const auto& [field, picture] : fields)
            if (!picture->empty() && !pictureExists(*picture))
                problems.push_back("card " + card->uniqueKind + ": " + field + ": no image for picture \""
                                   + *picture + "\"");
    }
    return problems;
}

} // namespace qel
