/*
 * Pins down what one dispatcher frame does: Update first drains queued actions and then runs the
 * per-frame callbacks. Invoke may be called from any thread, while the actions run on the thread
 * that calls Update. The tests record the order of execution in local vectors, including posts
 * made during a drain, callbacks that edit the list being walked, and exceptions that cut a frame
 * short. The last tests cover the static registration and pause state.
 */
#include "foundation/async/VantorMainThreadDispatcher.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace qel {
namespace {

TEST(VantorMainThreadDispatcherTest, WorkerPostsRunOnTheMainThreadAtTheNextFrameInOrder)
{
    VantorMainThreadDispatcher dispatcher;
    std::vector<int> ran;
    std::vector<std::thread::id> threads;
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i) {
            // The index is captured by value because the action runs after the loop has ended.
            dispatcher.Invoke([&, i] {
                ran.push_back(i);
                threads.push_back(std::this_thread::get_id());
            });
        }
    });
    worker.join();
    EXPECT_TRUE(ran.empty()) << "nothing runs before the frame";
    dispatcher.Update();
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
    for (const auto& id : threads) {
        EXPECT_EQ(id, std::this_thread::get_id());
    }
    dispatcher.Update();
    EXPECT_EQ(ran.size(), 3u) << "each action runs once";
}

TEST(VantorMainThreadDispatcherTest, ActionPostedByAnActionRunsInTheSameDrainAfterQueuedOnes)
{
    VantorMainThreadDispatcher dispatcher;
    std::vector<std::string> ran;
    dispatcher.Invoke([&] {
        ran.push_back("a");
        // Posted by a running action on the draining thread, so it joins the end of the current
        // queue: after "b", but ahead of the per-frame callbacks.
        dispatcher.Invoke([&] { ran.push_back("child"); });
    });
    dispatcher.Invoke([&] { ran.push_back("b"); });
    dispatcher.CallOnUpdate([&] { ran.push_back("update"); });
    dispatcher.Update();
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "child", "update"}));
}

TEST(VantorMainThreadDispatcherTest, PostingFromAnotherThreadDuringTheDrainRunsNextFrameWithoutWaiting)
{
    VantorMainThreadDispatcher dispatcher;
    std::vector<std::string> ran;
    dispatcher.Invoke([&] {
        ran.push_back("a");
        // A poster on another thread must not wait for this running action.
        std::thread poster([&] { dispatcher.Invoke([&] { ran.push_back("from worker"); }); });
        // Waiting here would deadlock if Invoke needed something that the drain holds while an
        // action runs.
        poster.join();
    });
    dispatcher.Update();
    // Unlike a post made by the action itself, one from another thread is left for the next frame.
    EXPECT_EQ(ran, std::vector<std::string>{"a"});
    dispatcher.Update();
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "from worker"}));
}

TEST(VantorMainThreadDispatcherTest, PerFrameCallbacksRegisteredTwiceRunTwiceAndRemoveOneAtATime)
{
    VantorMainThreadDispatcher dispatcher;
    int calls = 0;
    // Each registration has its own token, even for equivalent callbacks.
    const auto first = dispatcher.CallOnUpdate([&] { ++calls; });
    dispatcher.CallOnUpdate([&] { ++calls; });
    dispatcher.Update();
    EXPECT_EQ(calls, 2);
    dispatcher.RemoveFromUpdate(first);
    // A repeated or unknown token is ignored, so only one callback is gone and the total goes from
    // 2 to 3.
    dispatcher.RemoveFromUpdate(first);
    dispatcher.RemoveFromUpdate(12345);
    dispatcher.Update();
    EXPECT_EQ(calls, 3);
}

TEST(VantorMainThreadDispatcherTest, CallbacksChangingTheListDuringThePass)
{
    VantorMainThreadDispatcher dispatcher;
    std::vector<std::string> ran;
    // Declared before the registration because the callback reads it by reference when it runs, by
    // which time the token has been assigned.
    VantorMainThreadDispatcher::UpdateToken self = 0;
    self = dispatcher.CallOnUpdate([&] {
        ran.push_back("remover");
        dispatcher.RemoveFromUpdate(self);
    });
    dispatcher.CallOnUpdate([&] { ran.push_back("skipped"); });
    dispatcher.CallOnUpdate([&] {
        ran.push_back("adder");
        dispatcher.CallOnUpdate([&] { ran.push_back("added"); });
    });
    // The slots start as remover, skipped, adder. Once slot 0 removes itself, "skipped" moves to
    // slot 0 while the pass goes on to slot 1, now the adder. The callback it appends is reached
    // in the same pass.
    dispatcher.Update();
    // Removing an earlier entry moves the next one into the visited slot, so it is skipped once.
    EXPECT_EQ(ran, (std::vector<std::string>{"remover", "adder", "added"}));
}

TEST(VantorMainThreadDispatcherTest, FailingActionKeepsTheRestQueuedAndSkipsCallbacks)
{
    VantorMainThreadDispatcher dispatcher;
    std::vector<std::string> ran;
    dispatcher.Invoke([&] { ran.push_back("ok"); });
    dispatcher.Invoke([] { throw std::runtime_error("bad action"); });
    dispatcher.Invoke([&] { ran.push_back("after"); });
    dispatcher.CallOnUpdate([&] { ran.push_back("update"); });
    // The failing action is taken off the queue before its exception leaves Update, so the next
    // frame does not throw again. It continues with "after", then the later post, then the
    // callback skipped this time.
    EXPECT_THROW(dispatcher.Update(), std::runtime_error);
    EXPECT_EQ(ran, std::vector<std::string>{"ok"});
    dispatcher.Invoke([&] { ran.push_back("later post"); });
    dispatcher.Update();
    EXPECT_EQ(ran, (std::vector<std::string>{"ok", "after", "later post", "update"}));
}

TEST(VantorMainThreadDispatcherTest, FailingCallbackSkipsTheCallbacksAfterIt)
{
    VantorMainThreadDispatcher dispatcher;
    int after = 0;
    dispatcher.CallOnUpdate([] { throw std::runtime_error("bad callback"); });
    dispatcher.CallOnUpdate([&] { ++after; });
    // Callbacks run in registration order, so the exception from the first one ends the pass
    // before the counter is touched.
    EXPECT_THROW(dispatcher.Update(), std::runtime_error);
    EXPECT_EQ(after, 0);
}

TEST(VantorMainThreadDispatcherTest, RegistrationBelongsToTheFirstLiveDispatcher)
{
    try {
        // Needs a moment with no live dispatcher. The other tests keep theirs as locals, so none
        // outlives its test.
        VantorMainThreadDispatcher::Instance();
        FAIL() << "no dispatcher is registered yet";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(),
                     "VantorMainThreadDispatcher instance not set (requires VantorMainThreadDispatcher behaviour in this scene)");
    }
    // The static removal must do nothing when no dispatcher exists, whereas Instance throws.
    VantorMainThreadDispatcher::SafeRemoveFromUpdate(1);

    VantorMainThreadDispatcher first;
    EXPECT_EQ(&VantorMainThreadDispatcher::Instance(), &first);
    {
        // A second dispatcher neither takes over the registration when constructed nor clears it
        // when destroyed at the end of this block.
        VantorMainThreadDispatcher second;
        EXPECT_EQ(&VantorMainThreadDispatcher::Instance(), &first);
    }
    EXPECT_EQ(&VantorMainThreadDispatcher::Instance(), &first);
    int calls = 0;
    const auto token = first.CallOnUpdate([&] { ++calls; });
    VantorMainThreadDispatcher::SafeRemoveFromUpdate(token);
    first.Update();
    EXPECT_EQ(calls, 0);
}

TEST(VantorMainThreadDispatcherTest, PauseStateIsPublished)
{
    VantorMainThreadDispatcher dispatcher;
    EXPECT_FALSE(VantorMainThreadDispatcher::IsApplicationPaused());
    dispatcher.OnApplicationPause(true);
    EXPECT_TRUE(VantorMainThreadDispatcher::IsApplicationPaused());
    // The state is read without an instance, so the test puts it back to false before ending.
    dispatcher.OnApplicationPause(false);
    EXPECT_FALSE(VantorMainThreadDispatcher::IsApplicationPaused());
}

} // namespace
} // namespace qel
