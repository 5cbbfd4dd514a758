/*
 * Exercises the loading overlay: the queue of requests keyed by owner, the blocking of input and
 * taps while it is up, and the wrappers that tie it to tasks and operations. The fixture feeds
 * small JSON templates to the engine, and the tests read the overlay back through the static
 * Loading interface. Coroutines run on a dispatcher that is pumped by hand, while a completion
 * held by the test decides when the wrapped work ends. After completing such work a test has to
 * call Update before it checks the outcome.
 */
#include "ui/support/WindowFixture.h"

#include "engine/session/GameSession.h"
#include "foundation/async/AsyncOpResult.h"
#include "foundation/async/Task.h"
#include "ui/facade/UIGameInfo.h"
#include "ui/loading/LoadingPopupUI.h"
#include "ui/loading/TaskUtilities.h"
#include "ui/loading/UIAsyncOpHandler.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

namespace qel::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The window fixture with the game-info object (loading and floating-text templates), an input
// event system and a main-thread dispatcher for tasks.
class LoadingOverlayTest : public ::testing::Test, protected WindowFixture {
protected:
    LoadingOverlayTest()
    {
        assets->Set("prefabs/UI/Loading.json", R"({"name": "Loading",
            "components": [{"type": "LoadingPopupUI", "textObject": "Label"}],
            "children": [{"name": "Label", "components": [{"type": "FakeText"}]}]})");
        assets->Set("prefabs/UI/FloatingText.json", R"({"name": "FloatingText",
            "components": [{"type": "FakeText"}, {"type": "FloatingText"}]})");
        // The info object is filled in by hand in place of a scene file. Its paths leave out the
        // .json ending under which the templates are stored above.
        UIGameInfo& info = engine->CreateObject("GameInfo").Add<UIGameInfo>();
        info.floatingText = {"prefabs/UI/FloatingText"};
        info.loading = {"prefabs/UI/Loading"};
        // (set at wake; the fields are written after Add here)
        Loading::defaultGO = info.loading;
        // Tests read this object's active flag to see whether input is on.
        eventSystem = &engine->CreateObject("EventSystem");
    }

    // The label of the overlay on screen, or none.
    std::optional<std::string> Shown() const
    {
        Loading* current = Loading::Current();
        if (!current)
            return std::nullopt;
        return current->PopupUI()->Text();
    }
    // Starts the task on the dispatcher and pumps it once, so on return the task has run up to its
    // first wait, or to its end. The callback writes into the fixture; a null failure together
    // with finished means a normal end. Reset finished before spawning again, or the old value
    // hides a task that never ends.
    void Spawn(Task<void> task)
    {
        qel::Spawn(Executor(MainThreadExecutor(dispatcher)), std::move(task), [this](std::exception_ptr failure) {
            finished = true;
            this->failure = failure;
        });
        dispatcher.Update();
    }
    // Collects the texts in the order of the scene's roots. A root already marked for destruction
    // can still be in the list, so it is left out.
    std::vector<std::string> FloatingTexts() const
    {
        std::vector<std::string> out;
        for (SceneObject* root : engine->Scenes().ActiveScene().RootObjects())
            if (root->Get<FloatingText>() && !root->IsDestroying())
                out.push_back(root->Get<FakeText>()->Text());
        return out;
    }

    SceneObject* eventSystem = nullptr;
    VantorMainThreadDispatcher dispatcher;
    bool finished = false;
    std::exception_ptr failure;
    // The addresses serve as owner keys; the values are never read.
    int a = 0, b = 0, c = 0; // owners
};

TEST_F(LoadingOverlayTest, TheShownOverlayStaysUntilItsOwnerHidesItThenTheNewestRequestShows)
{
    Loading::Show(&a, "A");
    Loading::Show(&b, "B");
    EXPECT_EQ(Shown(), "A");
    // Withdrawing a waiting request leaves the screen alone. B has to be requested again below,
    // because otherwise nothing would follow A.
    Loading::Hide(&b); // queued behind the shown one
    Loading::Hide(&c); // no request
    EXPECT_EQ(Shown(), "A");
    Loading::Show(&b, "B");
    Loading::Hide(&a);
    EXPECT_EQ(Shown(), "B");
    // The text alone would not prove that the request kept its owner, which is the key a later
    // Hide must match.
    EXPECT_EQ(Loading::Current()->Data().owner, &b);

    // A new request of the shown owner replaces it, but a waiting request takes the screen first.
    Loading::Show(&b, "B1");
    EXPECT_EQ(Shown(), "B1");
    Loading::Show(&c, "C");
    // Replacing B1 while C waits puts B2 at the back of the queue, so C shows first and B2 returns
    // when C is hidden. With an empty queue, as for B1 above, the replacement shows at once.
    Loading::Show(&b, "B2");
    EXPECT_EQ(Shown(), "C");
    Loading::Hide(&c);
    EXPECT_EQ(Shown(), "B2");
    Loading::Show(&a, "A");
    Loading::Show(&b, "B3");
    EXPECT_EQ(Shown(), "A");
    Loading::Hide(&a);
    EXPECT_EQ(Shown(), "B3");

    Loading::HideAll();
    EXPECT_FALSE(Loading::IsActive());
    EXPECT_THAT(Loading::Requests(), IsEmpty());
    // One more frame shows that no dropped request comes back later.
    Frame();
    EXPECT_FALSE(Loading::IsActive());
}

TEST_F(LoadingOverlayTest, DotsFollowTheWholeSecondsOfTheFixedClock)
{
    Loading::Show(&a, "Saving");
    std::vector<std::string> labels;
    // The half second moves the samples to 0.5, 1.5, 2.5, 3.5 and 4.5 seconds, away from the
    // moments at which the label changes. The dots are the whole seconds modulo 4, which gives 0,
    // 1, 2, 3 and again 0.
    Frame(0.5f);
    for (int i = 0; i < 5; ++i) {
        labels.push_back(*Shown());
        Frame(1.0f);
    }
    EXPECT_THAT(labels, ElementsAre("Saving", "Saving.", "Saving..", "Saving...", "Saving"));
}

TEST_F(LoadingOverlayTest, InputStaysOffWhileAnyOverlayIsOnScreen)
{
    Loading::Show(&a, "A");
    EXPECT_FALSE(eventSystem->ActiveSelf());
    Loading::Show(&b, "B");
    // The overlay passes from A to B here. Input must not come back during the change, since B
    // still covers the screen.
    Loading::Hide(&a);
    EXPECT_EQ(Shown(), "B");
    EXPECT_FALSE(eventSystem->ActiveSelf());
    Loading::Hide(&b);
    EXPECT_TRUE(eventSystem->ActiveSelf());

    Loading::Show(&a, "A");
    // HideAll has to restore input just as hiding the last owner does.
    Loading::HideAll();
    EXPECT_TRUE(eventSystem->ActiveSelf());
}

TEST_F(LoadingOverlayTest, WhileShownTheOverlayBlocksEveryWindow)
{
    SimpleWindow& below = Open({-3, 0});
    Loading::Show(&a, "A");
    Frame();
    EXPECT_FALSE(Tapped(InsideOf(below), {-3, 0}));
    // A window opened while the overlay is up must not end up above it, so blocking cannot depend
    // on the order of opening.
    SimpleWindow& opened = Open({3, 0});
    Frame();
    EXPECT_FALSE(Tapped(InsideOf(opened), {3, 0}));
    Loading::Hide(&a);
    Frame();
    EXPECT_TRUE(Tapped(InsideOf(opened), {3, 0}));
}

TEST_F(LoadingOverlayTest, AfterASceneChangeTheOverlayStillBlocksTheNewScene)
{
    Loading::Show(&a, "A");
    Frame();
    // The next scene brings its own tap restrictions and window facade; the overlay stays.
    restrictions->Owner().Destroy();
    facade->Owner().Destroy();
    // Lets the destruction take effect before the replacements are created.
    Frame();
    // The fixture's pointers have to move to the new objects, as the old ones refer to destroyed
    // components.
    restrictions = &engine->CreateObject("NextRestrictions").Add<TapControllerRestrictions>();
    facade = &engine->CreateObject("NextWindowsUI").Add<WindowsUI>();
    // The probe stands for scene content that is not a window, so both kinds of target are checked
    // against the surviving overlay.
    Probe& behind = AddProbe("Behind", {-3, 0});
    Frame();
    // Without this check, a lost overlay would show up below as a puzzling tap failure.
    ASSERT_TRUE(Loading::IsActive());
    EXPECT_FALSE(Tapped(behind, {-3, 0}));
    SimpleWindow& opened = Open({3, 0});
    Frame();
    EXPECT_FALSE(Tapped(InsideOf(opened), {3, 0}));
    Loading::Hide(&a);
    Frame();
    EXPECT_TRUE(Tapped(InsideOf(opened), {3, 0}));
}

TEST_F(LoadingOverlayTest, AGameReloadTakesTheOverlayAndItsRequests)
{
    Loading::Show(&a, "A");
    // B waits behind A, so the reload must drop the queue too; otherwise B would take the screen
    // once A is gone.
    Loading::Show(&b, "B");
    GameSession::Destroy();
    Frame();
    Frame();
    EXPECT_FALSE(Loading::IsActive());
    EXPECT_THAT(Loading::Requests(), IsEmpty());
    EXPECT_TRUE(eventSystem->ActiveSelf());
}

TEST_F(LoadingOverlayTest, WrappersHideTheOverlayWhateverTheTaskDid)
{
    StatsCapture stats;
    // The start callback stores the completion here, which leaves the wrapped task waiting until
    // the test ends it.
    std::optional<Completion<void>> pending;
    auto start = [&](Completion<void> done) { pending.emplace(std::move(done)); };

    Spawn(TaskUtilities::WithLoading(FromCallback<void>(start), "Saving"));
    EXPECT_EQ(Shown(), "Saving");
    pending->SetResult();
    pending.reset();
    // The wrapper continues on the dispatcher's executor, so hiding the overlay and reporting the
    // end are checked after this pump.
    dispatcher.Update();
    EXPECT_TRUE(finished);
    EXPECT_FALSE(failure);
    EXPECT_FALSE(Loading::IsActive());

    // A game error is shown and swallowed.
    finished = false;
    Spawn(TaskUtilities::WithLoadingAndError(FromCallback<void>(start), "Buying"));
    EXPECT_EQ(Shown(), "Buying");
    pending->SetError(GameError("NoMoney"));
    pending.reset();
    dispatcher.Update();
    EXPECT_TRUE(finished);
    EXPECT_FALSE(failure);
    EXPECT_FALSE(Loading::IsActive());
    // The game error leaves two traces, a floating text for the player and a statistics event,
    // while the awaiting side sees a normal end.
    EXPECT_THAT(FloatingTexts(), ElementsAre("Error (NoMoney)"));
    EXPECT_THAT(stats.events, ElementsAre("GameError:NoMoney"));

    // Any other failure reaches the awaiting caller after the overlay is gone.
    finished = false;
    Spawn(TaskUtilities::WithLoadingAndError(FromCallback<void>(start), "Buying"));
    pending->SetException(std::make_exception_ptr(std::runtime_error("socket")));
    pending.reset();
    dispatcher.Update();
    EXPECT_TRUE(finished);
    EXPECT_TRUE(failure);
    EXPECT_FALSE(Loading::IsActive());

    // Without overlay, only the error is shown.
    finished = false;
    Spawn(TaskUtilities::WithError(FromCallback<void>(start)));
    EXPECT_FALSE(Loading::IsActive());
    pending->SetError(GameError("Later"));
    pending.reset();
    dispatcher.Update();
    EXPECT_TRUE(finished);
    EXPECT_FALSE(failure);
    // The list holds the two game errors and nothing for the runtime error in between, so that
    // failure is not counted as a game error.
    EXPECT_THAT(stats.events, ElementsAre("GameError:NoMoney", "GameError:Later"));
}

TEST_F(LoadingOverlayTest, AWrapperEndedBeforeItsTaskCompletedTakesItsOverlay)
{
    std::optional<Completion<void>> pending;
    auto start = [&](Completion<void> done) { pending.emplace(std::move(done)); };
    {
        // An executor that goes away with the wrapper still waiting: its frame is destroyed
        // unresumed.
        boost::asio::io_context context;
        boost::asio::co_spawn(context, TaskUtilities::WithLoadingAndError(FromCallback<void>(start), "Saving"),
                              boost::asio::detached);
        context.poll();
        EXPECT_EQ(Shown(), "Saving");
        // The result arrives, but the context is not polled again, so the wrapper never resumes.
        // Leaving the scope destroys the context and the waiting coroutine frame with it. Hiding
        // must therefore happen through the destruction of the frame's locals and not in code
        // after the wait.
        pending->SetResult();
        pending.reset();
    }
    EXPECT_FALSE(Loading::IsActive());
    EXPECT_THAT(Loading::Requests(), IsEmpty());
}

TEST_F(LoadingOverlayTest, AnEmptyTaskYieldsTheDefaultValueAndShowsNothing)
{
    std::optional<int> got;
    // The coroutine reaches its captures through the lambda object, so the lambda is a named
    // variable that outlives the task.
    auto outer = [&]() -> Task<void> {
        got = co_await TaskUtilities::WithLoading(Task<int>(), "Nothing");
    };
    Spawn(outer());
    // An optional without a value does not equal 0, so this also proves that the wait finished and
    // assigned int's default.
    EXPECT_EQ(got, 0);
    EXPECT_FALSE(Loading::IsActive());
}

TEST_F(LoadingOverlayTest, AnOperationResultShowsTheOverlayUntilItCompletes)
{
    StatsCapture stats;
    int successes = 0;
    auto done = std::make_shared<AsyncOpResult>();
    done->CompleteOk(5);
    // The result is already complete, so the callback runs inside this call and no overlay
    // remains.
    UIAsyncOpHandler::HandleUIAsyncOp(done, [&](AsyncOpResult& r) { successes += *r.DataAs<int>(); });
    EXPECT_EQ(successes, 5);
    EXPECT_FALSE(Loading::IsActive());

    auto failing = std::make_shared<AsyncOpResult>();
    UIAsyncOpHandler::HandleUIAsyncOp(failing, [&](AsyncOpResult&) { ++successes; });
    EXPECT_EQ(Shown(), "Processing");
    failing->CompleteFail(GameError("Sold"));
    EXPECT_FALSE(Loading::IsActive());
    // The count is still 5, as a failed operation must not reach the success callback.
    EXPECT_EQ(successes, 5);
    EXPECT_THAT(stats.events, ElementsAre("GameError:Sold"));

    // A null operation with an empty callback is accepted and shows nothing.
    UIAsyncOpHandler::HandleUIAsyncOp(nullptr, nullptr);
    EXPECT_FALSE(Loading::IsActive());

    // An operation dropped by everyone before it completed takes its overlay with it.
    auto dropped = std::make_shared<AsyncOpResult>();
    UIAsyncOpHandler::HandleUIAsyncOp(dropped, [&](AsyncOpResult&) { ++successes; });
    EXPECT_EQ(Shown(), "Processing");
    // This is the last reference, so the handler must not keep the operation alive itself. If it
    // did, the overlay would stay up with nobody left to complete the work.
    dropped.reset();
    EXPECT_FALSE(Loading::IsActive());
    EXPECT_THAT(Loading::Requests(), IsEmpty());
    EXPECT_TRUE(eventSystem->ActiveSelf());
    EXPECT_EQ(successes, 5);
}

} // namespace
} // namespace qel::test
