#include "rules/actions/ActionsQueue.h"
#include "rules/actions/BaseAction.h"
#include "rules/board/BoardEvents.h"
#include "rules/actions/IActionPool.h"
#include "rules/presentation/IPlayRequest.h"
#include "rules/presentation/ITableAnimation.h"

#include "foundation/core/GameErrors.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qel {
namespace {

using Log = std::vector<std::string>;

// Writes a log entry from each hook, so a test can compare the whole life of an action with a list
// of strings. The log is held by reference and must outlive the action.
class ProbeAction final : public BaseAction {
public:
    ProbeAction(Log& log, std::string name, std::shared_ptr<ITableAnimation> animation = nullptr,
                std::shared_ptr<IPlayRequest> request = nullptr)
        : _log(log), _name(std::move(name))
    {
        Init(nullptr, nullptr, std::move(animation), std::move(request));
    }

    // Left alone it is a null error, which lets the action go ahead; set to a real one it stops
    // the action before Apply.
    GameError refusal;
    // An empty value counts as success, while an error stored here makes the action fail after it
    // has applied.
    std::any applyResult;
    // Runs in the middle of the queue's own step, which lets tests add to, clear or update the
    // queue from inside it.
    std::function<void()> onApply;

protected:
    GameError CanPerform() override { return refusal; }
    void OnStart() override { _log.push_back(_name + ":start"); }
    void OnFail(const GameError& error) override { _log.push_back(_name + ":fail " + error.Code()); }
    void OnComplete() override { _log.push_back(_name + ":complete"); }
    std::any Apply() override
    {
        _log.push_back(_name + ":apply");
        if (onApply)
            onApply();
        return applyResult;
    }

private:
    Log& _log;
    std::string _name;
};

// The names of the probes that applied, in the order they did.
Log AppliedNames(const Log& log)
{
    static constexpr std::string_view suffix = ":apply";
    Log applies;
    for (const std::string& entry : log)
        if (entry.ends_with(suffix))
            applies.push_back(entry.substr(0, entry.size() - suffix.size()));
    return applies;
}

// Reports at the first Update that nothing is playing any more. An action with this animation
// therefore stops at Applied and needs one more step than an action without one.
struct StillAnimation final : ITableAnimation {
    void Apply(const GameEntity*, std::span<const GameEntity* const>, const std::any&) override {}
    bool Update() override { return false; }
};

// Keeps the callback instead of answering, so a test chooses when the answer comes and what it
// holds. The counter shows whether a request was sent more than once.
struct HeldRequest final : IPlayRequest {
    void PerformPlayRequest(GameEntity*, const std::vector<GameEntity*>&, std::function<void(std::any)> done) override
    {
        ++sent;
        answer = std::move(done);
    }
    int sent = 0;
    std::function<void(std::any)> answer;
};

// Takes ownership and requires that an action has been reset to None before it comes back.
// Returned actions stay alive here, so their addresses are not used again and can be compared.
struct CountingPool final : IActionPool {
    void ReturnAction(std::unique_ptr<IAction> action) override
    {
        EXPECT_EQ(action->GetState(), ActionState::None);
        returned.push_back(std::move(action));
    }
    std::vector<std::unique_ptr<IAction>> returned;
};

TEST(BaseActionTest, StatesWithTheRunnerThatPlaysNothing)
{
    Log log;
    ProbeAction plain(log, "a");
    EXPECT_EQ(plain.GetState(), ActionState::NotStarted);
    plain.Start();
    EXPECT_EQ(plain.GetState(), ActionState::Finishing);  // no animation: finishing inside Start
    plain.Update();
    EXPECT_EQ(plain.GetState(), ActionState::Completed);
    EXPECT_EQ(log, (Log{"a:start", "a:apply", "a:complete"}));

    ProbeAction animated(log, "b", std::make_shared<StillAnimation>());
    // Three steps instead of two: Start ends at Applied, the first Update finds the animation
    // over, and the second completes.
    animated.Start();
    EXPECT_EQ(animated.GetState(), ActionState::Applied);
    animated.Update();
    EXPECT_EQ(animated.GetState(), ActionState::Finishing);
    animated.Update();
    EXPECT_EQ(animated.GetState(), ActionState::Completed);
}

TEST(BaseActionTest, RefusalAndFailureEndCanceled)
{
    Log log;
    ProbeAction refused(log, "r");
    refused.refusal = WrongTurnError::INSTANCE();
    refused.Start();
    EXPECT_EQ(refused.GetState(), ActionState::Canceled);
    // A refused action never applies, yet it still runs its completion hook, after the failure
    // hook. Start alone takes it to Canceled.
    EXPECT_EQ(log, (Log{"r:start", "r:fail PlayError::WrongTurnError", "r:complete"}));
    EXPECT_NE(BaseAction::AsError(refused.Result()), nullptr);

    log.clear();
    ProbeAction failing(log, "f");
    failing.applyResult = GameError::DEFAULT_ERROR;
    failing.Start();
    // An error returned by Apply does not cancel at once: the action passes through Finishing, and
    // the next Update ends it as Canceled.
    EXPECT_EQ(failing.GetState(), ActionState::Finishing);
    failing.Update();
    EXPECT_EQ(failing.GetState(), ActionState::Canceled);
    EXPECT_EQ(log, (Log{"f:start", "f:apply", "f:fail DEFAULT_ERROR", "f:complete"}));

    ProbeAction succeeding(log, "s");
    succeeding.applyResult = GameError();  // a null error is success
    succeeding.Start();
    succeeding.Update();
    EXPECT_EQ(succeeding.GetState(), ActionState::Completed);
}

TEST(BaseActionTest, PlayRequestWaitsForItsAnswer)
{
    Log log;
    auto request = std::make_shared<HeldRequest>();
    ProbeAction action(log, "p", nullptr, request);
    action.Start();
    // Updates must neither move the action on nor send the request again while the answer is
    // outstanding.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(action.GetState(), ActionState::Applying);
        action.Update();
    }
    EXPECT_EQ(request->sent, 1);
    // The answer only marks the action as RequestComplete; the next Update carries it on to
    // Finishing.
    request->answer(std::any(42));
    EXPECT_EQ(action.GetState(), ActionState::RequestComplete);
    action.Update();
    EXPECT_EQ(action.GetState(), ActionState::Finishing);
    action.Update();
    EXPECT_EQ(action.GetState(), ActionState::Completed);
    EXPECT_EQ(log, (Log{"p:start", "p:apply", "p:complete"}));

    log.clear();
    auto refusedRequest = std::make_shared<HeldRequest>();
    ProbeAction refused(log, "q", nullptr, refusedRequest);
    refused.Start();
    // A refusal from the other end arrives as an error inside the answer. The log then has no
    // apply entry, just as with a local refusal.
    refusedRequest->answer(std::any(GameError(std::string("Remote::Refused"))));
    refused.Update();
    refused.Update();
    EXPECT_EQ(refused.GetState(), ActionState::Canceled);
    EXPECT_EQ(log, (Log{"q:start", "q:fail Remote::Refused", "q:complete"}));

    // An answer that arrives after the action was cancelled changes nothing.
    log.clear();
    auto lateRequest = std::make_shared<HeldRequest>();
    ProbeAction cancelled(log, "c", nullptr, lateRequest);
    cancelled.Start();
    // Cancelling runs the completion hook but not the failure hook, and the late answer must not
    // bring the action back to life.
    cancelled.Cancel();
    lateRequest->answer(std::any(1));
    cancelled.Update();
    EXPECT_EQ(cancelled.GetState(), ActionState::Canceled);
    EXPECT_EQ(log, (Log{"c:start", "c:complete"}));
}

TEST(ActionsQueueTest, HeldActionsWaitForTheWholeMainQueue)
{
    Log log;
    ActionsQueue queue;
    auto makeHeld = [&](const std::string& name) {
        auto action = std::make_unique<ProbeAction>(log, name);
        // The name is captured by value because the lambda runs long after makeHeld has returned.
        // The new actions go to the main queue, not behind the other held ones.
        action->onApply = [&queue, &log, name] {
            queue.AddAction(std::make_unique<ProbeAction>(log, name + ".1"), false);
            queue.AddAction(std::make_unique<ProbeAction>(log, name + ".2"), false);
        };
        return action;
    };
    // Both held actions are added before m, yet m runs first. Then h1 is taken, and its two
    // children must finish before h2 gets its turn.
    queue.AddAction(makeHeld("h1"), true);
    queue.AddAction(makeHeld("h2"), true);
    queue.AddAction(std::make_unique<ProbeAction>(log, "m"), false);
    Log order;
    queue.OnBeforeActionStart.Subscribe([&order](IAction* const&) { order.push_back("start"); });
    int steps = 0;
    // The limit makes a queue that gets stuck fail the test instead of hanging it.
    while (!queue.IsEmpty() && steps < 100) {
        queue.Update();
        ++steps;
    }
    const Log applies = AppliedNames(log);
    EXPECT_EQ(applies, (Log{"m", "h1", "h1.1", "h1.2", "h2", "h2.1", "h2.2"}));
    // One start event per action: m, the two held ones and their four children.
    EXPECT_EQ(order.size(), 7u);
    EXPECT_EQ(steps, 7 * 3);  // with nothing playing: start (finishing), complete, remove
}

TEST(ActionsQueueTest, CompletionListenersAndRemovalEvents)
{
    Log log;
    ActionsQueue queue;
    int ran = 0;
    queue.AddOnComplete([&ran] { ++ran; });  // a completed queue runs it at once
    EXPECT_EQ(ran, 1);
    queue.Update();                          // an empty queue completes nothing
    EXPECT_EQ(ran, 1);

    queue.AddAction(std::make_unique<ProbeAction>(log, "a"), false);
    // The queue now has work, so this listener has to wait until the queue is empty again.
    queue.AddOnComplete([&ran] { ++ran; });
    EXPECT_EQ(ran, 1);
    Log events;
    queue.OnActionComplete.Subscribe([&events](IAction* const& a) { events.push_back(a->GetState() == ActionState::Completed ? "done" : "?"); });
    // The first Update starts the action and the second completes it. Completion listeners run
    // only with the third, which removes the action and empties the queue.
    queue.Update();
    queue.Update();
    EXPECT_EQ(queue.FullQueue().size(), 1u);  // completed, removed by the next step
    EXPECT_EQ(ran, 1);
    queue.Update();
    EXPECT_TRUE(queue.IsEmpty());
    EXPECT_EQ(events, Log{"done"});
    EXPECT_EQ(ran, 2);
    queue.Update();
    // A listener is used up by the completion it waited for, so another Update on the empty queue
    // does not call it again.
    EXPECT_EQ(ran, 2);
}

TEST(ActionsQueueTest, PooledActionsGoBackWhenRemovedOrCleared)
{
    Log log;
    CountingPool pool;
    ActionsQueue queue;
    auto pooled = [&](const std::string& name) {
        auto action = std::make_unique<ProbeAction>(log, name);
        action->AssignPool(&pool);
        return action;
    };
    queue.AddAction(pooled("a"), false);
    // Three steps take an action without animation from start to removal, and removal is what
    // hands it back.
    for (int i = 0; i < 3; ++i)
        queue.Update();
    EXPECT_EQ(pool.returned.size(), 1u);

    queue.AddAction(pooled("b"), false);
    queue.AddAction(pooled("c"), true);
    // Has no pool, so clearing must not hand it to this one: the count becomes 1 + 2 = 3 with b
    // and c.
    queue.AddAction(std::make_unique<ProbeAction>(log, "plain"), true);
    int added = 0;
    queue.OnActionAdded.Subscribe([&added](IAction* const&) { ++added; });
    queue.Clear();
    EXPECT_TRUE(queue.IsEmpty());
    EXPECT_EQ(pool.returned.size(), 3u);
    queue.AddAction(std::make_unique<ProbeAction>(log, "after"), false);
    EXPECT_EQ(added, 0);  // listeners dropped
}

TEST(ActionsQueueTest, AnActionMayClearTheQueueWhileItRuns)
{
    Log log;
    ActionsQueue queue;
    auto action = std::make_unique<ProbeAction>(log, "clearing");
    action->onApply = [&queue] { queue.Clear(); };
    queue.AddAction(std::move(action), false);
    queue.AddAction(std::make_unique<ProbeAction>(log, "dropped"), true);
    queue.Update();
    // The action is dropped while its own step is still running. It must stay alive until that
    // step returns, and it gets no complete entry because the queue no longer carries it on.
    EXPECT_TRUE(queue.IsEmpty());
    EXPECT_EQ(log, (Log{"clearing:start", "clearing:apply"}));
}

// A host that disposes the board when it completes clears the queue from the queue's own
// completion listener, and may settle the queue again from there. Each listener runs once,
// the iteration over them survives, and every action goes back to its pool exactly once.
TEST(ActionsQueueTest, ClearFromACompletionListenerReturnsEachActionOnce)
{
    Log log;
    CountingPool pool;
    ActionsQueue queue;
    auto pooled = [&](const std::string& name) {
        auto action = std::make_unique<ProbeAction>(log, name);
        action->AssignPool(&pool);
        return action;
    };
    queue.AddAction(pooled("a"), false);
    int first = 0;
    int second = 0;
    // Runs while the queue is going through its completion listeners. Clear gives back b and c
    // unstarted, then d is run to its end in nested updates, so the queue completes a second time
    // inside the first.
    queue.AddOnComplete([&] {
        ++first;
        queue.AddAction(pooled("b"), false);
        queue.AddAction(pooled("c"), true);
        queue.Clear();
        queue.AddAction(pooled("d"), false);
        for (int i = 0; i < 10 && !queue.IsEmpty(); ++i)
            queue.Update();
    });
    // Still waiting when the nested completion happens, so it could be missed or called twice; it
    // has to run exactly once.
    queue.AddOnComplete([&] { ++second; });
    for (int i = 0; i < 10 && !queue.IsEmpty(); ++i)
        queue.Update();
    EXPECT_TRUE(queue.IsEmpty());
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    // The actions a, b, c and d. The pairs are compared because a count of four alone would not
    // show that they are different objects.
    ASSERT_EQ(pool.returned.size(), 4u);
    for (std::size_t i = 0; i < pool.returned.size(); ++i)
        for (std::size_t j = i + 1; j < pool.returned.size(); ++j)
            EXPECT_NE(pool.returned[i].get(), pool.returned[j].get());
}

// An action that clears the queue and then settles it again from inside its own step is handed
// back only after its step returned, once.
TEST(ActionsQueueTest, AnActionClearedInANestedStepGoesBackAfterItsOwnStep)
{
    Log log;
    // Notes whether the watched action comes back while its callback is still running. The pointer
    // serves only for comparison, and inStep is true just for the length of that callback.
    struct WatchingPool final : IActionPool {
        void ReturnAction(std::unique_ptr<IAction> action) override
        {
            returnedWhileRunning = returnedWhileRunning || (action.get() == running && inStep);
            returned.push_back(std::move(action));
        }
        const IAction* running = nullptr;
        bool inStep = false;
        bool returnedWhileRunning = false;
        std::vector<std::unique_ptr<IAction>> returned;
    } pool;
    ActionsQueue queue;
    auto clearing = std::make_unique<ProbeAction>(log, "clearing");
    clearing->AssignPool(&pool);
    // Taken before the action is moved into the queue, when this test still owns it.
    pool.running = clearing.get();
    clearing->onApply = [&] {
        pool.inStep = true;
        queue.Clear();
        auto next = std::make_unique<ProbeAction>(log, "next");
        next->AssignPool(&pool);
        // Running a further action to its end gives the queue nested steps in which it could hand
        // back what Clear dropped. Doing so there would destroy or pass on the action whose
        // callback is still on the stack.
        queue.AddAction(std::move(next), false);
        for (int i = 0; i < 10 && !queue.IsEmpty(); ++i)
            queue.Update();
        pool.inStep = false;
    };
    queue.AddAction(std::move(clearing), false);
    queue.Update();
    EXPECT_TRUE(queue.IsEmpty());
    EXPECT_FALSE(pool.returnedWhileRunning);
    EXPECT_EQ(pool.returned.size(), 2u);
}

// Each action of a long chain queues the next before it is removed, so the main queue never
// empties while the chain runs: its order and its walks stay right however many went before.
TEST(ActionsQueueTest, AQueueThatNeverEmptiesKeepsItsOrderOverManyActions)
{
    Log log;
    ActionsQueue queue;
    constexpr int chain = 100;
    // A std::function can be captured by its own lambda, so each action can build its successor.
    // It is captured by reference and has to exist as long as links are being run.
    std::function<std::unique_ptr<ProbeAction>(int)> link = [&](int n) {
        auto action = std::make_unique<ProbeAction>(log, std::to_string(n));
        // The last link, 99, queues nothing, which lets the main queue run empty and the held
        // action start.
        if (n + 1 < chain)
            action->onApply = [&queue, &link, n] { queue.AddAction(link(n + 1), false); };
        return action;
    };
    auto last = std::make_unique<ProbeAction>(log, "held");
    IAction* held = last.get();
    queue.AddAction(std::move(last), true);
    queue.AddAction(link(0), false);
    int steps = 0;
    // Three steps for each of the first 50 actions. Links 0 to 49 are gone by then, leaving link
    // 50 and the held action.
    for (; steps < 3 * (chain / 2); ++steps)
        queue.Update();
    const std::vector<IAction*> midway = queue.FullQueue();
    ASSERT_EQ(midway.size(), 2u);
    // The walk crosses from the last main action to the first held one.
    EXPECT_EQ(queue.GetNext(midway.front()), held);
    while (!queue.IsEmpty() && steps < 10 * chain) {
        queue.Update();
        ++steps;
    }
    const Log applies = AppliedNames(log);
    Log expected;
    for (int n = 0; n < chain; ++n)
        expected.push_back(std::to_string(n));
    expected.push_back("held");
    EXPECT_EQ(applies, expected);
    // The steps of both loops are counted together: 100 links and one held action at three steps
    // each make 303.
    EXPECT_EQ(steps, 3 * (chain + 1));
}

// Each action queues two more, so the main queue keeps growing while its first action moves on;
// forty held actions wait behind it. Every action must run once, in the order it was queued.
TEST(ActionsQueueTest, AQueueThatGrowsWhileItRunsKeepsTheOrderOfBothQueues)
{
    Log log;
    ActionsQueue queue;
    constexpr int tree = 127;
    constexpr int heldCount = 40;
    // Numbers the actions as a binary tree, level by level: 0 queues 1 and 2, and 1 queues 3 and
    // 4. First in, first out then means plain counting order. Node 62 is the last with children,
    // 125 and 126.
    std::function<std::unique_ptr<ProbeAction>(int)> node = [&](int n) {
        auto action = std::make_unique<ProbeAction>(log, std::to_string(n));
        if (2 * n + 2 < tree)
            action->onApply = [&queue, &node, n] {
                queue.AddAction(node(2 * n + 1), false);
                queue.AddAction(node(2 * n + 2), false);
            };
        return action;
    };
    for (int h = 0; h < heldCount; ++h)
        queue.AddAction(std::make_unique<ProbeAction>(log, "held" + std::to_string(h)), true);
    queue.AddAction(node(0), false);
    // Finishes 40 actions, nodes 0 to 39. They have queued nodes up to 80, so 41 main actions and
    // 40 held ones are left for the walk below.
    for (int step = 0; step < 3 * 40; ++step)
        queue.Update();
    const std::vector<IAction*> midway = queue.FullQueue();
    ASSERT_FALSE(midway.empty());
    // GetNext must agree with FullQueue at every place, including the step from the main queue to
    // the held one, and give null at the end.
    for (std::size_t i = 0; i + 1 < midway.size(); ++i)
        ASSERT_EQ(queue.GetNext(midway[i]), midway[i + 1]);
    EXPECT_EQ(queue.GetNext(midway.back()), nullptr);
    for (int step = 0; !queue.IsEmpty() && step < 10 * (tree + heldCount); ++step)
        queue.Update();
    EXPECT_TRUE(queue.IsEmpty());

    const Log applies = AppliedNames(log);
    Log expected;
    for (int n = 0; n < tree; ++n)
        expected.push_back(std::to_string(n));
    for (int h = 0; h < heldCount; ++h)
        expected.push_back("held" + std::to_string(h));
    EXPECT_EQ(applies, expected);
}

TEST(ActionsQueueTest, FindAndNextWalkMainThenHold)
{
    Log log;
    ActionsQueue queue;
    auto a = std::make_unique<ProbeAction>(log, "a");
    auto b = std::make_unique<ProbeAction>(log, "b");
    // Raw pointers are kept because the unique pointers are empty once the actions have been moved
    // into the queue.
    IAction* pa = a.get();
    IAction* pb = b.get();
    queue.AddAction(std::move(b), true);
    queue.AddAction(std::move(a), false);
    EXPECT_EQ(queue.FullQueue(), (std::vector<IAction*>{pa, pb}));
    EXPECT_EQ(queue.GetNext(pa), pb);
    EXPECT_EQ(queue.GetNext(pb), nullptr);
    // The search also reaches held actions, not just the main queue.
    EXPECT_EQ(queue.FindAction([pb](const IAction& x) { return &x == pb; }), pb);
}

TEST(BoardEventsTest, SubscriptionOrderDuplicatesAndFailures)
{
    struct Listener {
        void On(const int& value) { seen.push_back(value); }
        std::vector<int> seen;
    };
    BoardEvents::BoardEvent<int> event;
    Listener listener;
    event.Subscribe<&Listener::On>(&listener);
    // Subscribing the same method of the same object again has no effect: one dispatch calls it
    // once, and one Unsubscribe is enough to remove it.
    event.Subscribe<&Listener::On>(&listener);
    event.Dispatch(1);
    EXPECT_EQ(listener.seen, std::vector<int>{1});
    event.Unsubscribe<&Listener::On>(&listener);
    event.Dispatch(2);
    EXPECT_EQ(listener.seen, std::vector<int>{1});

    std::vector<std::string> calls;
    event.Subscribe([&calls](const int&) { calls.push_back("A"); });
    event.Subscribe([&calls](const int&) {
        calls.push_back("B");
        throw std::runtime_error("B failed");
    });
    event.Subscribe([&calls](const int&) { calls.push_back("C"); });
    // Listeners run in the order they subscribed. The exception from B leaves Dispatch and ends
    // the round, so C is not called.
    EXPECT_THROW(event.Dispatch(3), std::runtime_error);
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B"}));
}

TEST(BoardEventsTest, ChangingTheListDuringItsDispatchIsRefusedButClearEndsIt)
{
    BoardEvents::BoardEvent<int> event;
    // Subscribing from inside a dispatch throws, and the exception comes out of Dispatch. The list
    // keeps its one listener.
    event.Subscribe([&event](const int&) { event.Subscribe([](const int&) {}); });
    EXPECT_THROW(event.Dispatch(0), std::logic_error);
    EXPECT_EQ(event.Count(), 1u);

    BoardEvents events;
    int later = 0;
    // Clear is allowed during a dispatch, unlike Subscribe. It ends the round, so the second
    // listener is never reached and none remain.
    events.GameCompleted.Subscribe([&events](Hero* const&) { events.Clear(); });
    events.GameCompleted.Subscribe([&later](Hero* const&) { ++later; });
    events.GameCompleted.Dispatch(nullptr);
    EXPECT_EQ(later, 0);
    EXPECT_EQ(events.GameCompleted.Count(), 0u);
    EXPECT_EQ(events.AllEvents().size(), 10u);
}

}  // namespace
}  // namespace qel
