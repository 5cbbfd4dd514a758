/*
 * Checks the authored card set as data: references resolve, each ability kind is used, cards have
 * the expected shape, the mana table adds up and texts are localized. The fixture loads the set
 * and then takes its cards from DataObjectDatabase, and most tests walk those cards and their
 * ability slots. Exact counts keep the loops from passing on an empty or partly loaded set, so
 * adding or removing a card means updating them.
 */
#include "rules/CardSetTestSupport.h"

#include "foundation/data/DataObjectDatabase.h"
#include "foundation/data/DataObjectTypes.h"
#include "foundation/data/GameItemExtended.h"
#include "rules/targeting/AbilityCondition.h"
#include "rules/cards/AvailableCards.h"
#include "rules/cards/Card.h"
#include "rules/cards/CardDescription.h"
#include "rules/abilities/kinds/Hex.h"
#include "rules/board/ManaPoolData.h"
#include "rules/abilities/kinds/Summon.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace qel::test {
namespace {

// Gathers the slots in the order cast, death, attack, then those nested in battle event triggers.
// The pointers lead into the card's own lists, so they hold only while the card lives and those
// lists stay unchanged.
std::vector<const CardAbility*> AllSlots(const CardDescription& card)
{
    std::vector<const CardAbility*> slots;
    for (const auto* list : {&card.applyOnCast, &card.applyOnDeath, &card.applyOnAttackTarget})
        for (const CardAbility& slot : *list)
            slots.push_back(&slot);
    for (const BattleEventAbilities& trigger : card.applyOnBattleEvent)
        for (const CardAbility& slot : trigger.Abilities)
            slots.push_back(&slot);
    return slots;
}

// All three conditions must hold. A creature that is not obtainable but costs 1 mana is no token,
// and the shape test then fails it for not being obtainable.
bool IsToken(const CardDescription& card)
{
    return !card.obtainableInGame && card.manaCost == 0 && !card.IsSpell();
}

class CardSetDataTest : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, so the set exists before the query
    // below runs. Swapping the two would query the database too early.
    AuthoredCardSet set;
    std::vector<const CardDescription*> cards = DataObjectDatabase::GetItems<CardDescription>();
};

TEST_F(CardSetDataTest, EveryReferenceResolvesToTheRightKindOfObject)
{
    ASSERT_EQ(cards.size(), 36u);
    for (const CardDescription* card : cards) {
        for (const CardAbility* slot : AllSlots(*card)) {
            const Ability* ability = slot->GetAbility();
            ASSERT_NE(ability, nullptr) << card->uniqueKind << ": " << slot->Ability;
            for (const CardAbilityCondition& condition : slot->ConditionFilter.AbilityConditions())
                EXPECT_NE(condition.AbilityCondition(), nullptr) << card->uniqueKind;
            if (const auto* summon = dynamic_cast<const Summon*>(ability)) {
                // Comparing the resolved list with the authored names catches a name that was
                // dropped while resolving; the loop below would see only the tokens that were
                // found.
                ASSERT_EQ(summon->SummonDescriptions().size(), summon->summonDescriptions.size());
                for (const auto& token : summon->SummonDescriptions())
                    EXPECT_TRUE(IsToken(*token)) << token->uniqueKind;
            }
            if (const auto* hex = dynamic_cast<const Hex*>(ability)) {
                // A fatal check, because the next line dereferences the result.
                ASSERT_NE(hex->HexCardDescription(), nullptr);
                EXPECT_TRUE(IsToken(*hex->HexCardDescription()));
            }
        }
    }
}

TEST_F(CardSetDataTest, UsesEveryAbilityKindAndConditionAtLeastOnce)
{
    std::set<std::string> kinds;
    std::set<std::string> conditions;
    bool deathTrigger = false;
    bool battleEvent = false;
    for (const CardDescription* card : cards) {
        for (const CardAbility* slot : AllSlots(*card)) {
            kinds.insert(slot->GetAbility()->KindName());
            for (const CardAbilityCondition& condition : slot->ConditionFilter.AbilityConditions())
                conditions.insert(DataObjectTypes::TypeNameOf(*condition.AbilityCondition()));
        }
        deathTrigger = deathTrigger || !card->applyOnDeath.empty();
        battleEvent = battleEvent || !card->applyOnBattleEvent.empty();
    }
    // The two iterators come from separate calls, so AbilityKindNames has to return a reference to
    // one lasting container.
    const std::set<std::string> all(AuthoredCardSet::AbilityKindNames().begin(),
                                    AuthoredCardSet::AbilityKindNames().end());
    // Equality works both ways: a kind that no card uses fails, and so does a kind used by a card
    // but absent from the list.
    EXPECT_EQ(kinds, all);
    EXPECT_EQ(conditions, (std::set<std::string>{"CardsInQuarterAbilityCondition",
                                                 "AttackAbilityCondition",
                                                 "HealthAbilityCondition"}));
    EXPECT_TRUE(deathTrigger);
    EXPECT_TRUE(battleEvent);
}

TEST_F(CardSetDataTest, HasTheShapeTheHostsAndBotsRelyOn)
{
    int creatures = 0, spells = 0, tokens = 0, defenders = 0;
    for (const CardDescription* card : cards) {
        // Tokens are sorted out first, so whatever passes this point must be obtainable and cost
        // mana. Spells leave next, and the slot checks further down see creatures only.
        if (IsToken(*card)) {
            ++tokens;
            continue;
        }
        ASSERT_TRUE(card->obtainableInGame) << card->uniqueKind;
        ASSERT_GT(card->manaCost, 0) << card->uniqueKind;
        if (card->IsSpell()) {
            ++spells;
            continue;
        }
        ++creatures;
        defenders += card->IsDefender() ? 1 : 0;
        // The first on-cast slot places the creature on an own table quarter.
        ASSERT_FALSE(card->applyOnCast.empty()) << card->uniqueKind;
        // The position matters: Invoke must be slot 0, and a creature with Invoke in a later slot
        // fails. Further cast slots are left unchecked.
        const CardAbility& invoke = card->applyOnCast[0];
        EXPECT_EQ(invoke.GetAbility()->KindName(), "Invoke") << card->uniqueKind;
        EXPECT_EQ(invoke.AreaOfEffect, AreaOfEffect::Single) << card->uniqueKind;
        EXPECT_EQ(invoke.TargetFilter.Sides, std::vector<TargetSide>{TargetSide::Own});
        EXPECT_EQ(invoke.TargetFilter.Types, std::vector<TargetType>{TargetType::Table});
        // It attacks opposing minions, towers and the hero.
        ASSERT_EQ(card->applyOnAttackTarget.size(), 1u) << card->uniqueKind;
        const CardAbility& attack = card->applyOnAttackTarget[0];
        EXPECT_EQ(attack.GetAbility()->KindName(), "Attack");
        EXPECT_EQ(attack.AreaOfEffect, AreaOfEffect::Auto);
        EXPECT_EQ(attack.TargetFilter.Sides, std::vector<TargetSide>{TargetSide::Opposing});
        EXPECT_EQ(attack.TargetFilter.Types,
                  (std::vector<TargetType>{TargetType::Minion, TargetType::Tower, TargetType::Hero}));
    }
    // 20 creatures, 12 spells and 4 tokens add up to the 36 cards of the first test.
    EXPECT_EQ(creatures, 20);
    EXPECT_EQ(spells, 12);
    EXPECT_EQ(tokens, 4);
    EXPECT_GE(defenders, 1);

    // The first ten playable cards make a deck of creatures and spells.
    auto playable = AvailableCards::GetPlayableCards();
    // 32 is the 20 creatures plus the 12 spells, so tokens are not playable. The check is fatal
    // because the loop below indexes the first ten cards.
    ASSERT_EQ(playable->Count(), 32);
    int firstTenSpells = 0;
    for (int i = 0; i < 10; ++i)
        firstTenSpells += playable->Cards()[static_cast<std::size_t>(i)]->Description()->IsSpell();
    EXPECT_EQ(firstTenSpells, 3);

    EXPECT_GE(DataObjectDatabase::GetItems<EmoteItem>().size(), 5u);
    EXPECT_LE(DataObjectDatabase::GetItems<EmoteItem>().size(), 6u);
}

TEST_F(CardSetDataTest, TheManaTableGrowsToTenAndGivesTheSecondPlayerAnEarlyMana)
{
    const ManaPoolData& table = *set.info.manaPoolData;
    ASSERT_EQ(table.roundGainTable.size(), 16u);
    int first = 0, second = 0;
    for (int round = 1; round <= 16; ++round) {
        const ManaGainRound& row = table.GetGainsForRound(round);
        // maxMana in a row is the gain of that round, so the running sums give each player's
        // maximum so far.
        first += row.maxMana;
        second += row.maxMana + row.secondPlayerBonusMaxMana;
        // The round's mana must at least equal the first player's maximum so far; the second
        // player's larger maximum is not compared here.
        EXPECT_GE(row.mana, first) << "round " << round << " refills the pool";
        // The difference is the sum of the bonuses so far. It is 1 in rounds 1 to 5 and 0 from
        // round 6, so the table gives +1 in round 1 and takes it back with -1 in round 6.
        EXPECT_EQ(second - first, round < 6 ? 1 : 0) << "round " << round;
    }
    EXPECT_EQ(first, 10);
    EXPECT_EQ(table.GetGainsForRound(1).secondPlayerBonusMana, 1);
}

TEST_F(CardSetDataTest, EveryNameAndTextIsLocalizedInEnglishAndRussian)
{
    for (const std::string lang : {"en", "ru"}) {
        const auto table = AuthoredCardSet::LocalizationTable(lang);
        for (const CardDescription* card : cards) {
            // Fatal, because at() throws on a missing key.
            ASSERT_TRUE(table.contains(card->cardName)) << lang << ": " << card->cardName;
            EXPECT_FALSE(table.at(card->cardName).empty());
            if (!card->description.empty()) {
                ASSERT_TRUE(table.contains(card->description)) << lang << ": " << card->description;
                // Every placeholder has a value to fill it.
                const std::string& text = table.at(card->description);
                const std::size_t values = card->FindAllAbilityValues().size();
                // stoi reads the digits after the brace and stops at the closing one, so "{1}"
                // gives 1 and needs at least two values. A brace followed by something other than
                // a number makes stoi throw, which also fails the test.
                for (std::size_t at = text.find('{'); at != std::string::npos; at = text.find('{', at + 1))
                    EXPECT_LT(static_cast<std::size_t>(std::stoi(text.substr(at + 1))), values)
                        << lang << ": " << text;
            }
        }
        for (const EmoteItem* emote : DataObjectDatabase::GetItems<EmoteItem>())
            EXPECT_TRUE(table.contains(emote->itemName)) << lang << ": " << emote->itemName;
    }
    const auto en = AuthoredCardSet::LocalizationTable("en");
    std::set<std::string> names;
    for (const CardDescription* card : cards)
        names.insert(en.at(card->cardName));
    EXPECT_TRUE(names.contains("Leaf Storm"));
    EXPECT_TRUE(names.contains("Bomb Swarm"));
    // The set merges equal names, so matching sizes prove that no two cards, tokens included,
    // share an English name.
    EXPECT_EQ(names.size(), cards.size());
}

} // namespace
} // namespace qel::test
