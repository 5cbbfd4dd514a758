/*
 * Checks how ability slots are executed on a board: who may perform them, what playing a card
 * costs, what the result records, and how executions and attacks return to the pool. A typical
 * test adds slots to a description, puts a card on the table or in hand, queues the slots and runs
 * the battle queue. The touch kinds write into a shared journal, so order and targets can be
 * compared as text. Where an executor's own state matters, it is read after a single Update,
 * because Drain lets the object go back to the pool.
 */
#include "rules/AbilityTestBoard.h"

#include "rules/abilities/AbilityExecutor.h"
#include "rules/abilities/kinds/Attack.h"
#include "rules/abilities/kinds/Invoke.h"
#include "rules/actions/ApplyAttackAction.h"
#include "rules/actions/DieAction.h"
#include "rules/actions/IActionPool.h"
#include "rules/actions/UpdateCardsPositionsAction.h"
#include "rules/board/BattleEvent.h"
#include "rules/cards/PlayCard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <utility>
#include <vector>

namespace qel::test {
namespace {

// Notes where its source stands when it applies.
class PositionProbe final : public Ability {
public:
    explicit PositionProbe(std::vector<CardPosition>* seen) : _seen(seen) {}
    void ApplyAbility(GameEntity&, Card& source, const CardAbility&, Result*) const override
    {
        _seen->push_back(source.Location().Position);
    }
    std::string KindName() const override { return "PositionProbe"; }

private:
    std::vector<CardPosition>* _seen; // owned by the test
};

class AbilityExecutionTest : public ::testing::Test {
protected:
    // Declared before the kinds that hold its address, with the board last: members are destroyed
    // in reverse, so the board goes first while the journal and the kinds still exist.
    std::vector<std::string> journal;
    std::shared_ptr<const Ability> cast = std::make_shared<TouchAbility>("cast", false, &journal);
    std::shared_ptr<const Ability> death = std::make_shared<TouchAbility>("death", false, &journal);
    std::shared_ptr<const Ability> other = std::make_shared<TouchAbility>("other", false, &journal);
    AbilityTestBoard t;
};

TEST_F(AbilityExecutionTest, DyingSourcePerformsOnlyItsDeathSlots)
{
    auto description = t.Creature("mortal", 1, 1, 1);
    description->applyOnDeath.push_back(Slot(death, AreaOfEffect::Self));
    description->applyOnAttackTarget.push_back(Slot(other, AreaOfEffect::Self));
    Card& card = t.PutOnTable(description, *t.p1, CardPosition::TableLeft);

    // The attack slot is queued while the card is still alive. Die comes before the queue runs, so
    // the slot meets a dying source when it starts and must be dropped.
    CardAbility::ExecuteList(card, description->ApplyOnAttackTarget(), nullptr);
    card.Die();
    t.Drain();

    EXPECT_EQ(journal, std::vector<std::string>{"death " + card.NetworkId() + "->" + card.NetworkId()});
    EXPECT_EQ(card.Location().Position, CardPosition::Graveyard);
}

TEST_F(AbilityExecutionTest, SilencedSourceSkipsSlotsAffectedBySilence)
{
    auto description = t.Creature("quiet", 1, 1, 1);
    description->applyOnDeath.push_back(Slot(death, AreaOfEffect::Self));
    Card& card = t.PutOnTable(description, *t.p1, CardPosition::TableLeft);
    card.statuses = Card::Status::Silence;

    AbilityExecutor* executor = CardAbility::ExecuteList(card, description->ApplyOnDeath(), nullptr);
    ASSERT_NE(executor, nullptr);
    // A single step only starts the execution. Its state has to be read here, since after Drain
    // the object may be back in the pool.
    t.board->BattleQueue.Update(); // starts: refused by CanPerform
    EXPECT_EQ(executor->GetState(), ActionState::Canceled);
    EXPECT_TRUE(executor->Result().has_value());
    t.Drain();
    EXPECT_TRUE(journal.empty());

    // The answer depends on the slot's kind: an ordinary ability and a slot without one count as
    // affected, while Attack and Invoke are exempt, which is why a silenced creature can still
    // strike.
    EXPECT_TRUE(AbilityExecutor::IsAffectedBySilence(description->ApplyOnDeath().front()));
    EXPECT_TRUE(AbilityExecutor::IsAffectedBySilence(CardAbility{})); // no ability at all
    EXPECT_FALSE(AbilityExecutor::IsAffectedBySilence(
        Slot(std::make_shared<Attack>(), AreaOfEffect::Auto)));
    EXPECT_FALSE(AbilityExecutor::IsAffectedBySilence(
        Slot(std::make_shared<Invoke>(), AreaOfEffect::Single)));
}

TEST_F(AbilityExecutionTest, SilencedCreatureStillStrikes)
{
    auto description = t.Creature("fighter", 1, 3, 5);
    description->applyOnAttackTarget.push_back(
        Slot(std::make_shared<Attack>(), AreaOfEffect::Auto));
    Card& card = t.PutOnTable(description, *t.p1, CardPosition::TableLeft);
    card.AddStatus(Card::Status::Silence);

    CardAbility::ExecuteList(card, description->ApplyOnAttackTarget(), nullptr);
    t.Drain();
    // Nothing stands on the enemy's left line, so the card's attack of 3 comes off the left tower.
    EXPECT_EQ(t.p2->TowerLeft()->Health, Tower::STARTING_HEALTH - 3);
}

TEST_F(AbilityExecutionTest, FirstOnCastSlotCompletesThePlay)
{
    auto description = t.Creature("minion", 3, 1, 1);
    description->applyOnCast.push_back(Slot(cast, AreaOfEffect::Self));
    description->applyOnCast.push_back(Slot(other, AreaOfEffect::Self));
    Card& card = t.PutInHand(description, *t.p1);
    // Counted after PutInHand, so the difference below belongs to the play alone.
    const int deckBefore = t.p1->Deck().Count();
    ASSERT_TRUE(card.HasStatus(Card::Status::HiddenFromOpponent));

    AbilityExecutor* first = PlayCard::Play(card, t.p1->TableLeft());
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsPlayingCard());
    t.Drain();

    EXPECT_EQ(t.p1->GetManaPool().CurrentMana(), 10 - 3);
    EXPECT_FALSE(card.HasStatus(Card::Status::HiddenFromOpponent));
    EXPECT_EQ(t.p1->AttachedHand().IndexOf(&card), -1);
    // The deck gains a new object with the same description and a use count of 1, not the card
    // that was played.
    ASSERT_EQ(t.p1->Deck().Count(), deckBefore + 1);
    const auto& fresh = t.p1->Deck().Cards().back();
    EXPECT_NE(fresh.get(), &card);
    EXPECT_EQ(fresh->Description(), description.get());
    EXPECT_EQ(t.p1->Deck().GetUseCount(*fresh), 1);
    EXPECT_EQ(journal.size(), 2u);
    EXPECT_EQ(t.board->GetTurn().MovesCount(), 1);
}

TEST_F(AbilityExecutionTest, SpellGoesToTheGraveyardBeforeItsEffects)
{
    std::vector<CardPosition> seen;
    auto probe = std::make_shared<PositionProbe>(&seen);
    auto spell = t.Creature("spell", 2, 0, 0);
    // Both slots carry the same probe: the first also completes the play, the second runs after
    // it, and neither may still see the hand.
    spell->applyOnCast.push_back(Slot(probe, AreaOfEffect::Self));
    spell->applyOnCast.push_back(Slot(probe, AreaOfEffect::Self));
    Card& card = t.PutInHand(spell, *t.p1);

    PlayCard::Play(card, nullptr);
    t.Drain();

    EXPECT_EQ(seen, (std::vector<CardPosition>{CardPosition::Graveyard, CardPosition::Graveyard}));
    EXPECT_EQ(t.p1->GetManaPool().CurrentMana(), 8);
}

TEST_F(AbilityExecutionTest, SummonedCardPaysNothingAndReturnsNothingToTheDeck)
{
    auto description = t.Creature("token", 4, 1, 1);
    description->applyOnCast.push_back(Slot(cast, AreaOfEffect::Self));
    Card& card = t.PutOnTable(description, *t.p1, CardPosition::TableRight);
    // The mark must be set before the slots run, as it makes the on-cast list skip the payment:
    // mana stays at 10 although the card costs 4, and no copy goes to the deck.
    card.SetIsSummon();
    const int deckBefore = t.p1->Deck().Count();

    CardAbility::ExecuteList(card, description->ApplyOnCast(), nullptr);
    t.Drain();

    EXPECT_EQ(t.p1->GetManaPool().CurrentMana(), 10);
    EXPECT_EQ(t.p1->Deck().Count(), deckBefore);
    EXPECT_EQ(journal.size(), 1u);
}

TEST_F(AbilityExecutionTest, ResultRecordGoesWithTheTargetsAndIsNullWithoutTargets)
{
    // With cardsOnly set the kind refuses everything but cards, so other entities of the quarter
    // cannot reach the record.
    auto touchCards = std::make_shared<TouchAbility>("TouchCards", true);
    auto description = t.Creature("sweeper", 1, 1, 1);
    description->applyOnAttackTarget.push_back(Slot(touchCards, AreaOfEffect::Quarter));
    Card& source = t.PutOnTable(description, *t.p1, CardPosition::TableLeft);
    Card& enemy = t.PutOnTable(t.plain, *t.p2, CardPosition::TableLeft);

    AbilityExecutor* hit = CardAbility::ExecuteList(source, description->ApplyOnAttackTarget(),
                                                    t.p2->TableLeft());
    // One step is enough to apply the slot; the result is read before Drain hands the execution
    // back.
    t.board->BattleQueue.Update();
    auto record = std::dynamic_pointer_cast<TouchResult>(hit->GetResult());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->SourceAbility(), touchCards.get());
    EXPECT_EQ(record->touched, std::vector<GameEntity*>{&enemy});
    t.Drain();

    // The right quarter holds no card, so the target list stays empty and a null result stands for
    // "nothing was touched".
    AbilityExecutor* miss = CardAbility::ExecuteList(source, description->ApplyOnAttackTarget(),
                                                     t.p2->TableRight());
    t.board->BattleQueue.Update();
    EXPECT_EQ(miss->GetResult(), nullptr);
    EXPECT_TRUE(miss->Targets().empty());
    t.Drain();
}

// A Single or Quarter slot fired where nobody chooses (a summon, a death, a turn-end attack)
// must not leave its execution waiting for a target for ever.
TEST_F(AbilityExecutionTest, SlotNeedingAChosenTargetEndsWithoutEffectWhenFiredWithoutOne)
{
    // Created before the slots fire, because only lines logged while it holds the process-wide
    // sink are captured.
    LogCapture warnings;
    auto description = t.Creature("summoned", 1, 1, 1);
    description->applyOnCast.push_back(Slot(cast, AreaOfEffect::Single));
    description->applyOnCast.push_back(Slot(other, AreaOfEffect::Quarter));
    Card& card = t.PutOnTable(description, *t.p1, CardPosition::TableLeft);
    card.SetIsSummon();

    CardAbility::ExecuteList(card, description->ApplyOnCast(), nullptr);
    // The small step limit makes an execution that waits for a target fail the test after 50 steps
    // rather than 100000.
    t.Drain(50);

    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(warnings.CountContaining("no target was chosen"), 2);
}

// A card whose trigger answers damage to its own hero with more damage to its own hero would
// trigger itself for ever.
TEST_F(AbilityExecutionTest, SelfTriggeringChainStopsAtAFixedDepthOnEveryBoard)
{
    auto hit = std::make_shared<HitAbility>();
    auto description = t.Creature("feedback", 1, 1, 1);
    // Damage to the own hero fires the trigger, and its slot deals 1 damage to that same hero: the
    // area is Global and the filter narrows it to the own hero.
    BattleEventAbilities trigger;
    trigger.BattleEventDescription.TargetFilter.Types = {TargetType::Hero};
    trigger.BattleEventDescription.TargetFilter.Sides = {TargetSide::Own};
    trigger.Abilities.push_back(Slot(hit, AreaOfEffect::Global, 1));
    trigger.Abilities.back().TargetFilter.Types = {TargetType::Hero};
    trigger.Abilities.back().TargetFilter.Sides = {TargetSide::Own};
    description->applyOnBattleEvent.push_back(trigger);

    auto run = [&](AbilityTestBoard& board) {
        Card& card = board.PutOnTable(description, *board.p1, CardPosition::TableLeft);
        // The trigger's list is fired by hand once; each hit then sets off the next.
        CardAbility::ExecuteList(card, description->ApplyOnBattleEvent().front().Abilities,
                                 nullptr);
        board.Drain();
        return board.p1->Health;
    };
    LogCapture warnings;
    const int health = run(t);
    // Each link takes 1 health, so the loss equals the number of links that ran, which is the
    // limit itself. The chain is cut once, hence one warning.
    EXPECT_EQ(health, Hero::STARTING_HEALTH - CardAbility::MAX_TRIGGER_DEPTH);
    EXPECT_EQ(warnings.CountContaining("Trigger chain deeper than"), 1);
    // The depth has to unwind fully, or later triggers on this board would be cut short.
    EXPECT_EQ(t.board->TriggerDepth(), 0);

    // Made only after the first run has ended, because its constructor replaces the current
    // GameInfo.
    AbilityTestBoard second;
    EXPECT_EQ(run(second), health);
}

TEST_F(AbilityExecutionTest, ExecutionsGoBackToThePoolAndAreReused)
{
    auto description = t.Creature("pooled", 1, 1, 1);
    description->applyOnCast.push_back(Slot(cast, AreaOfEffect::Self));
    description->applyOnCast.push_back(Slot(other, AreaOfEffect::Self));
    Card& card = t.PutOnTable(description, *t.p1, CardPosition::TableLeft);
    // As a summon the card can fire its on-cast list twice without paying or adding to the deck.
    card.SetIsSummon();
    EXPECT_EQ(CardAbility::ExecuteList(card, {}, nullptr), nullptr);

    CardAbility::ExecuteList(card, description->ApplyOnCast(), nullptr);
    t.Drain();
    const std::size_t pooled = t.provider.PooledCount();
    EXPECT_GE(pooled, 2u);
    CardAbility::ExecuteList(card, description->ApplyOnCast(), nullptr);
    // Both executions are taken as soon as the list is queued, before a single step, so the count
    // falls by 2 at once.
    EXPECT_EQ(t.provider.PooledCount(), pooled - 2);
    t.Drain();
    EXPECT_EQ(t.provider.PooledCount(), pooled);
    EXPECT_EQ(journal.size(), 4u);
}

// A board driven on a thread other than the provider's takes and returns the pooled actions
// through the locked lists: every object given back there is handed out there again, once.
TEST_F(AbilityExecutionTest, AnotherThreadReusesWhatItGaveBackToThePool)
{
    auto description = t.Creature("pooled", 1, 1, 1);
    description->applyOnCast.push_back(Slot(cast, AreaOfEffect::Self));
    Card& card = t.PutOnTable(description, *t.p1, CardPosition::TableLeft);
    const CardAbility& slot = description->ApplyOnCast().front();
    const std::size_t pooledBefore = t.provider.PooledCount();

    constexpr std::size_t eachKind = 2;
    auto takeAll = [&] {
        std::vector<std::unique_ptr<IAction>> taken;
        // Everything is taken before anything is given back, so the objects must all differ: 2 of
        // each of 4 kinds, 8 in all.
        for (std::size_t i = 0; i < eachKind; ++i) {
            taken.push_back(t.provider.GetAbilityExecutor(card, slot, nullptr));
            taken.push_back(t.provider.GetDieAction(card));
            taken.push_back(t.provider.GetUpdateCardsPositionAction(*t.board));
            taken.push_back(t.provider.GetAttackAction(card, description->ApplyOnCast(), nullptr));
        }
        return taken;
    };
    auto giveBack = [](std::vector<std::unique_ptr<IAction>>& taken) {
        std::vector<std::pair<ActionKind, const IAction*>> given;
        for (auto& action : taken) {
            given.emplace_back(action->Kind(), action.get());
            // PrepareForPool names the pool to return to; on null the action stays in `taken`,
            // which still owns it.
            IActionPool* pool = action->PrepareForPool();
            if (pool != nullptr)
                pool->ReturnAction(std::move(action));
        }
        // Sorted so that the comparison ignores the order in which the pool hands objects out, and
        // so that duplicates become neighbours for adjacent_find.
        std::sort(given.begin(), given.end());
        return given;
    };
    std::vector<std::pair<ActionKind, const IAction*>> first;
    std::vector<std::pair<ActionKind, const IAction*>> second;
    std::thread mirror([&] {
        auto taken = takeAll();
        first = giveBack(taken);
        taken = takeAll();
        second = giveBack(taken);
    });
    // The results are read only after join, so `first` and `second` need no lock.
    mirror.join();

    ASSERT_EQ(first.size(), 4 * eachKind);
    EXPECT_EQ(std::adjacent_find(first.begin(), first.end()), first.end()) << "handed out twice";
    EXPECT_EQ(second, first) << "the second round must get back exactly the objects of the first";
    // Growth by exactly 8 means the first round made new objects instead of taking ones counted
    // before, and the second round made none.
    EXPECT_EQ(t.provider.PooledCount(), pooledBefore + 4 * eachKind);
}

// Two cards of one side, each with one single-target slot ("cast", "other"), and an enemy
// before each of them: a pooled object used by the first and reused by the second must touch
// only the second's target.
struct TwoStrikers {
    // Members are set up in declaration order, so the descriptions exist before the cards. Each
    // comma expression adds the slot to the description before the card is made from it. The cards
    // belong to the board, so `t` must outlive this object.
    explicit TwoStrikers(AbilityTestBoard& t, const std::shared_ptr<const Ability>& cast,
                         const std::shared_ptr<const Ability>& other)
        : first(t.Creature("first", 1, 1, 1)), second(t.Creature("second", 1, 1, 1)),
          firstCard((first->applyOnAttackTarget.push_back(Slot(cast, AreaOfEffect::Single)),
                     t.PutOnTable(first, *t.p1, CardPosition::TableLeft))),
          secondCard((second->applyOnAttackTarget.push_back(Slot(other, AreaOfEffect::Single)),
                      t.PutOnTable(second, *t.p1, CardPosition::TableRight))),
          leftEnemy(t.PutOnTable(t.plain, *t.p2, CardPosition::TableLeft)),
          rightEnemy(t.PutOnTable(t.plain, *t.p2, CardPosition::TableRight))
    {
    }
    // What the journal holds once each card has struck its own enemy.
    std::vector<std::string> Struck() const
    {
        return {"cast " + firstCard.NetworkId() + "->" + leftEnemy.NetworkId(),
                "other " + secondCard.NetworkId() + "->" + rightEnemy.NetworkId()};
    }
    std::shared_ptr<CardDescription> first;
    std::shared_ptr<CardDescription> second;
    Card& firstCard;
    Card& secondCard;
    Card& leftEnemy;
    Card& rightEnemy;
};

// The pool hands back the execution it took last: the reused one must aim at its new slot, source
// and target, not at those of its previous firing.
TEST_F(AbilityExecutionTest, ReusedExecutionAimsAtItsNewSlotSourceAndTarget)
{
    TwoStrikers two(t, cast, other);
    auto& [first, second, firstCard, secondCard, leftEnemy, rightEnemy] = two;

    AbilityExecutor* used = CardAbility::ExecuteList(firstCard, first->ApplyOnAttackTarget(), &leftEnemy);
    // Drained first, so that the execution is back in the pool when the second card asks for one.
    t.Drain();
    AbilityExecutor* reused = CardAbility::ExecuteList(secondCard, second->ApplyOnAttackTarget(), &rightEnemy);
    // Without the same object the journal check below would prove nothing about reuse.
    ASSERT_EQ(reused, used);
    t.Drain();

    EXPECT_EQ(journal, two.Struck());
}

// An attack goes back to the pool once it has queued its slots; the one taken again must strike
// from its new card at its new target, starting afresh.
TEST_F(AbilityExecutionTest, ReusedAttackStrikesFromItsNewCardAtItsNewTarget)
{
    TwoStrikers two(t, cast, other);
    auto& [first, second, firstCard, secondCard, leftEnemy, rightEnemy] = two;

    auto attack = ApplyAttackAction::For(firstCard, first->ApplyOnAttackTarget(), &leftEnemy);
    // Kept only to compare addresses, as the queue takes ownership in the next call.
    const ApplyAttackAction* used = attack.get();
    t.board->BattleQueue.AddAction(std::move(attack), true);
    t.Drain();
    auto again = ApplyAttackAction::For(secondCard, second->ApplyOnAttackTarget(), &rightEnemy);
    ASSERT_EQ(again.get(), used);
    // The state must already be reset when For hands the attack out, since the earlier run had
    // finished it.
    EXPECT_EQ(again->GetState(), ActionState::NotStarted);
    EXPECT_EQ(&again->AttackSource(), &secondCard);
    t.board->BattleQueue.AddAction(std::move(again), true);
    t.Drain();

    EXPECT_EQ(journal, two.Struck());
}

} // namespace
} // namespace qel::test
