/*
 * Checks the battle HUD's mana, round, mulligan, timer, reconnect and end-turn displays by
 * changing the state behind them and reading the scene afterwards. A test changes a mana pool, the
 * view's configuration or the fake line, runs a few frames so the panels pick it up, and then
 * looks objects up by their path. Round zero hides the mana panels, so tests about mana call
 * PastMulligan after StartBattle. The timer's fill width is a plain function and is tested without
 * a scene.
 */
#include "battle/scene/HudTestSupport.h"

#include "battle/hud/ManaPanelUI.h"
#include "battle/hud/TurnHudPanels.h"
#include "rules/board/ManaPool.h"
#include "rules/board/Turn.h"
#include "rules/cards/HandCardList.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qel::test {
namespace {

class TurnHudTest : public HudFixture {
protected:
    // Null when the panel's object is absent or lacks the component, so callers assert on it
    // first.
    ManaPanelUI* Mana(const std::string& side) const
    {
        SceneObject* object = Find("BoardUI/" + side + "/ManaPanel");
        return object ? object->Get<ManaPanelUI>() : nullptr;
    }
    // Both mulligans finished and the first turn shown.
    void PastMulligan()
    {
        // Needs a started battle. Both sides have to finish before round one begins; the second
        // line takes its hero from the authority's board, not from the client's.
        line0->Mulligan(*ClientBoard().Player1Hero(), nullptr, nullptr);
        line1->Mulligan(*authority->GetBoard().Player2Hero(), nullptr, nullptr);
        Settle();
    }
};

// The expected widths follow 0.16 + 7.97 * (remaining - 1.5) / (threshold - 1.5), held at the
// minimum below 1.5 seconds. For 9.25 of 17 that is 7.75 / 15.5 = 0.5, so 4.145; for 0 of 45 the
// fraction is negative and the width stays 0.16.
TEST(TimerFill, ShrinksFromTheFullWidthToTheMinimumAsTheTimeRunsDownToOneAndAHalfSeconds)
{
    struct Case {
        float remaining, threshold, width;
    } cases[] = {
        {17.0f, 17.0f, 8.13f}, {9.25f, 17.0f, 0.16f + 0.5f * 7.97f}, {1.5f, 17.0f, 0.16f},
        {0.0f, 45.0f, 0.16f},  {45.0f, 45.0f, 8.13f},                 {8.25f, 15.0f, 0.16f + 0.5f * 7.97f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(TimerUI::FillWidth(c.remaining, c.threshold), c.width, 1e-4f) << c.remaining << " of " << c.threshold;
}

TEST_F(TurnHudTest, RoundZeroHidesManaAndRoundAndShowsTheMulliganUntilItIsFinished)
{
    StartBattle(11);
    Frame(3);
    EXPECT_FALSE(Shown("BoardUI/PlayerUI/ManaPanel"));
    EXPECT_FALSE(Shown("BoardUI/OpponentUI/ManaPanel"));
    EXPECT_FALSE(Shown("RoundPanel"));
    EXPECT_TRUE(Shown("MulliganPanel"));
    EXPECT_EQ(TextOf("MulliganPanel/Count"), "0/2");
    EXPECT_TRUE(Shown("Timer/Fill")) << "the mulligan clock shows whatever the configuration";

    PastMulligan();
    Frame(2);
    EXPECT_FALSE(Shown("MulliganPanel"));
    EXPECT_TRUE(Shown("BoardUI/PlayerUI/ManaPanel"));
    EXPECT_TRUE(Shown("BoardUI/OpponentUI/ManaPanel"));
    EXPECT_TRUE(Shown("RoundPanel"));
    EXPECT_EQ(TextOf("RoundPanel/roundCount"), "1");
    EXPECT_EQ(TextOf("ScorePanel/Mine"), "0");
}

TEST_F(TurnHudTest, TheOpponentsManaStaysHiddenWhenTheConfigurationSaysSo)
{
    StartBattle(12);
    // Changed before the mulligan ends, so the setting is in place when the panels first appear.
    // The player's own panel is checked too, which rules out round zero as the reason for the
    // hidden one.
    View()->Config().ShowPlayer2Mana = false;
    PastMulligan();
    Frame(2);
    EXPECT_TRUE(Shown("BoardUI/PlayerUI/ManaPanel"));
    EXPECT_FALSE(Shown("BoardUI/OpponentUI/ManaPanel"));
}

TEST_F(TurnHudTest, NextTurnManaPastTheNextMaximumShowsInTheOverflowColourAndTheTooltipCapsIt)
{
    StartBattle(13);
    PastMulligan();
    ManaPanelUI* mana = Mana("PlayerUI");
    ASSERT_NE(mana, nullptr);
    ManaPool& pool = ClientBoard().Player1Hero()->GetManaPool();
    pool.SetMaximumMana(3);
    pool.SetCurrentMana(3);
    Frame(2);
    const ManaPanelUI::ManaStats stats = mana->GetManaStats();
    ASSERT_GT(stats.manaGain, 0);
    // The gain table adds to the mana and to the maximum; a full pool that gains more than the
    // maximum grows overflows.
    const bool overflow = stats.nextTurnMaxMana < stats.nextTurnMana;
    auto* next = dynamic_cast<ITextLayout*>(Find("BoardUI/PlayerUI/ManaPanel/Next/Value")->GetInChildren<ITextComponent>(true));
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(TextOf("BoardUI/PlayerUI/ManaPanel/Next/Value"), std::to_string(stats.nextTurnMana));
    EXPECT_EQ(TextOf("BoardUI/PlayerUI/ManaPanel/Next/Max"), std::to_string(stats.nextTurnMaxMana));
    const Colour overflowColour{1, 0.45f, 0.35f, 1};
    // Compares two booleans, so the test holds whichever way the gain falls: the colour must match
    // on overflow and must differ without it.
    EXPECT_EQ(next->TextColour() == overflowColour, overflow);
    // The second field is the smaller of next turn's mana and maximum. With a gain of 2, next mana
    // 5 and next maximum 4, the text would be "3|4|4|2".
    EXPECT_EQ(mana->GetTooltip("{0}|{1}|{2}|{3}"),
              "3|" + std::to_string(std::min(stats.nextTurnMana, stats.nextTurnMaxMana)) + "|" +
                  std::to_string(stats.nextTurnMaxMana) + "|" + std::to_string(stats.manaGain));

    // Forced past the maximum: the overflow colour and a capped tooltip.
    pool.SetMaximumMana(10);
    pool.SetCurrentMana(10);
    // Lowering the maximum after filling the pool is what leaves more mana than the next maximum;
    // the ASSERT_LT below confirms that state before the colour is judged.
    pool.SetMaximumMana(0);
    Frame(2);
    const ManaPanelUI::ManaStats full = mana->GetManaStats();
    ASSERT_LT(full.nextTurnMaxMana, full.nextTurnMana);
    EXPECT_TRUE(next->TextColour() == overflowColour);
    EXPECT_EQ(mana->GetTooltip("{1}"), std::to_string(full.nextTurnMaxMana));
}

TEST_F(TurnHudTest, AManaChangeFloatsItsDifferenceWithItsSign)
{
    StartBattle(14);
    PastMulligan();
    ManaPool& pool = ClientBoard().Player1Hero()->GetManaPool();
    pool.SetMaximumMana(10);
    pool.SetCurrentMana(5);
    // Lets the panel take in 5 as its baseline; otherwise the next difference would be measured
    // from an older value.
    Frame(3);
    pool.SetCurrentMana(7);
    Frame(2);
    std::vector<std::string> floats = Floats();
    // Searches the list instead of comparing it whole, since floats from earlier changes may still
    // be there.
    EXPECT_NE(std::find(floats.begin(), floats.end(), "+2"), floats.end());
    pool.SetCurrentMana(4);
    Frame(2);
    floats = Floats();
    // The difference is taken from the last value shown: 4 - 7 = -3, not 4 - 5 = -1.
    EXPECT_NE(std::find(floats.begin(), floats.end(), "-3"), floats.end());
}

TEST_F(TurnHudTest, TheReconnectNoticeShowsOnlyWhileTheConnectionIsDisconnected)
{
    StartBattle(15);
    struct Step {
        ServerState state;
        // Disconnected comes up twice, so the notice must be able to return after being hidden,
        // and both Closed and Connected must hide it.
        bool shown;
    } steps[] = {{ServerState::Connected, false}, {ServerState::Disconnected, true}, {ServerState::Closed, false},
                 {ServerState::Disconnected, true}, {ServerState::Connected, false}};
    for (const Step& step : steps) {
        line0->state = step.state;
        Frame(2);
        EXPECT_EQ(Shown("ReconnectNotice"), step.shown) << static_cast<int>(step.state);
    }
}

TEST_F(TurnHudTest, TheEndTurnButtonShowsInTheOwnTurnOnlyAndEndsItThroughTheBattleLoop)
{
    StartBattle(16, /*firstPlayer=*/0);
    PastMulligan();
    Frame(2);
    Board& board = ClientBoard();
    ASSERT_EQ(board.GetTurn().CurrentHero(), board.Player1Hero());
    ASSERT_TRUE(Shown("EndTurnPanel/EndTurnButton"));
    // Calls the click handler directly, without a pointer event. The turn then passes over several
    // frames, hence the Settle before the line's count and the current hero are read.
    Find("EndTurnPanel")->Get<EndTurnPanelUI>()->EndTurnClick();
    Settle();
    Frame(2);
    EXPECT_EQ(line0->endTurns, 1);
    EXPECT_EQ(board.GetTurn().CurrentHero(), board.Player2Hero());
    EXPECT_FALSE(Shown("EndTurnPanel/EndTurnButton"));
}

} // namespace
} // namespace qel::test
