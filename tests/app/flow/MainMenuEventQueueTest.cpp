/*
 * Checks how events wait in the main game event queue until the menu can take them, how a delayed
 * window uses that wait, and how a persistent controller guards its single instance. The fixture
 * puts the flow in the main menu, makes a fake shell the current one and adds a queue to the
 * engine; a Frame() then lets the queue pass over its events. Tests change the flow, the shell or
 * the open windows between frames and read back try counts, captured log lines and the shell's
 * counters.
 */
#include "app/flow/GameController.h"
#include "app/flow/MainGameEventQueueController.h"
#include "app/flow/PersistentController.h"
#include "app/flow/ShowWindowDelayed.h"
#include "foundation/core/EngineLog.h"
#include "ui/restrictions/UIAnimation.h"

#include "ui/support/WindowFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace qel {
namespace {

// Counts its tries; marks itself processed at the try given.
class CountingEvent final : public MainGameEventQueueController::Event {
public:
    // Tries count from 1, since TryProcess raises the counter before it compares. With the default
    // 0 the event never marks itself processed and is tried for as long as it stays queued.
    explicit CountingEvent(int doneAtTry = 0, std::function<void()> onTry = {}) : _doneAt(doneAtTry), _onTry(std::move(onTry)) {}
    void TryProcess() override
    {
        ++tries;
        // Runs while this event is still unprocessed, so a callback that calls AddEvent changes
        // the queue in the middle of its pass.
        if (_onTry)
            _onTry();
        if (tries == _doneAt)
            MarkProcessed();
    }
    int tries = 0;

private:
    int _doneAt;
    std::function<void()> _onTry;
};

class FakeShell final : public IMenuShell {
public:
    FakeShell() { SetCurrent(this); }
    MenuMode Mode() const override { return mode; }
    bool InTransition() const override { return inTransition; }
    std::function<void()> GetGoBackToCurrentScreenAction() override
    {
        // The mode is copied when the action is asked for, not when it runs: taken in Main and run
        // after a switch to Shop, it leads back to Main.
        const MenuMode back = mode;
        return [this, back] {
            mode = back;
            ++goBacks;
        };
    }
    void SetMode(MenuMode value) override { mode = value; }
    void SetMode(MenuMode value, SceneObject*) override { mode = value; }
    SceneObject* Screen() const override { return nullptr; }
    MenuMode mode = MenuMode::Main;
    bool inTransition = false;
    int goBacks = 0;
};

class MainMenuEventQueueTest : public test::WindowFixture, public ::testing::Test {
protected:
    MainMenuEventQueueTest()
    {
        Use<UIAnimation>("UIAnimation");
        assets->Set("prefabs/OpenAnimation.json", R"({"name": "OpenAnimation", "components": [{"type": "UIAnimation", "duration": 0.2}]})");
        // Subscribed before the flow and the queue exist, so lines logged while they are built are
        // kept too. Each view is copied into a string, as it need not outlive the call.
        logToken = EngineLog::LogMessageReceivedThreaded().Subscribe(
            [this](std::string_view message, std::string_view, EngineLog::LogType) { log.emplace_back(message); });
        GameController::Services services;
        services.loadPlayerState = [] {};
        flow = std::make_unique<GameController>(std::move(services));
        flow->ShowMainMenu(); // no scenes here: the menu is there at once
        queue = &engine->CreateObject("Queue").Add<MainGameEventQueueController>();
    }
    ~MainMenuEventQueueTest() override
    {
        // The handler captures this and writes to log, so it has to go before the members are
        // destroyed.
        EngineLog::LogMessageReceivedThreaded().Unsubscribe(logToken);
    }
    bool Logged(const std::string& text) const { return std::find(log.begin(), log.end(), text) != log.end(); }

    FakeShell shell;
    std::unique_ptr<GameController> flow;
    MainGameEventQueueController* queue = nullptr;
    std::vector<std::string> log;
    EventToken logToken = 0;
};

TEST_F(MainMenuEventQueueTest, EveryWaitingEventIsTriedInEveryMenuFrameAndInNoOtherState)
{
    auto first = std::make_shared<CountingEvent>(2);
    auto second = std::make_shared<CountingEvent>();
    auto late = std::make_shared<CountingEvent>();
    queue->AddEvent(first);
    queue->AddEvent(second);
    // The repeat is logged and dropped, which is why the count below is 2 and not 3.
    queue->AddEvent(first);
    EXPECT_TRUE(Logged("Main game event queue: adding same event twice"));
    EXPECT_EQ(queue->Count(), 2u);
    EXPECT_EQ(queue->FindEvent([&](const auto& e) { return &e == second.get(); }), second);

    flow->FindingMatch();
    Frame();
    EXPECT_EQ(first->tries + second->tries, 0) << "held back outside the main menu";

    flow->SetDefaultState();
    Frame();
    EXPECT_EQ(first->tries, 1);
    EXPECT_EQ(second->tries, 1) << "not only the first";
    Frame(); // the first is done at its second try
    EXPECT_TRUE(first->IsProcessed());
    EXPECT_EQ(queue->Count(), 2u) << "it leaves on the next pass";

    // One added during a pass waits for the next frame.
    auto adder = std::make_shared<CountingEvent>(1, [&] { queue->AddEvent(late); });
    queue->AddEvent(adder);
    Frame();
    EXPECT_EQ(late->tries, 0);
    EXPECT_EQ(queue->FindEvent([&](const auto& e) { return &e == first.get(); }), nullptr);
    Frame();
    EXPECT_EQ(late->tries, 1);
    // One try for each menu frame so far: after SetDefaultState, at the first event's second try,
    // with the adder, and with the late event, 1 + 1 + 1 + 1 = 4. The FindingMatch frame added
    // none.
    EXPECT_EQ(second->tries, 4);

    queue->RemoveEvent(*second);
    Frame();
    EXPECT_EQ(second->tries, 4);
}

TEST_F(MainMenuEventQueueTest, ASecondLiveQueueIsABrokenScene)
{
    engine->CreateObject("Another queue").Add<MainGameEventQueueController>();
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& line) {
        return line.find("MainGameEventQueueController is already instantiated") != std::string::npos;
    }));
    EXPECT_EQ(MainGameEventQueueController::Current(), queue);
}

TEST_F(MainMenuEventQueueTest, ADelayedWindowWaitsForAnIdleMenuAndOpensInItsFirstIdleFrame)
{
    struct Blocker {
        const char* name;
        std::function<void()> block;
        std::function<void()> release;
    };
    // Set by one row's block and read by its release, so it lives outside the table and both
    // lambdas capture it by reference.
    SimpleWindow* other = nullptr;
    // Each row breaks one condition of an idle menu and its release restores it, so the next row
    // starts from idle again.
    const std::vector<Blocker> blockers = {
        {"no shell", [&] { IMenuShell::SetCurrent(nullptr); }, [&] { IMenuShell::SetCurrent(&shell); }},
        {"no screen", [&] { shell.mode = MenuMode::None; }, [&] { shell.mode = MenuMode::Main; }},
        {"sliding", [&] { shell.inTransition = true; }, [&] { shell.inTransition = false; }},
        {"a window open", [&] { other = &Open({0, 0}); }, [&] { WindowsUI::Hide(*other); }},
        {"searching", [&] { flow->FindingMatch(); }, [&] { flow->SetDefaultState(); }},
    };
    for (const auto& blocker : blockers) {
        SCOPED_TRACE(blocker.name);
        bool completed = false;
        auto show = std::make_shared<ShowWindowDelayed>(AssetPath{"prefabs/SimpleWindow"}, std::any(7), std::nullopt,
                                                        std::nullopt, [&] { completed = true; });
        blocker.block();
        queue->AddEvent(show);
        // Two frames show that the event keeps declining while blocked, not that it is merely one
        // frame late.
        Frame();
        Frame();
        EXPECT_FALSE(show->IsProcessed());
        EXPECT_EQ(show->Window(), nullptr);
        blocker.release();
        Frame();
        EXPECT_TRUE(show->IsProcessed());
        EXPECT_TRUE(completed);
        ASSERT_NE(show->Window(), nullptr);
        EXPECT_TRUE(WindowsUI::HasOpenWindows());
        // A window left open would itself block the next row; the frame after it lets the
        // processed event leave the queue.
        WindowsUI::HideAll();
        Frame();
    }
}

TEST_F(MainMenuEventQueueTest, AWindowShownInAnotherModeGoesBackWhenItCloses)
{
    auto show = std::make_shared<ShowWindowDelayed>(AssetPath{"prefabs/SimpleWindow"}, std::any(), MenuMode::Shop);
    queue->AddEvent(show);
    Frame();
    ASSERT_NE(show->Window(), nullptr);
    EXPECT_EQ(shell.mode, MenuMode::Shop);
    Frame(); // the event leaves the queue; the way back stays with the window
    EXPECT_EQ(queue->Count(), 0u);
    WindowsUI::Hide(*show->Window());
    EXPECT_EQ(shell.goBacks, 1);
    EXPECT_EQ(shell.mode, MenuMode::Main);
    // A second, unrelated window closes after the first, to show that the way back was used up.
    auto& later = Open({0, 0});
    WindowsUI::Hide(later);
    EXPECT_EQ(shell.goBacks, 1) << "only the first close counts";
}

TEST_F(MainMenuEventQueueTest, WithAnOpenAnimationTheWindowOpensWhenTheAnimationEnds)
{
    bool windowAtCompletion = true;
    // Declared ahead of its construction because the completion lambda refers to it. The lambda
    // first runs in Frame(), after the assignment. The flag starts as true, so finding it false
    // also proves that completion ran.
    std::shared_ptr<ShowWindowDelayed> show;
    show = std::make_shared<ShowWindowDelayed>(AssetPath{"prefabs/SimpleWindow"}, std::any(), std::nullopt,
                                               AssetPath{"prefabs/OpenAnimation"},
                                               [&] { windowAtCompletion = show->Window() != nullptr; });
    queue->AddEvent(show);
    Frame();
    EXPECT_TRUE(show->IsProcessed());
    EXPECT_FALSE(windowAtCompletion) << "completion runs as the animation starts";
    EXPECT_EQ(show->Window(), nullptr);
    for (int i = 0; i < 10 && !show->Window(); ++i)
        Frame();
    EXPECT_NE(show->Window(), nullptr);
}

class CountingController final : public PersistentController<CountingController> {
public:
    static inline int inits = 0;

protected:
    void Init() override { ++inits; }
};

TEST_F(MainMenuEventQueueTest, APersistentControllerKeepsItsFirstInstanceForTheRun)
{
    // The counter is static and outlives a test, so it is set back before use.
    CountingController::inits = 0;
    CountingController& first = engine->CreateObject("First").Add<CountingController>();
    SceneObject& copy = engine->CreateObject("Copy");
    // A Ref turns false once its object is destroyed, where a plain reference would dangle.
    const Ref<SceneObject> copyRef(copy);
    copy.Add<CountingController>();
    Frame();
    EXPECT_EQ(CountingController::Current(), &first);
    EXPECT_EQ(CountingController::inits, 1);
    EXPECT_FALSE(copyRef) << "the copy removed its own object";
    first.Owner().Destroy();
    Frame();
    EXPECT_EQ(CountingController::Current(), nullptr);
}

} // namespace
} // namespace qel
