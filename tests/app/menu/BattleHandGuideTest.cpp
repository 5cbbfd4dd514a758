/*
 * Checks when the guide hand of the battle menu may show and when it really appears. The fixture
 * wires a guide to a hand object, a fake tutorial, a loading overlay and a flow controller that
 * starts in the main menu. One test asks CanShow directly while changing one condition at a time;
 * the other runs frames and watches the hand object.
 */
#include "app/flow/GameController.h"
#include "app/menu/arena/BattleHandGuide.h"
#include "app/state/ITutorialControl.h"
#include "net/holder/Player.h"
#include "rules/board/PlayerData.h"
#include "ui/facade/UIGameInfo.h"
#include "ui/loading/Loading.h"

#include "ui/support/WindowFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace qel {
namespace {

class Tutorial final : public ITutorialControl {
public:
    bool IsRunning() const override { return running; }
    void Skip() override {}
    void Restart() override {}
    bool running = false;
};

class BattleHandGuideTest : public test::WindowFixture, public ::testing::Test {
protected:
    BattleHandGuideTest()
    {
        assets->Set("prefabs/UI/Loading.json", R"({"name": "Loading",
            "components": [{"type": "LoadingPopupUI", "textObject": "Label"}],
            "children": [{"name": "Label", "components": [{"type": "FakeText"}]}]})");
        UIGameInfo& info = engine->CreateObject("GameInfo").Add<UIGameInfo>();
        info.loading = {"prefabs/UI/Loading"};
        Loading::defaultGO = info.loading;
        GameContext::Instance().Add<ITutorialControl>(tutorial);
        GameController::Services services;
        // Does nothing, so entering the main menu loads no player state.
        services.loadPlayerState = [] {};
        flow = std::make_unique<GameController>(std::move(services));
        flow->ShowMainMenu();
        SceneObject& object = engine->CreateObject("Guide");
        hand = &engine->CreateObject("Hand", &object.GetTransform());
        guide = &object.Add<BattleHandGuide>();
        guide->firstGame = 1;
        guide->lastGame = 3;
        guide->hand = Ref<SceneObject>(hand); // the default timeout: 1 s
    }
    // The player data is shared by all tests in the process, so the count is put back to zero.
    ~BattleHandGuideTest() override { Player::MyData().SetGamesCount(0); }

    std::shared_ptr<Tutorial> tutorial = std::make_shared<Tutorial>();
    std::unique_ptr<GameController> flow;
    BattleHandGuide* guide = nullptr;
    SceneObject* hand = nullptr;
};

TEST_F(BattleHandGuideTest, TheHandShowsOnlyInItsGamesInTheIdleMenu)
{
    // Both ends of the range 1 to 3 count as inside; 0 and 4 are the nearest values outside.
    for (const auto& [games, shown] : {std::pair{0, false}, {1, true}, {3, true}, {4, false}}) {
        Player::MyData().SetGamesCount(games);
        EXPECT_EQ(guide->CanShow(), shown) << games << " games";
    }
    Player::MyData().SetGamesCount(2);
    tutorial->running = true;
    EXPECT_FALSE(guide->CanShow()) << "never during the tutorial";
    tutorial->running = false;
    Loading::Show(this, "Loading");
    EXPECT_FALSE(guide->CanShow()) << "never under the overlay";
    // Each condition is undone before the next is tried, so every refusal has a single cause.
    Loading::Hide(this);
    flow->FindingMatch();
    EXPECT_FALSE(guide->CanShow()) << "only in the main menu";
    flow->SetDefaultState();
    EXPECT_TRUE(guide->CanShow());
}

TEST_F(BattleHandGuideTest, TheHandAppearsAfterItsTimeoutAndGoesWhenTheMenuIsLeft)
{
    Player::MyData().SetGamesCount(1);
    Frame(0.5f);
    EXPECT_FALSE(hand->ActiveSelf()) << "the timeout has not run out";
    // 0.5 s and 0.6 s add up to 1.1 s, just past the 1 s timeout.
    Frame(0.6f);
    EXPECT_TRUE(hand->ActiveSelf());
    flow->FindingMatch();
    // The hand is hidden by the guide's next frame, so one short frame is run before the check.
    Frame(0.05f);
    EXPECT_FALSE(hand->ActiveSelf());
}

} // namespace
} // namespace qel
