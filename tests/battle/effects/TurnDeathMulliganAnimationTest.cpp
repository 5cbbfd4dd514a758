/*
 * Plays the start-of-turn, death, death rattle and mulligan animations in seeded battles and
 * checks what the player sees and hears: floating texts, view messages, sounds and the entity
 * views left over. Some tests let the battle trigger the animations through the authority and the
 * mirror; others settle the battle first and then hand a single animation to the runner, so that
 * nothing else adds to the counts or the measured times. Time is the engine's and moves in steps
 * of 1/60 s, which is why durations are compared with a little slack.
 */
#include "battle/effects/EffectsFixture.h"

#include "battle/effects/DeathCardAnimation.h"
#include "battle/effects/EffectUtils.h"
#include "battle/effects/StartTurnAnimation.h"
#include "battle/support/ScriptedAnimation.h"
#include "rules/actions/MulliganCompleteAction.h"
#include "rules/board/Turn.h"

#include <gtest/gtest.h>

namespace qel::test {
namespace {

class TurnDeathMulliganAnimationTest : public EffectsFixture {
protected:
    int Shows(const std::string& text) const
    {
        int n = 0;
        for (const Shown& shown : Texts())
            n += shown.text == text ? 1 : 0;
        return n;
    }
};

TEST_F(TurnDeathMulliganAnimationTest, TheBattleStartsAndSettlesWithTheEffectsInstalled)
{
    LogCapture log;
    StartSettled(11, 0);
    EXPECT_EQ(board().GetTurn().Status(), Turn::TurnStatus::InProgress);
    EXPECT_TRUE(board().GetTurn().IsMyTurn());
    EXPECT_EQ(runner().Count(), 0u);
    // The first turn was the local player's: it is announced once, though both the last
    // mulligan and the authority's end of the mulligan reached the mirror.
    EXPECT_EQ(Played("myTurn"), 1);
    for (const auto& line : log.lines)
        EXPECT_NE(line.type, EngineLog::LogType::Warning) << line.message;
}

TEST_F(TurnDeathMulliganAnimationTest, AMulliganEndedByTheTimerAnnouncesTheFirstTurnOnce)
{
    StartBattle(11, 0);
    view->runLoop = false;
    RunIdle();
    ASSERT_EQ(board().GetTurn().Status(), Turn::TurnStatus::Mulligan);
    // The mirror's own mulligan timer ran out: the mulligan ends on the mirror and turn 1 starts.
    board().BattleQueue.AddAction(std::make_unique<MulliganCompleteAction>(board()), false);
    RunIdle();
    ASSERT_EQ(board().GetTurn().Status(), Turn::TurnStatus::InProgress);
    ASSERT_TRUE(board().GetTurn().IsMyTurn());
    EXPECT_EQ(Played("myTurn"), 1);
}

TEST_F(TurnDeathMulliganAnimationTest, TheTurnMessageAndSoundComeOnlyOnTheLocalPlayersTurns)
{
    for (const int first : {0, 1}) {
        SCOPED_TRACE(first);
        StartSettled(11, first);
        // With first 0 the settled start has already announced a turn. Its text is cleared and its
        // sound counted beforehand, so the checks below measure only the animation played here.
        ClearTexts();
        const int before = Played("myTurn");
        Hero* current = board().GetTurn().CurrentHero();
        ASSERT_NE(current, nullptr);
        const double lasts = Lasts(std::make_shared<StartTurnAnimation>(), current);
        const bool mine = first == 0;
        EXPECT_EQ(board().GetTurn().IsMyTurn(), mine);
        EXPECT_EQ(Shows(EffectUtils::Localized(StartTurnAnimation::YOUR_TURN_MESSAGE_ID)), mine ? 1 : 0);
        EXPECT_EQ(Played("myTurn") - before, mine ? 1 : 0);
        // No drawn cards: the empty draw ends at once, the completion step runs, then the end.
        EXPECT_LT(lasts, 0.1);
        // The next pass starts another battle, so the UI and the runner let go of this one's view
        // first.
        UI::SetBoardUI(nullptr);
        runner().AttachTo(nullptr);
    }
}

TEST_F(TurnDeathMulliganAnimationTest, TheScoreMessageComesOnTheLocalPlayersTurnsOfRoundsNineAndTenOnly)
{
    // The turn stays with the hero that began: the local player's (first 0) or the opponent's.
    for (const int first : {1, 0}) {
        StartSettled(11, first);
        for (const int round : {8, 9, 10, 11}) {
            SCOPED_TRACE(::testing::Message() << "round " << round << ", first " << first);
            view->messages.clear();
            // Two turns make a round: round 9 begins with turn 9 * 2 - 1 = 17 and round 10 with
            // turn 19. Setting the number leaves the turn with the same hero, which the assertions
            // confirm for each round.
            board().GetTurn().SetTurnNumber(round * 2 - 1, 60);
            ASSERT_EQ(board().GetTurn().CurrentRound(), round);
            ASSERT_EQ(board().GetTurn().IsMyTurn(), first == 0);
            Lasts(std::make_shared<StartTurnAnimation>(), board().GetTurn().CurrentHero());
            if (first == 0 && (round == 9 || round == 10)) {
                // Nobody has taken a tower yet: even.
                ASSERT_EQ(view->messages.size(), 1u);
                EXPECT_EQ(view->messages[0], EffectUtils::Localized(StartTurnAnimation::SCORE_GAME_TIE_MESSAGE_ID));
            } else {
                EXPECT_TRUE(view->messages.empty());
            }
        }
        // Only the opponent's battle is detached. The local player's comes last in the loop
        // because the check after it plays on with that battle and needs the local player to have
        // the turn.
        if (first == 1) {
            UI::SetBoardUI(nullptr);
            runner().AttachTo(nullptr);
        }
    }
    // The lead decides the text.
    board().GetTurn().SetTurnNumber(17, 60);
    // Turn 17 is round 9 again, now with the opponent's left tower at no health: the local player
    // leads, and the winning text replaces the tie.
    board().Player2Hero()->TowerLeft()->Health = 0;
    view->messages.clear();
    Lasts(std::make_shared<StartTurnAnimation>(), board().Player1Hero());
    ASSERT_EQ(view->messages.size(), 1u);
    EXPECT_EQ(view->messages[0], EffectUtils::Localized(StartTurnAnimation::SCORE_GAME_WIN_MESSAGE_ID));
}

TEST_F(TurnDeathMulliganAnimationTest, ADeathShrinksTheDeadViewsAndRemovesThemAfterPointEightSecondsThenWaitsForTheTableFlight)
{
    StartSettled(11, 0);
    std::vector<std::string> log;
    std::shared_ptr<ScriptedAnimation> flight;
    // A flight of known length takes the place of the table flight, so the time after the removal
    // can be checked closely. The factory refers to locals of this test; the fixture's destructor
    // puts the usual one back for later tests.
    runner().SetGameAnimation(GameAnimationEnum::MoveCards, [&](const std::any&) {
        flight = std::make_shared<ScriptedAnimation>("flight", 30, &log);
        return flight;
    });
    Card& dead = HandCard(0, 0);
    Card& alive = HandCard(0, 1);
    // The graveyard position decides which views go, not being the source of the animation: the
    // next test passes a source card that is still in the hand, and its view stays.
    dead.Location().Position = CardPosition::Graveyard;
    Transform& shrinking = ViewOf(dead).GetTransform();
    auto death = std::make_shared<DeathCardAnimation>();
    runner().PlayAnimation(death, &dead, {}, {});
    Step();
    const double start = AnimationManager::Now();
    EXPECT_EQ(Played("cardDeath"), 1);
    double removedAt = -1;
    double flightAt = -1;
    for (int i = 0; i < 600 && runner().IsPlaying(death.get()); ++i) {
        Step();
        const double t = AnimationManager::Now() - start;
        if (removedAt < 0 && GameEntityUI::ViewOf(&dead) == nullptr)
            removedAt = t;
        if (flightAt < 0 && flight)
            flightAt = t;
        // At 60 frames a second 0.75 s is frame 45 and the removal is due at frame 48 or 49. This
        // looks at the frames from 46 (0.767 s) on, where the view still exists but must have no
        // size left.
        if (t > 0.76 && removedAt < 0) {
            EXPECT_NEAR(shrinking.LocalScale().x, 0.0f, 1e-5f) << "shrunk to nothing in 0.75 s";
        }
    }
    const double total = AnimationManager::Now() - start;
    EXPECT_GE(removedAt, 0.8);
    EXPECT_LT(removedAt, 0.8 + 2.0 / 60);
    EXPECT_DOUBLE_EQ(flightAt, removedAt) << "the table flight starts when the views go";
    EXPECT_EQ(log.front(), "flight:apply");
    // The flight runs 31 updates; the death ends in the pass in which it no longer plays.
    EXPECT_NEAR(total - removedAt, 31.0 / 60, 1.5 / 60);
    EXPECT_NE(GameEntityUI::ViewOf(&alive), nullptr);
    EXPECT_EQ(Played("cardDeath"), 1);
}

TEST_F(TurnDeathMulliganAnimationTest, ADeathWithoutADeadViewStillSoundsWaitsAndRunsTheFlight)
{
    StartSettled(11, 0);
    // The source is still a hand card, so no view is due to go. The time is the 0.8 s wait plus
    // the usual table flight, since no scripted one is installed here.
    const double lasts = Lasts(std::make_shared<DeathCardAnimation>(), &HandCard(0, 0));
    EXPECT_EQ(Played("cardDeath"), 1);
    EXPECT_GE(lasts, 0.8);
    EXPECT_LT(lasts, 1.5);
    EXPECT_NE(GameEntityUI::ViewOf(&HandCard(0, 0)), nullptr);
}

TEST_F(TurnDeathMulliganAnimationTest, AMulliganRemovesTheExchangedViewAtOnceAndADeathRattleSounds)
{
    StartSettled(11, 0);
    Card& exchanged = HandCard(0, 2);
    // One frame is 0.0167 s and two are 0.033 s, so the limit allows at most one more frame after
    // the first step. The card travels as a Card* inside the std::any.
    EXPECT_LT(Lasts(runner().GetGameAnimation(GameAnimationEnum::Mulligan, &exchanged), nullptr), 0.02);
    EXPECT_EQ(GameEntityUI::ViewOf(&exchanged), nullptr);
    // Data that is not a card: nothing at all.
    const std::size_t views = view->activeCards.size();
    Lasts(runner().GetGameAnimation(GameAnimationEnum::Mulligan, std::string("card")), nullptr);
    EXPECT_EQ(view->activeCards.size(), views);

    Lasts(std::make_shared<DeathRattleAnimation>(), &HandCard(0, 0));
    EXPECT_EQ(Played("deathRattle"), 1);
}

TEST_F(TurnDeathMulliganAnimationTest, AnExchangeConfirmedThroughTheMirrorRemovesTheOldViewAndAnnouncesTheFirstTurnOnce)
{
    StartBattle(11, 0);
    view->runLoop = false;
    RunIdle();
    ASSERT_EQ(board().GetTurn().Status(), Turn::TurnStatus::Mulligan);
    const std::string exchanged = HandCard(0, 1).NetworkId();
    ASSERT_NE(GameEntityUI::ViewOf(&HandCard(0, 1)), nullptr);
    // The exchanged card leaves the mirror's hand (and the board) before its animation runs.
    EXPECT_FALSE(authority->Mulligan(0, exchanged));
    RunIdle();
    // The same place in the hand now holds another card. The old view is looked up by the id saved
    // before the exchange, since the hand no longer leads to that card.
    EXPECT_NE(HandCard(0, 1).NetworkId(), exchanged);
    EXPECT_EQ(view->EntityViews().Find(exchanged), nullptr);
    EXPECT_FALSE(authority->Mulligan(0, ""));
    EXPECT_FALSE(authority->Mulligan(1, ""));
    RunIdle();
    EXPECT_EQ(board().GetTurn().Status(), Turn::TurnStatus::InProgress);
    EXPECT_EQ(Played("myTurn"), 1);
}

} // namespace
} // namespace qel::test
