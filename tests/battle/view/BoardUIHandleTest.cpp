/*
 * Checks the shared handle to the current board view: actions wait for a view, run once in order
 * when it is written, and are dropped when null is written instead. A view that has been destroyed
 * must read as no view.
 */
#include "ui/support/UiTestSupport.h"

#include "battle/view/IBoardUI.h"
#include "rules/actions/IAction.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace qel::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A board view that does nothing but exist.
class StubBoardUI final : public Component, public UI::IBoardUI {
public:
    Board* AttachedBoard() const override { return nullptr; }
    InputVector3 ScreenToWorldPoint(const InputVector3& p) const override { return p; }
    int ScreenWidth() const override { return 1080; }
    std::optional<InputVector3> WorldPositionOf(const GameEntity&) const override { return std::nullopt; }
    void AttachBoard(Board*) override {}
    void ShowMessagePopup(const std::string&) override {}
    void AddCallOnUpdate(std::function<void()>) override {}
    void RefreshAll() override {}
    void Dispose() override {}
    UI::UnitPlacement CalcUnitPosition(GameEntityUI&, std::int32_t, std::int32_t) override { return {}; }
    HandUI* GetHand(CardSide) override { return nullptr; }
    Widget* GetHero(CardSide) override { return nullptr; }
    const std::vector<std::unique_ptr<IAction>>& PendingActions() const override { return _pending; }
    void AddPendingAction(std::unique_ptr<IAction> a) override { _pending.push_back(std::move(a)); }
    BoardUIConfig& Config() override { throw std::logic_error("no config"); }
    EntityViewMap<GameEntityUI>& EntityViews() override { return _views; }

private:
    std::vector<std::unique_ptr<IAction>> _pending;
    EntityViewMap<GameEntityUI> _views;
};

class BoardUIHandleTest : public ::testing::Test, protected UiFixture {
protected:
    // The handle outlives a single test, so it is emptied here, while the fixture's engine and its
    // view still exist. This also drops actions still waiting, which refer to local variables of
    // the finished test.
    ~BoardUIHandleTest() override { UI::SetBoardUI(nullptr); }
};

TEST_F(BoardUIHandleTest, WaitingActionsRunInOrderOnceWhenAViewIsWritten)
{
    std::vector<std::string> ran;
    UI::CallOnBoardUIReady([&] { ran.push_back("a"); });
    UI::CallOnBoardUIReady([&] { ran.push_back("b"); });
    EXPECT_THAT(ran, IsEmpty());

    StubBoardUI& view = engine->CreateObject("Board").Add<StubBoardUI>();
    UI::SetBoardUI(&view);
    EXPECT_THAT(ran, ElementsAre("a", "b"));
    EXPECT_EQ(UI::BoardUI(), &view);
    // The accessor outside the UI namespace must return the same view.
    EXPECT_EQ(::qel::IBoardUI::Current(), &view);

    // Writing the same view again must not run "a" and "b" a second time; with a view present, a
    // new action runs at once.
    UI::SetBoardUI(&view);
    UI::CallOnBoardUIReady([&] { ran.push_back("now"); });
    EXPECT_THAT(ran, ElementsAre("a", "b", "now"));
}

TEST_F(BoardUIHandleTest, WritingNoViewDropsTheWaitingActionsAndADestroyedViewCountsAsNone)
{
    int runs = 0;
    UI::CallOnBoardUIReady([&] { ++runs; });
    // Writing null counts as an answer to the waiting action, so the view written next finds
    // nothing to run.
    UI::SetBoardUI(nullptr);
    StubBoardUI& view = engine->CreateObject("Board").Add<StubBoardUI>();
    UI::SetBoardUI(&view);
    EXPECT_EQ(runs, 0);

    view.Owner().Destroy();
    // The frame lets the destruction take effect before the handle is read.
    Frame();
    EXPECT_EQ(UI::BoardUI(), nullptr);
    // With the view gone, this action has to wait like one given before any view existed.
    UI::CallOnBoardUIReady([&] { ++runs; });
    EXPECT_EQ(runs, 0);
}

} // namespace
} // namespace qel::test
