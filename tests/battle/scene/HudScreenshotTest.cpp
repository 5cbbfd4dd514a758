#include "battle/scene/HudTestSupport.h"

#include "battle/complete/BattleCompleteUI.h"
#include "rules/board/Turn.h"

#include <gtest/gtest.h>

namespace qel::test {
namespace {

// The HUD as a player sees it, written to <build>/screenshots/battle/ for a person to look at.
class HudScreenshotTest : public HudFixture {
protected:
    void PastMulligan()
    {
        line0->Mulligan(*ClientBoard().Player1Hero(), nullptr, nullptr);
        line1->Mulligan(*authority->GetBoard().Player2Hero(), nullptr, nullptr);
        Settle();
    }
};

TEST_F(HudScreenshotTest, MulliganAndMidBattle)
{
    StartBattle(21);
    Frame(3, true);
    EXPECT_TRUE(Shoot("hud_mulligan_1080x1920"));
    PastMulligan();
    // A few turns of both sides, so the history and the mana have something to show.
    for (int turn = 0; turn < 4; ++turn) {
        const int seat = ClientBoard().GetTurn().CurrentHero() == ClientBoard().Player1Hero() ? 0 : 1;
        authority->EndTurn(seat, ClientBoard().GetTurn().TurnNumber());
        Settle();
    }
    Frame(3, true);
    EXPECT_TRUE(Shoot("hud_mid_battle_1080x1920"));
}

} // namespace
} // namespace qel::test
