/*
 * Drives the animation runner on a shown battle board by hand and checks when animations start,
 * update and end. Scripted animations count their applies and updates and write them to a log, so
 * a test can compare the exact order within a pass and across frames. The tests cover rules
 * actions that wait for their animation, card locks, groups and containers, failures, and what is
 * dropped when a view or board goes. Several tests replace factories, the clock or the log sink
 * for their duration and put them back at the end.
 */
#include "battle/support/BattleViewFixture.h"
#include "battle/support/ScriptedAnimation.h"

#include "battle/animation/AnimUtils.h"
#include "battle/animation/AnimationContainer.h"
#include "battle/animation/AnimationsGroup.h"
#include "battle/flights/MoveCardsAnimation.h"
#include "rules/actions/UpdateCardsPositionsAction.h"
#include "rules/cards/CardDescription.h"
#include "rules/presentation/IExcludeCardAnimation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qel::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The runner on a shown battle board; the test steps the battle loop itself, one frame at a time
// (engine step, then the view's loop: runner pass, then the board's queue).
class AnimationManagerTest : public BattleViewFixture {
protected:
    // With runLoop off, the view's loop runs only where a test calls it. The opening of the battle
    // is played out here, so each test begins with an idle view and an empty runner.
    void SetUp() override
    {
        StartBattle(7);
        view->runLoop = false;
        mirror->Settle();
        Settle();
    }
    // A test may have put its own factory in for MoveCards, returning one shared object; this puts
    // one back that makes a new animation for each call.
    void TearDown() override
    {
        runner().SetGameAnimation(GameAnimationEnum::MoveCards,
                                  [](const std::any&) { return std::make_shared<MoveCardsAnimation>(false, true); });
    }

    // One frame of the battle loop.
    void Step()
    {
        engine->Step(1.0f / 60);
        view->Loop();
        ++frame;
    }
    void Settle()
    {
        // The cap ends the wait after 2000 frames, so an animation that never finishes cannot hang
        // the test here.
        for (int i = 0; i < 2000 && (!view->Idle() || runner().Count() > 0); ++i)
            Step();
    }

    int frame = 0;
};

TEST_F(AnimationManagerTest, ARulesActionWaitsForItsAnimationAndSeesItEndInTheSameFrame)
{
    // 0 gives an animation that ends on its first update; 1 and 5 give ones that last over several
    // frames.
    for (const int updates : {0, 1, 5}) {
        auto animation = std::make_shared<ScriptedAnimation>("relayout", updates);
        // Hands out the same object on each call, so the test can ask the runner about it and read
        // its counters.
        runner().SetGameAnimation(GameAnimationEnum::MoveCards, [animation](const std::any&) { return animation; });
        auto owned = std::make_unique<UpdateCardsPositionsAction>();
        owned->Init(board());
        IAction* action = owned.get(); // the queue's until it leaves it
        board().BattleQueue.AddAction(std::move(owned), false);
        bool played = false;
        for (int i = 0; i < 100 && !board().BattleQueue.IsEmpty(); ++i) {
            // Asked before and after the step: playing before but not after marks the frame in
            // which the animation ended.
            const bool wasPlaying = runner().IsPlaying(animation.get());
            Step();
            // The queue owned the action and has let go of it, so the action pointer must not be
            // read from here on.
            if (board().BattleQueue.IsEmpty())
                break;
            const bool playing = runner().IsPlaying(animation.get());
            // With 0 updates the animation starts and ends within one step and is never seen
            // playing; its apply count shows that it ran.
            played = played || playing || animation->applies > 0;
            if (playing) {
                EXPECT_EQ(action->GetState(), ActionState::Finishing) << updates << ": waits while it plays";
            } else if (wasPlaying) { // the pass in which it ended, then the queue's step
                EXPECT_EQ(action->GetState(), ActionState::Completed) << updates << ": sees it end in that frame";
            }
        }
        EXPECT_TRUE(board().BattleQueue.IsEmpty());
        EXPECT_TRUE(played);
        EXPECT_EQ(animation->applies, 1) << updates;
        // A scripted animation of n updates ends on update n + 1: with 5 it is updated six times.
        EXPECT_EQ(animation->updateCalls, updates + 1) << updates;
    }
}

TEST_F(AnimationManagerTest, AnAnimationPlayedDuringAPassRunsInThatPass)
{
    std::vector<std::string> log;
    auto second = std::make_shared<ScriptedAnimation>("second", 0, &log);
    auto first = std::make_shared<ScriptedAnimation>("first", 2, &log);
    first->onUpdate = [&] {
        // True on the first update only, so later passes do not queue the second animation again.
        if (first->updateCalls == 1)
            runner().PlayAnimation(second, nullptr, {}, {});
    };
    runner().PlayAnimation(first, nullptr, {}, {});
    runner().Update();
    // The second one joins behind the first while the pass is under way, and the pass still
    // reaches it before returning. Having 0 updates, it also ends there, while the first plays on.
    EXPECT_THAT(log, ElementsAre("first:apply", "first:update", "second:apply", "second:update"));
    EXPECT_FALSE(runner().IsPlaying(second.get()));
    EXPECT_TRUE(runner().IsPlaying(first.get()));
}

TEST_F(AnimationManagerTest, TheSameAnimationQueuedTwiceRunsTwiceAndPlaysUntilBothEnd)
{
    auto twice = std::make_shared<ScriptedAnimation>("twice", 3);
    runner().PlayAnimation(twice, nullptr, {}, {});
    runner().Update(); // first element: update 1 (keeps running)
    runner().PlayAnimation(twice, nullptr, {}, {});
    // The runner is asked about the object, not about one entry in its queue, so the answer stays
    // yes while either of the two entries is left.
    EXPECT_TRUE(runner().IsPlaying(twice.get()));
    int passes = 0;
    while (runner().IsPlaying(twice.get()) && passes < 20) {
        runner().Update();
        ++passes;
    }
    EXPECT_EQ(twice->applies, 2);
    // The shared counter runs past 3 in the first pass with both; the second element ends in
    // the same pass as the first once the count is over.
    EXPECT_GE(twice->updateCalls, 5);
    EXPECT_FALSE(runner().IsPlaying(twice.get()));
}

TEST_F(AnimationManagerTest, AFailingAnimationEndsAloneWithAWarningAndAFullRedraw)
{
    std::vector<std::string> warnings;
    Log::SetLogMethod(
        [&](std::string_view message, Log::Severity severity) {
            if (severity == Log::Severity::Warning)
                warnings.emplace_back(message);
        },
        Log::Severity::Debug);
    // The same animation fails once in its apply and once in its update; the outcome must be the
    // same.
    for (const bool inApply : {true, false}) {
        warnings.clear();
        // Counted anew in each round, since exactly one full redraw is expected per failure.
        view->refreshAlls = 0;
        std::vector<std::string> log;
        auto before = std::make_shared<ScriptedAnimation>("before", 5, &log);
        auto failing = std::make_shared<ScriptedAnimation>("failing", 5, &log);
        (inApply ? failing->throwOnApply : failing->throwOnUpdate) = true;
        auto after = std::make_shared<ScriptedAnimation>("after", 5, &log);
        // The failing one sits in the middle, so the pass has to keep the one before it and still
        // go on to the one after it.
        for (const auto& a : {before, failing, after})
            runner().PlayAnimation(a, nullptr, {}, {});
        runner().Update();
        EXPECT_EQ(before->updateCalls, 1);
        EXPECT_EQ(after->updateCalls, 1);
        EXPECT_FALSE(runner().IsPlaying(failing.get()));
        EXPECT_TRUE(runner().IsPlaying(before.get()));
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_THAT(warnings[0], HasSubstr("Exception in animation failing failed\n"));
        EXPECT_GT(warnings[0].size(), std::string("Exception in animation failing failed\n").size()); // the stack
        EXPECT_EQ(view->refreshAlls, 1);
        // The two healthy animations have updates left; without this they would also run in the
        // next round.
        runner().Clear();
    }
    // The log method writes into the local vector, so it is taken off before that vector goes.
    Log::SetLogMethod(nullptr);
}

// A flight stand-in that records the cards it had to give up.
class Claimer final : public ScriptedAnimation, public IExcludeCardAnimation {
public:
    explicit Claimer(int updates) : ScriptedAnimation("claimer", updates) {}
    // Keeps the card's address, so the checks below compare cards by identity.
    void Exclude(const Card& card) override { excluded.push_back(&card); }
    std::vector<const Card*> excluded;
};

TEST_F(AnimationManagerTest, CardLocksPassFromFlightToFlightAndEndWithTheirOwner)
{
    const Card& card = *board().Player1Hero()->AttachedHand().Cards().front();
    auto first = std::make_shared<Claimer>(1);
    auto second = std::make_shared<Claimer>(1);

    runner().LockCardAnimation(card, first.get());
    // Locking again for the same owner is no change of hands: the owner is not asked to give the
    // card up.
    runner().LockCardAnimation(card, first.get());
    EXPECT_TRUE(first->excluded.empty());
    EXPECT_EQ(runner().LockOwner(card), first.get());

    // A claim by another animation first makes the old owner exclude the card, then takes the lock
    // over.
    runner().LockCardAnimation(card, second.get());
    EXPECT_THAT(first->excluded, ElementsAre(&card));
    EXPECT_EQ(runner().LockOwner(card), second.get());

    // A claim for null only releases: the owner is told to exclude the card and nobody holds it
    // afterwards.
    runner().LockCardAnimation(card, nullptr);
    EXPECT_THAT(second->excluded, ElementsAre(&card));
    EXPECT_EQ(runner().LockOwner(card), nullptr);

    // A finished animation's locks are released: the next claim excludes nobody.
    runner().PlayAnimation(second, nullptr, {}, {});
    runner().LockCardAnimation(card, second.get());
    // With one update given, the first pass keeps the flight playing and the second ends it, which
    // releases its lock.
    runner().Update();
    runner().Update();
    EXPECT_FALSE(runner().IsPlaying(second.get()));
    EXPECT_EQ(runner().LockOwner(card), nullptr);
    runner().LockCardAnimation(card, first.get());
    // Still the one exclusion from the null claim above; the ended flight was not told about the
    // new owner.
    EXPECT_EQ(second->excluded.size(), 1u);
}

// Counts OnComplete, so a group that ends twice or without completing is noticed.
class CountingGroup final : public AnimationsGroup {
public:
    int completes = 0;

protected:
    void OnComplete() override { ++completes; }
};

TEST_F(AnimationManagerTest, AnEmptyGroupEndsOnItsFirstUpdateWithOnComplete)
{
    auto group = std::make_shared<CountingGroup>();
    runner().PlayAnimation(group, nullptr, {}, {});
    runner().Update();
    EXPECT_FALSE(runner().IsPlaying(group.get()));
    EXPECT_EQ(group->completes, 1);
}

// The frame (counted from the container's first) in which each member's first update ran.
std::vector<std::string> Starts(const std::vector<std::string>& log)
{
    // Keeps the frame markers and the applies and leaves the updates out, so the expected lists
    // show only what started in which frame.
    std::vector<std::string> starts;
    for (const auto& entry : log)
        if (entry.ends_with(":apply") || entry.starts_with("frame"))
            starts.push_back(entry);
    return starts;
}

TEST_F(AnimationManagerTest, NumbersStartWithTheMainAnimationOnlyWhenItTweaksTheirDelay)
{
    for (const bool tweaked : {true, false}) {
        std::vector<std::string> log;
        // The tweaked main animation gives the numbers a delay of 0, which starts them together
        // with it; the plain one makes them wait for its end.
        std::shared_ptr<ITableAnimation> main = tweaked ? std::shared_ptr<ScriptedAnimation>(
                                                              std::make_shared<TweakedAnimation>("main", 2, 0.0f, &log))
                                                        : std::make_shared<ScriptedAnimation>("main", 2, &log);
        auto numbers = std::make_shared<ScriptedAnimation>("numbers", 0, &log);
        auto container = std::make_shared<AnimationContainer>(main, nullptr,
                                                              std::vector<std::shared_ptr<ITableAnimation>>{numbers});
        runner().PlayAnimation(container, nullptr, {}, {});
        for (int f = 0; f < 8 && (f == 0 || runner().IsPlaying(container.get())); ++f) {
            // Written before the pass, so the entries up to the next marker belong to this frame.
            log.push_back("frame" + std::to_string(f));
            engine->Step(1.0f / 60);
            runner().Update();
        }
        // The numbers start in frame 0 with the main animation, whose three updates fill frames 0
        // to 2. The container itself is gone after the pass in frame 3, so no further marker
        // follows.
        if (tweaked)
            EXPECT_THAT(Starts(log), ElementsAre("frame0", "main:apply", "numbers:apply", "frame1", "frame2", "frame3"));
        else // main updates in frames 0..2 and ends in 2; the numbers start in frame 3
            EXPECT_THAT(Starts(log), ElementsAre("frame0", "main:apply", "frame1", "frame2", "frame3", "numbers:apply",
                                                 "frame4"));
        EXPECT_FALSE(runner().IsPlaying(container.get()));
    }
}

TEST_F(AnimationManagerTest, ASpellShowsItsLeadInFirstAndOnlyTheFirstDeathAbilityGetsTheDeathRattle)
{
    std::vector<std::string> log;
    runner().SetSpellLeadIn([&](bool nearHero) {
        EXPECT_TRUE(nearHero);
        return std::make_shared<ScriptedAnimation>("leadIn", 1, &log);
    });
    runner().SetDeathRattle([&] { return std::make_shared<ScriptedAnimation>("rattle", 0, &log); });

    // One ability on cast and two on death, all left at their defaults, so whatever is played
    // besides the main animation comes from the lead-in and the death rattle set above.
    CardDescription description;
    description.uniqueKind = "two_deaths";
    description.health = 2;
    description.applyOnCast.resize(1);
    description.applyOnDeath.resize(2);
    auto card = std::make_shared<Card>(description);

    auto spell = std::dynamic_pointer_cast<AnimationsGroup>(runner().GetAnimationFor(*card, description.applyOnCast[0], true));
    ASSERT_NE(spell, nullptr);
    runner().PlayAnimation(spell, nullptr, {}, {});
    for (int f = 0; f < 6; ++f) {
        log.push_back("frame" + std::to_string(f));
        engine->Step(1.0f / 60);
        runner().Update();
    }
    // The main animation (nothing to show for a slot without kind) starts in the frame after the
    // lead-in ended; NoAnimation leaves no trace in the log.
    EXPECT_THAT(Starts(log), ElementsAre("frame0", "leadIn:apply", "frame1", "frame2", "frame3", "frame4", "frame5"));
    // Two members, the lead-in and then the main animation, which has the later start time.
    ASSERT_EQ(spell->Members().size(), 2u);
    EXPECT_GT(spell->Members()[1].startTime, spell->Members()[0].startTime);

    auto firstDeath = std::dynamic_pointer_cast<AnimationsGroup>(runner().GetAnimationFor(*card, description.applyOnDeath[0], false));
    auto secondDeath = std::dynamic_pointer_cast<AnimationsGroup>(runner().GetAnimationFor(*card, description.applyOnDeath[1], false));
    // The first death ability's group holds the rattle and its own animation, the second one's
    // only its own, so a card with several death abilities rattles once.
    EXPECT_EQ(firstDeath->Members().size(), 2u);
    EXPECT_EQ(secondDeath->Members().size(), 1u);
    // Both factories write into the local log, so they are removed before it goes out of scope.
    runner().SetSpellLeadIn(nullptr);
    runner().SetDeathRattle(nullptr);
}

TEST_F(AnimationManagerTest, AContainerStartedAtGameTimeZeroEnds)
{
    // This clock is never stepped, so the game time stays 0 in every pass. The container must tell
    // a start at time 0 from not having started, and must end without time moving on.
    EngineTime fresh; // time 0, as the first frame of every headless host
    AnimationManager::SetClock(&fresh);
    auto main = std::make_shared<ScriptedAnimation>("main", 0);
    auto numbers = std::make_shared<ScriptedAnimation>("numbers", 0);
    auto container = std::make_shared<AnimationContainer>(main, std::make_shared<ScriptedAnimation>("leadIn", 0),
                                                          std::vector<std::shared_ptr<ITableAnimation>>{numbers});
    runner().PlayAnimation(container, nullptr, {}, {});
    for (int i = 0; i < 10 && runner().IsPlaying(container.get()); ++i)
        runner().Update();
    EXPECT_FALSE(runner().IsPlaying(container.get()));
    EXPECT_EQ(main->applies, 1);
    EXPECT_EQ(numbers->applies, 1);
    // The runner's clock is a pointer to the local one, so the engine's is put back before that
    // one is destroyed.
    AnimationManager::SetClock(&engine->Time());
}

TEST_F(AnimationManagerTest, NothingQueuedForAViewThatWentRunsInTheNextBattle)
{
    int ran = 0;
    // The delay is itself an entry in the runner: together with the flight below it makes the
    // count of 2.
    AnimUtils::OnDelayComplete(0.5f, [&] { ++ran; });
    const Card& card = *board().Player1Hero()->AttachedHand().Cards().front();
    // 100 updates, so the flight cannot have ended by itself when the view goes.
    auto flight = std::make_shared<Claimer>(100);
    runner().PlayAnimation(flight, nullptr, {}, {});
    runner().LockCardAnimation(card, flight.get());
    runner().Update();
    ASSERT_EQ(runner().Count(), 2u);

    // Disposing of the view empties the runner and releases the card locks with it.
    view->Dispose();
    EXPECT_EQ(runner().Count(), 0u);
    EXPECT_EQ(runner().LockOwner(card), nullptr);

    // The next battle's view: the old delay never fires.
    SceneObject& object = engine->CreateObject("NextBoardUI");
    auto& next = object.Add<TestBoardView>();
    next.Build();
    next.runLoop = false;
    UI::SetBoardUI(&next);
    next.AttachBoard(mirror->GetBoard());
    // 60 frames make one second, twice the delay of 0.5, so a delay that had survived would have
    // fired by now.
    for (int i = 0; i < 60; ++i) {
        engine->Step(1.0f / 60);
        next.Loop();
    }
    EXPECT_EQ(ran, 0);
    // The one update is from the pass before the view went.
    EXPECT_EQ(flight->updateCalls, 1);

    // A view that goes without detaching its board first drops them as well.
    AnimUtils::OnDelayComplete(0.0f, [&] { ++ran; });
    ASSERT_EQ(runner().Count(), 1u);
    // Taking the board UI away is enough to empty the runner, with the board still attached to the
    // view.
    UI::SetBoardUI(nullptr);
    EXPECT_EQ(runner().Count(), 0u);
    UI::SetBoardUI(&next);
    next.AttachBoard(nullptr);
    next.AttachBoard(mirror->GetBoard());

    // Attaching another board drops what the previous one queued, too.
    AnimUtils::OnDelayComplete(0.0f, [&] { ++ran; });
    runner().AttachTo(nullptr);
    // A delay of 0 would fire in the very next pass; this one finds nothing, since the change of
    // board dropped it.
    runner().Update();
    EXPECT_EQ(ran, 0);
}

TEST_F(AnimationManagerTest, ARunnerClearedDuringAPassKeepsWhatIsQueuedAfterTheClear)
{
    // The view goes in the middle of a pass (its battle ended) and the next one queues at once.
    std::vector<std::string> log;
    auto next = std::make_shared<ScriptedAnimation>("next", 1, &log);
    auto ending = std::make_shared<ScriptedAnimation>("ending", 0, &log);
    auto old = std::make_shared<ScriptedAnimation>("old", 5, &log);
    // Clears the runner from inside its own pass, which then must not go on to the old entries,
    // and queues a new animation straight after.
    ending->onUpdate = [&] {
        runner().Clear();
        runner().PlayAnimation(next, nullptr, {}, {});
    };
    runner().PlayAnimation(ending, nullptr, {}, {});
    runner().PlayAnimation(old, nullptr, {}, {});
    runner().Update();
    // Without a clear, an animation queued during a pass runs in that pass. Here the clear ends
    // the pass: the old one is never reached, and the new one waits for the next update.
    EXPECT_THAT(log, ElementsAre("ending:apply", "ending:update"));
    EXPECT_TRUE(runner().IsPlaying(next.get()));
    EXPECT_EQ(runner().Count(), 1u);
    runner().Update();
    EXPECT_THAT(log, ElementsAre("ending:apply", "ending:update", "next:apply", "next:update"));
    EXPECT_EQ(old->applies, 0);
}

TEST_F(AnimationManagerTest, TheGameAnimationTableGivesANewObjectPerCallAndNoneForOtherKinds)
{
    // A manager of its own, so the table is the one it is built with, whatever has been set on the
    // shared runner.
    AnimationManager fresh;
    auto a = fresh.GetGameAnimation(GameAnimationEnum::MoveCards, {});
    auto b = fresh.GetGameAnimation(GameAnimationEnum::MoveCards, {});
    EXPECT_NE(a, nullptr);
    EXPECT_NE(a, b);
    // A kind with no entry in the table gives null rather than throwing.
    EXPECT_EQ(fresh.GetGameAnimation(static_cast<GameAnimationEnum>(9), {}), nullptr);
    EXPECT_EQ(AnimationManager::NoAnim().GetGameAnimation(GameAnimationEnum::MoveCards, {}), nullptr);
}

} // namespace
} // namespace qel::test
