/*
 * Feeds hand-built cards to CardSetChecks and compares its findings with exact, ordered messages.
 * One test covers ability slots that run where nobody can choose a target, the other picture names
 * that have no image. The cards are plain objects passed by pointer, so the tests need neither a
 * board nor a loaded card set.
 */
#include "rules/AbilityTestBoard.h"

#include "rules/cards/CardSetChecks.h"
#include "rules/abilities/kinds/Summon.h"

#include <gtest/gtest.h>

#include <set>

namespace qel::test {
namespace {

CardAbility Aimed(AreaOfEffect area)
{
    CardAbility slot;
    slot.Ability = "touch";
    slot.AreaOfEffect = area;
    return slot;
}

// Health 0 is what sets the spell apart from the creature in these tests. The value is narrowed to
// eight bits, so pass 0 to 255.
std::shared_ptr<CardDescription> Card(const std::string& id, bool obtainable, int health)
{
    auto card = std::make_shared<CardDescription>();
    card->uniqueKind = id;
    card->obtainableInGame = obtainable;
    card->health = static_cast<std::uint8_t>(health);
    return card;
}

TEST(CardSetChecksTest, SlotsThatWouldWaitForATargetNobodyChoosesAreReported)
{
    auto token = Card("token", false, 1); // only ever summoned
    token->applyOnCast.push_back(Aimed(AreaOfEffect::Self));
    token->applyOnCast.push_back(Aimed(AreaOfEffect::Single));
    auto unsummoned = Card("spare", false, 1); // not obtainable, but nothing summons it
    unsummoned->applyOnCast.push_back(Aimed(AreaOfEffect::Single));
    auto creature = Card("creature", true, 2);
    creature->applyOnCast.push_back(Aimed(AreaOfEffect::Quarter));  // the player aims it
    creature->applyOnDeath.push_back(Aimed(AreaOfEffect::Quarter)); // nobody aims at death
    creature->applyOnAttackTarget.push_back(Aimed(AreaOfEffect::Single));
    BattleEventAbilities trigger;
    // The harmless Global slot comes first so that the expected index, Abilities[1], proves that
    // slots are counted by position and not by finding.
    trigger.Abilities.push_back(Aimed(AreaOfEffect::Global));
    trigger.Abilities.push_back(Aimed(AreaOfEffect::Single));
    creature->applyOnBattleEvent.push_back(trigger);
    auto spell = Card("spell", true, 0);
    spell->applyOnCast.push_back(Aimed(AreaOfEffect::Single));
    spell->applyOnAttackTarget.push_back(Aimed(AreaOfEffect::Single)); // uses the play's target
    // This reference is the one difference that gets "token" reported while "spare", with the same
    // Single slot, is not.
    Summon summon;
    summon.uniqueKind = "summon_token";
    summon.summonDescriptions = {"token"};

    // The summon stands last, after the card it names, so the check cannot rely on meeting a
    // summon before its token. The vector holds raw pointers; the locals above own the objects.
    const std::vector<const DataObject*> objects = {token.get(), unsummoned.get(), creature.get(),
                                                    spell.get(), &summon};
    const std::vector<std::string> problems = CardSetChecks::FindSlotsFiredWithoutTarget(objects);
    // Findings follow the order of the objects, and within the creature run from death to attack
    // to battle event slots.
    const std::vector<std::string> expected = {
        "card token: applyOnCast[1] (touch) needs a chosen target but is fired without one",
        "card creature: applyOnDeath[0] (touch) needs a chosen target but is fired without one",
        "card creature: applyOnAttackTarget[0] (touch) needs a chosen target but is fired without one",
        "card creature: applyOnBattleEvent[0].Abilities[1] (touch) needs a chosen target but is "
        "fired without one",
    };
    EXPECT_EQ(problems, expected);
}

TEST(CardSetChecksTest, NamedPicturesWithoutAnImageAreReportedByCardAndField)
{
    auto drawn = Card("drawn", true, 2);
    drawn->illustration = drawn->handIllustration = drawn->boardIllustration = "Art/drawn";
    drawn->historyIcon = "Icons/drawn";
    auto partly = Card("partly", true, 2);
    partly->illustration = "Art/partly";
    partly->boardIllustration = "Art/missing";  // a typo in one field
    partly->historyIcon = "Icons/missing";
    auto unnamed = Card("unnamed", true, 0);      // names no picture at all: nothing to find
    // The transparent comparator lets count take a string_view without building a string.
    const std::set<std::string, std::less<>> images = {"Art/drawn", "Icons/drawn", "Art/partly"};
    std::vector<std::string> asked;
    const auto exists = [&](std::string_view picture) {
        asked.emplace_back(picture);
        return images.count(picture) != 0;
    };

    const std::vector<const DataObject*> objects = {drawn.get(), partly.get(), unnamed.get()};
    const std::vector<std::string> expected = {
        "card partly: boardIllustration: no image for picture \"Art/missing\"",
        "card partly: historyIcon: no image for picture \"Icons/missing\"",
    };
    EXPECT_EQ(CardSetChecks::FindMissingPictures(objects, exists), expected);
    // Four lookups for "drawn", three for "partly" (its handIllustration is empty) and none for
    // "unnamed". "Art/drawn" counts three times, so repeated names are asked again.
    EXPECT_EQ(asked.size(), 7u); // empty names are never looked up
}

} // namespace
} // namespace qel::test
