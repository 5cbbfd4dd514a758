/*
 * Exercises object pools, a keyed queue, a completion object, a frame-rate histogram and a JSON
 * listener. The tests share no objects: each builds its own subject, drives it through a short
 * sequence of calls and checks the state left behind. Callbacks that count or record into local
 * variables show when the helper called back and in what order. The sequences matter, since later
 * checks depend on what earlier calls left in the pool, queue or histogram.
 */
#include "foundation/async/Completable.h"
#include "foundation/async/ConcurrentIndexedQueue.h"
#include "foundation/time/FpsMeter.h"
#include "foundation/async/GenericObjectPool.h"
#include "foundation/json/JsonListener.h"
#include "foundation/async/ObjectPool.h"

#include <boost/describe/class.hpp>
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <typeindex>
#include <vector>

namespace qel {
namespace pools_test {

// The defaults are distinctive so that the listener test can tell a field that was absent from one
// that was parsed.
struct Reply {
    int status = 7;
    std::string note = "none";
};
// Reflection sees just the members listed here, so a field added to the struct has to be added to
// this list too.
BOOST_DESCRIBE_STRUCT(Reply, (), (status, note))

struct Action {
    int uses = 0;
};
struct Other {};

class CountingPool final : public GenericObjectPool {
public:
    int prepared = 0;

protected:
    void PrepareObject(std::type_index type, void* object) override
    {
        // The object arrives untyped, so the cast is valid only after the type has been matched.
        if (type == std::type_index(typeid(Action))) {
            ++static_cast<Action*>(object)->uses;
        }
        ++prepared;
    }
};

TEST(ObjectPoolTest, ReturnedObjectComesBackAndTheGeneratorRunsOnlyWhenEmpty)
{
    int made = 0;
    ObjectPool<std::unique_ptr<int>> pool([&made] {
        ++made;
        return std::make_unique<int>(0);
    });
    auto a = pool.GetObject();
    EXPECT_EQ(made, 1);
    int* raw = a.get();
    pool.PutObject(std::move(a));
    // The pool holds the returned object, so this call hands out the same pointer and the
    // generator count stays at 1.
    auto b = pool.GetObject();
    EXPECT_EQ(b.get(), raw);
    EXPECT_EQ(made, 1);
    EXPECT_THROW(ObjectPool<int>(nullptr), std::invalid_argument);
}

TEST(ObjectPoolTest, SharedBetweenThreads)
{
    ObjectPool<std::unique_ptr<int>> pool([] { return std::make_unique<int>(0); });
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&pool] {
            for (int i = 0; i < 2000; ++i) {
                auto item = pool.GetObject();
                // The increment takes no lock, so it relies on the pool giving an item to one
                // thread at a time.
                ++*item;
                pool.PutObject(std::move(item));
            }
        });
    }
    for (auto& t : threads) {
        t.join();
    }
    // Four threads hold at most one item each, so no more than four items are ever needed at once.
    EXPECT_LE(pool.Count(), 4u);
}

TEST(GenericObjectPoolTest, PoolsPerTypeAndRefusesUnknownOrRepeatedTypes)
{
    CountingPool pool;
    pool.RegisterGenericType<Action>();
    EXPECT_THROW(pool.RegisterGenericType<Action>(), std::invalid_argument);
    Action& first = pool.GetObject<Action>();
    EXPECT_EQ(first.uses, 1);
    pool.ReturnObject(first);
    Action& again = pool.GetObject<Action>();
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(again.uses, 2) << "prepared on every hand-out";
    // The first object is still handed out, so the pool has to supply another. This is the third
    // hand-out, hence prepared is 3 while the first object counts 2 uses.
    Action& second = pool.GetObject<Action>();
    EXPECT_NE(&second, &first);
    EXPECT_EQ(pool.prepared, 3);
    try {
        pool.GetObject<Other>();
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "Action provider: can't create action of type qel::pools_test::Other");
    }
}

TEST(ConcurrentIndexedQueueTest, QueueFindsByKeyAndRefusesDuplicates)
{
    using Item = std::shared_ptr<std::pair<int, std::string>>;
    ConcurrentIndexedQueue<int, Item> queue([](const Item& item) { return item->first; });
    const auto a = std::make_shared<std::pair<int, std::string>>(1, "A");
    const auto b = std::make_shared<std::pair<int, std::string>>(2, "B");
    queue.Enqueue(a);
    queue.Enqueue(b);
    EXPECT_EQ(queue.Find(2), b);
    EXPECT_EQ(queue.Dequeue(), a);
    EXPECT_EQ(queue.Find(1), nullptr);
    // Key 2 is still queued. The refused insert must leave the queue as it was, with one item
    // whose text is "B" and not "B2".
    EXPECT_THROW(queue.Enqueue(std::make_shared<std::pair<int, std::string>>(2, "B2")), std::invalid_argument);
    EXPECT_EQ(queue.Count(), 1);
    EXPECT_EQ(queue.Find(2)->second, "B");
    queue.Dequeue();
    EXPECT_THROW(queue.Dequeue(), std::out_of_range);
    EXPECT_EQ(queue.Count(), 0);
}

class Job : public Completable {
public:
    using Completable::Complete;
    using Completable::Uncomplete;
};

TEST(CompletableTest, ListenersWaitForCompleteAndRunOnce)
{
    Job job;
    std::vector<std::string> ran;
    // A new job counts as complete, so this listener runs immediately. Uncomplete is needed before
    // listeners can be seen waiting.
    job.AddOnComplete([&] { ran.push_back("at once"); });
    job.Uncomplete();
    job.AddOnComplete([&] { ran.push_back("one"); });
    job.AddOnComplete([&] {
        ran.push_back("two");
        job.AddOnComplete([&] { ran.push_back("added while running"); });
    });
    EXPECT_EQ(ran, std::vector<std::string>{"at once"});
    job.Complete();
    EXPECT_EQ(ran, (std::vector<std::string>{"at once", "one", "two", "added while running"}));
    // Listeners are used up by the first completion, so a repeated one adds nothing to the four
    // entries.
    job.Complete();
    EXPECT_EQ(ran.size(), 4u);
    job.AddOnComplete([&] { ran.push_back("after"); });
    EXPECT_EQ(ran.back(), "after");
}

TEST(FpsMeterTest, HistogramStatistics)
{
    FpsMeter meter;
    EXPECT_EQ(meter.CalcAvgFps(), 0.0f);
    EXPECT_EQ(meter.CalcMeanFps(), 0.0f);
    // 1/32 and 1/64 are exact in binary, which allows exact comparison. The rates 32, 32 and 64
    // average 42.67, while CalcMeanFps gives their middle value, 32.
    meter.NewFrame(1.0f / 32);
    meter.NewFrame(1.0f / 32);
    meter.NewFrame(1.0f / 64);
    EXPECT_EQ(meter.TotalFrames(), 3);
    EXPECT_EQ(meter.CalcMeanFps(), 32.0f);
    EXPECT_NEAR(meter.CalcAvgFps(), 42.67f, 0.01f);
    EXPECT_EQ(meter.CountFramesWithFpsLessThan(45), 2);
    // The limit is exclusive: frames at exactly 32 are not below 32, but both are below 32.5.
    EXPECT_EQ(meter.CountFramesWithFpsLessThan(32), 0);
    EXPECT_EQ(meter.CountFramesWithFpsLessThan(32.5f), 2);
    EXPECT_FLOAT_EQ(meter.ImmediateFps(), 64.0f);
    EXPECT_FLOAT_EQ(meter.GetLongestFrame(), 1.0f / 32);

    // Zero, negative and NaN durations give no usable rate and must not be counted, so the total
    // stays at 3.
    meter.NewFrame(0.0f);
    meter.NewFrame(-1.0f);
    meter.NewFrame(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(meter.TotalFrames(), 3);

    meter.Reset();
    EXPECT_EQ(meter.TotalFrames(), 0);
    EXPECT_EQ(meter.GetLongestFrame(), 0.0f);
    EXPECT_FLOAT_EQ(meter.ImmediateFps(), 64.0f) << "the last rate survives Reset";

    meter.NewFrame(0.001f);
    // This duration means a rate of about 1e30, far beyond any integer index, yet it must land in
    // the same last counter as the 1000 fps frame.
    meter.NewFrame(1e-30f);
    EXPECT_EQ(meter.CountFramesWithFpsLessThan(199), 0);
    EXPECT_EQ(meter.CountFramesWithFpsLessThan(200), 2) << "fast frames share the last counter";

    // 1/x just below a whole number in single precision is truncated to the counter below.
    FpsMeter below;
    const float duration = 1.0f / 30.0f * 1.0000005f;
    // Checks the premise first: the rate has to be just under 30 for the frame to belong to
    // counter 29.
    ASSERT_LT(1.0f / duration, 30.0f);
    below.NewFrame(duration);
    EXPECT_EQ(below.CountFramesWithFpsLessThan(30), 1);
}

TEST(JsonListenerTest, HandsOnRecordsWithDefaultsForMissingFields)
{
    std::vector<std::optional<Reply>> seen;
    JsonListener<Reply> listener([&](const std::optional<Reply>& reply) { seen.push_back(reply); });
    listener.Handle(R"({"status":3,"extra":true})");
    // Valid JSON without known fields still yields a record full of defaults, whereas text that is
    // not JSON yields an empty optional.
    listener.Handle(R"({"unrelated":1})");
    listener.Handle("not json");
    ASSERT_EQ(seen.size(), 3u);
    ASSERT_TRUE(seen[0]);
    EXPECT_EQ(seen[0]->status, 3);
    EXPECT_EQ(seen[0]->note, "none");
    ASSERT_TRUE(seen[1]);
    EXPECT_EQ(seen[1]->status, 7);
    EXPECT_FALSE(seen[2]);
}

} // namespace pools_test
} // namespace qel
