/*
 * Puts cards on a small test board and checks the battle rules of Card: computed attack, health
 * and cost, damage, death, statuses, hardening, triggers and copying. Many tests set fields
 * directly to reach a state without playing up to it. Effects such as death do not happen at once
 * but wait as actions in the board's BattleQueue. Tests therefore look at the queue first and then
 * run it, with Drain for all of it or Update for one step.
 */
#include "rules/CoreTestSupport.h"

#include "rules/actions/ActionsQueue.h"
#include "rules/actions/ApplyBattleEventAction.h"
#include "rules/cards/AurasManager.h"
#include "rules/board/Tower.h"
#include "rules/cards/DeckCardList.h"
#include "rules/cards/HandCardList.h"
#include "rules/board/Hero.h"
#include "rules/actions/UpdateCardsPositionsAction.h"

#include <gtest/gtest.h>

namespace qel {
namespace {

using S = Card::Status;

class CardInBattleTest : public ::testing::Test {
protected:
    test::CoreWorld world;
    std::unique_ptr<Board> board = world.MakeBoard();
    Hero& hero = *board->Player1Hero();
    // The numbers are cost 3, attack 2 and health 5; the expected values in this file start from
    // them.
    CardDescription& minion = world.MakeDescription("m_2_5", 3, 2, 5);
};

TEST_F(CardInBattleTest, AttackIsComputedFromBaseBonusesAndStatuses)
{
    struct Case {
        const char* name;
        S statuses;
        int weaken, bonus, enrage, rage, damage;
        int expected;
    };
    // Bonuses are added before doubling: (2 + 1) * 2 = 6. A negative sum such as 2 - 5 ends at 0.
    // The weaken value replaces the base attack and is not subtracted from it, so 0 gives 0.
    const Case cases[] = {
        {"plain", S::None, 0, 0, 0, 0, 0, 2},
        {"initiative doubles base and bonus", S::Initiative, 0, 1, 0, 0, 0, 6},
        {"weakened to zero", S::WeakenAttack, 0, 0, 0, 0, 0, 0},
        {"negative sum doubled is zero", S::Initiative, 0, -5, 0, 0, 0, 0},
        {"enrage counts only with the status", S::None, 0, 0, 3, 0, 0, 2},
        {"enrage", S::Enrage, 0, 0, 3, 0, 0, 5},
        {"rage only while wounded", S::None, 0, 0, 0, 4, 0, 2},
        {"rage when wounded", S::None, 0, 0, 0, 4, 1, 6},
    };
    for (const Case& c : cases) {
        // A new card for each case, so no status or wound carries over to the next.
        Card& card = world.PutOnTable(*board, hero, minion, CardPosition::TableLeft, 0);
        card.statuses = c.statuses;
        card.weakenAttack = c.weaken;
        card.bonusAttack = c.bonus;
        card.enrageAttack = c.enrage;
        card.rageAttack = c.rage;
        card.health -= c.damage;
        EXPECT_EQ(card.CurrentAttack(), c.expected) << c.name;
    }
}

TEST_F(CardInBattleTest, AurasOfTheOwnSideAddToHealthAttackAndCost)
{
    Card& carrier = world.PutOnTable(*board, hero, minion, CardPosition::TableLeft, 0);
    auto inHand = std::make_shared<Card>(minion);
    ASSERT_FALSE(hero.AttachedHand().Add(inHand));
    AurasManager& auras = *hero.GetAurasManager();
    auras.AddAura(AuraType::attack_bonus, carrier, 2);
    auras.AddAura(AuraType::health_bonus, carrier, 3);
    auras.AddAura(AuraType::mana_cost_reduce, carrier, 5);
    // Attack is 2 + 2 and maximum health 5 + 3. The hand card's cost would be 3 - 5, which stops
    // at 0.
    EXPECT_EQ(carrier.CurrentAttack(), 4);
    EXPECT_EQ(carrier.CurrentMaxHealth(), 8);
    EXPECT_EQ(carrier.CurrentHealth(), 8);  // the aura's arrival healed it
    EXPECT_EQ(inHand->CurrentAttack(), 2);  // table auras do not reach the hand
    EXPECT_EQ(inHand->ManaCost(), 0);       // never below 0
    // The cost aura works the other way round from the attack aura: it reaches the hand but not
    // the table, so the carrier still costs 3.
    EXPECT_EQ(carrier.ManaCost(), 3);

    Card& enemy = world.PutOnTable(*board, *board->Player2Hero(), minion, CardPosition::TableLeft, 0);
    EXPECT_EQ(enemy.CurrentAttack(), 2);

    carrier.RemoveFromBoard();  // its auras leave with it
    EXPECT_EQ(inHand->ManaCost(), 3);
    EXPECT_TRUE(auras.Auras().empty());
}

TEST_F(CardInBattleTest, DamageThroughArmourShieldAndEnrage)
{
    struct Case {
        const char* name;
        S statuses;
        int increase;
        int damage;
        DamageType source;
        int dealt;
        int healthAfter;
        bool shieldAfter;
    };
    // The increase is a percentage rounded down: 3 raised by 50 is 4.5, so 4 is dealt and 1 of 5
    // health remains. Heavy armour cancels tower and hero hits entirely, and because such a hit
    // deals 0 it does not use up the shield. Damage of type Ability takes no increase.
    const Case cases[] = {
        {"tower hits heavy armour", S::HeavyArmor | S::DivineShield, 50, 3, DamageType::Tower, 0, 5, true},
        {"hero hits heavy armour", S::HeavyArmor, 50, 3, DamageType::Hero, 0, 5, false},
        {"minion hits heavy armour", S::HeavyArmor, 50, 3, DamageType::Minion, 4, 1, false},
        {"ability ignores heavy armour", S::HeavyArmor, 50, 3, DamageType::Ability, 3, 2, false},
        {"shield absorbs one", S::DivineShield, 0, 1, DamageType::Minion, 0, 5, false},
        {"shield stays on zero", S::DivineShield, 0, 0, DamageType::Minion, 0, 5, true},
    };
    for (const Case& c : cases) {
        Card& card = world.PutOnTable(*board, hero, minion, CardPosition::TableLeft, 0);
        card.statuses = c.statuses;
        card.receivedDamageIncrease = c.increase;
        EXPECT_EQ(card.ReceiveDamage(c.damage, c.source), c.dealt) << c.name;
        EXPECT_EQ(card.health, c.healthAfter) << c.name;
        EXPECT_EQ(card.HasStatus(S::DivineShield), c.shieldAfter) << c.name;
    }

    Card& big = world.PutOnTable(*board, hero, world.MakeDescription("big", 1, 1, 100), CardPosition::TableLeft, 0);
    big.statuses = S::HeavyArmor;
    big.receivedDamageIncrease = 25;
    // MinionAbility, unlike Ability, does get the increase: 10 raised by 25 percent is 12.5,
    // rounded down to 12.
    EXPECT_EQ(big.ReceiveDamage(10, DamageType::MinionAbility), 12);

    Card& enraged = world.PutOnTable(*board, hero, minion, CardPosition::TableLeft, 0);
    enraged.statuses = S::Enrage;
    enraged.ReceiveDamage(2, DamageType::Minion);
    // Enrage grows by the damage received. The next hit takes the last 3 health, and a card that
    // dies of a hit gains nothing from it, so the value stays 2.
    EXPECT_EQ(enraged.enrageAttack, 2);
    enraged.ReceiveDamage(3, DamageType::Minion);
    EXPECT_TRUE(enraged.isDieing);
    EXPECT_EQ(enraged.enrageAttack, 2);
}

TEST_F(CardInBattleTest, DeathIsTwoStep)
{
    Card& card = world.PutOnTable(*board, hero, minion, CardPosition::TableLeft, 0);
    // The full 9 is reported although the card had only 5 health.
    EXPECT_EQ(card.ReceiveDamage(9, DamageType::Minion), 9);
    EXPECT_TRUE(card.isDieing);
    EXPECT_EQ(card.Location().Position, CardPosition::TableLeft);
    // From the first step on, a dying card is listed only when the third argument asks for such
    // cards, although its location has not changed yet.
    EXPECT_TRUE(board->GetTableCards(CardPosition::TableAny, CardSide::Player1, false, false).empty());
    EXPECT_EQ(board->GetTableCards(CardPosition::TableAny, CardSide::Player1, true, false).size(), 1u);
    EXPECT_EQ(board->BattleQueue.FullQueue().size(), 1u);  // the die action
    card.Die();                                            // a second death does nothing
    EXPECT_EQ(board->BattleQueue.FullQueue().size(), 1u);

    // The second step: running the queued die action is what moves the card to the graveyard.
    test::CoreWorld::Drain(*board);
    EXPECT_EQ(card.Location().Position, CardPosition::Graveyard);
    EXPECT_TRUE(board->TableCards().empty());
    EXPECT_EQ(board->FindByNetId(card.NetworkId()), &card);  // still registered
}

TEST_F(CardInBattleTest, StatusesAndSilence)
{
    Card& card = world.PutOnTable(*board, hero, minion, CardPosition::TableLeft, 0);
    // The result tells whether the status was new, not whether anything was done: both calls queue
    // an action.
    EXPECT_TRUE(card.AddStatus(S::Taunt));
    EXPECT_EQ(board->BattleQueue.FullQueue().size(), 1u);
    EXPECT_FALSE(card.AddStatus(S::Taunt));  // already set, yet the handler ran again
    EXPECT_EQ(board->BattleQueue.FullQueue().size(), 2u);
    test::CoreWorld::Drain(*board);

    // Set directly, without AddStatus, so that no handlers run and only the effect of Silence is
    // measured below.
    card.statuses |= S::DivineShield | S::Enrage | S::WeakenAttack;
    card.weakenAttack = 1;
    card.bonusAttack = 3;
    card.bonusHealth = 2;
    card.health = 7;
    card.maxActionsInRound = 2;
    hero.GetAurasManager()->AddAura(AuraType::attack_bonus, card, 1);
    EXPECT_TRUE(card.AddStatus(S::Silence));
    // Silence takes the shield and the enrage away but leaves the taunt and the weakening.
    EXPECT_EQ(card.statuses, S::Taunt | S::WeakenAttack | S::Silence);
    EXPECT_EQ(card.bonusAttack, 0);
    EXPECT_EQ(card.bonusHealth, 0);
    // The bonus of 2 is gone, so health falls from 7 to the base maximum of 5.
    EXPECT_EQ(card.health, 5);
    EXPECT_EQ(card.maxActionsInRound, 1);
    EXPECT_EQ(card.CurrentAttack(), 1);  // weakened attack stays, aura gone
    EXPECT_TRUE(hero.GetAurasManager()->Auras().empty());
    EXPECT_NE(card.ToString().find("Status=[Taunt,Silence,WeakenAttack]"), std::string::npos) << card.ToString();
}

TEST_F(CardInBattleTest, HardeningCountsEarlierPlaysOfTheSameCard)
{
    CardDescription& hardening = world.MakeDescription("hardening", 2, 1, 1);
    hardening.applyOnCast.resize(1);
    hardening.applyOnCast[0].Value = 2;
    hardening.applyOnCast[0].HardeningValue = 1;
    world.InstallCatalogue();
    const CardAbility& slot = hardening.applyOnCast[0];

    DeckCardList& deck = hero.Deck();
    for (int i = 0; i < 3; ++i)
        deck.Remove(deck.Cards().front().get());  // room for the returned copies
    deck.ReturnToBottom(std::make_shared<Card>(hardening));
    deck.ReturnToBottom(std::make_shared<Card>(hardening));

    auto card = std::make_shared<Card>(hardening);
    // Without a board there are no earlier plays to count, so only the base value of 2 applies.
    EXPECT_EQ(card->GetAbilityValue(slot), 2);  // off a board
    hero.AttachedHand().Add(card);
    // The value is Value + HardeningValue * earlier plays, and two returned copies give 2 + 1 * 2
    // = 4.
    EXPECT_EQ(card->GetAbilityValue(slot), 4);
    deck.ReturnToBottom(std::make_shared<Card>(hardening));  // its own copy went back
    card->Location().Position = CardPosition::TableLeft;
    EXPECT_EQ(deck.GetUseCount(*card), 3);
    // The use count is now 3, but for a card on the table one of those is the card itself. It is
    // not counted as an earlier play: 2 + 1 * (3 - 1) = 4.
    EXPECT_EQ(card->GetAbilityValue(slot), 4);
}

TEST_F(CardInBattleTest, BattleEventsQueueMatchingTriggersOnTheHoldQueue)
{
    hero.TowerLeft()->ReceiveDamage(1, DamageType::Minion);
    EXPECT_TRUE(board->BattleQueue.IsEmpty());  // no trigger cards

    CardDescription& watcher = world.MakeDescription("watcher", 1, 1, 3);
    BattleEventAbilities onEnemyDamage;
    // The event type keeps its default, and the hits below rely on that default matching received
    // damage.
    onEnemyDamage.BattleEventDescription.TargetFilter.Sides = {TargetSide::Opposing};
    onEnemyDamage.Abilities.resize(1);
    BattleEventAbilities onKill;
    // Nothing is killed in this test, so this trigger must stay silent; it would raise the counts
    // below if the event type were ignored.
    onKill.BattleEventDescription.BattleEventType = BattleEventType::Killed;
    onKill.Abilities.resize(1);
    watcher.applyOnBattleEvent = {onEnemyDamage, onKill};
    Card& card = world.PutOnTable(*board, hero, watcher, CardPosition::TableLeft, 0);

    hero.TowerLeft()->ReceiveDamage(1, DamageType::Minion);  // own side: the filter refuses
    EXPECT_TRUE(board->BattleQueue.IsEmpty());
    card.isDieing = true;  // a dying card still reacts
    board->Player2Hero()->ReceiveDamage(1, DamageType::Minion);
    board->Player2Hero()->TowerRight()->ReceiveDamage(1, DamageType::Minion);
    // One trigger for the hit on the enemy hero and one for the hit on the enemy tower.
    EXPECT_EQ(board->BattleQueue.FullQueue().size(), 2u);
    // One step moves the first trigger to the main queue and starts it: its ability execution
    // is queued there, ahead of the second trigger still held.
    board->BattleQueue.Update();
    const auto queued = board->BattleQueue.FullQueue();
    // The three are the first trigger, now started, the ability execution it queued, and the
    // second trigger, still last and not started.
    ASSERT_EQ(queued.size(), 3u);
    EXPECT_NE(dynamic_cast<ApplyBattleEventAction*>(queued[2]), nullptr);
    EXPECT_EQ(queued[2]->GetState(), ActionState::NotStarted);
}

TEST_F(CardInBattleTest, CopyToCarriesBattleFieldsOnly)
{
    Card& source = world.PutOnTable(*board, hero, minion, CardPosition::TableRight, 2);
    source.health = 1;
    source.bonusAttack = 4;
    source.statuses = S::Taunt;
    auto copy = std::make_shared<Card>(world.MakeDescription("other", 1, 1, 1));
    // The target starts with another description to show that even this is overwritten, along with
    // the location and the network id. The hero is not taken over, so the copy stays without one.
    source.CopyTo(*copy);
    EXPECT_EQ(copy->health, 1);
    EXPECT_EQ(copy->bonusAttack, 4);
    EXPECT_EQ(copy->Description(), &minion);
    EXPECT_EQ(copy->Location(), source.Location());
    EXPECT_EQ(copy->NetworkId(), source.NetworkId());
    EXPECT_EQ(copy->GetHero(), nullptr);
    // The location is copied by value: changing the copy's index must leave the source at 2.
    copy->Location().Index = 0;
    EXPECT_EQ(source.Location().Index, 2);
}

}  // namespace
}  // namespace qel
