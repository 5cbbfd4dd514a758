/*
 * Steps an engine with fake backends to check the life of a tween: reaching its target, being
 * killed, running inside a sequence and ending with its object. The tests keep going for some
 * frames after the expected end, so that a second completion or a late write would show. The last
 * test needs no engine: it compares the smoothing function with the same formula computed in
 * double precision, then checks the snap at the target and the vector overload.
 */
#include "engine/support/EngineTestSupport.h"

#include "engine/maths/SmoothDamp.h"
#include "engine/scene/Transform.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

namespace qel::test {
namespace {

class TweenTest : public ::testing::Test, protected EngineFixture {
protected:
    // The engine already exists here, since the EngineFixture base is constructed before the
    // members; transform in turn needs object.
    SceneObject& object = engine->CreateObject("tweened");
    Transform& transform = object.GetTransform();
    // Ten default steps make about 1 s. As a float cannot hold 0.1 exactly, tests with longer sums
    // leave a frame or more of margin.
    void Run(int frames, float dt = 0.1f)
    {
        for (int i = 0; i < frames; ++i)
            engine->Step(dt);
    }
};

TEST_F(TweenTest, FloatTweenReachesItsTargetExactlyAtItsDurationWithTheDefaultEase)
{
    float value = 2.0f;
    int completions = 0;
    Tween tween = engine->GetTweens()
                      .To(object, [&] { return value; }, [&](float v) { value = v; }, 7.0f, 1.0f)
                      .OnComplete([&] { ++completions; });
    Run(5);
    const float half = 2.0f + 5.0f * (1.0f - 0.25f); // out-quad at t = 0.5
    EXPECT_NEAR(value, half, 1e-4f);
    Run(5);
    EXPECT_EQ(value, 7.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive());
    // Frames after the end, to show that completion is not reported twice.
    Run(2);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, KillStopsWhereItIsAndKillWithCompleteJumpsToTheEnd)
{
    struct Case {
        bool complete;
        // Compared when complete is true. After a plain kill y has to stay at the value it had
        // reached, which the test reads before killing.
        float expectedY;
        int expectedCompletions;
    };
    for (const Case c : {Case{false, 0.0f, 0}, Case{true, 10.0f, 1}}) {
        transform.SetLocalPosition({0, 0, 0});
        int completions = 0;
        Tween tween = engine->GetTweens().LocalMoveY(transform, 10.0f, 1.0f).OnComplete([&] { ++completions; });
        // With the default ease y is now about 10 * (1 - 0.7 * 0.7) = 5.1, clearly between both
        // ends.
        Run(3);
        const float reached = transform.LocalPosition().y;
        EXPECT_GT(reached, 0.0f);
        tween.Kill(c.complete);
        // A full second more, in which a tween that was still alive would go on to 10 and
        // complete.
        Run(10);
        EXPECT_EQ(transform.LocalPosition().y, c.complete ? c.expectedY : reached) << c.complete;
        EXPECT_EQ(completions, c.expectedCompletions) << c.complete;
        EXPECT_FALSE(tween.IsActive());
    }
}

TEST_F(TweenTest, SequenceRunsItsStepsInOrderAndItsCallbackOnce)
{
    transform.SetLocalPosition({0, 0, 0});
    int completions = 0;
    std::vector<float> yAtCallback;
    Tweens& tweens = engine->GetTweens();
    TweenSequence sequence = tweens.Sequence(object);
    // The first move ends at 0.5 s, the wait at 2 s, where the callback is due, and the second
    // move at 2.5 s.
    sequence.Append(tweens.LocalMoveY(transform, 5.0f, 0.5f))
        .AppendInterval(1.5f)
        .AppendCallback([&] { yAtCallback.push_back(transform.LocalPosition().y); })
        .Append(tweens.LocalMoveY(transform, 15.0f, 0.5f))
        .OnComplete([&] { ++completions; });
    Run(19); // 1.9 s: moved, still waiting
    EXPECT_EQ(transform.LocalPosition().y, 5.0f);
    EXPECT_TRUE(yAtCallback.empty());
    Run(7); // past 2.5 s: the callback ran, the last move ended
    EXPECT_EQ(transform.LocalPosition().y, 15.0f);
    // The callback must have seen y at 5, before the second move changed it, and must have run
    // once.
    EXPECT_EQ(yAtCallback, std::vector<float>{5.0f});
    Run(5);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(yAtCallback.size(), 1u);
    EXPECT_FALSE(sequence.AsTween().IsActive());
}

TEST_F(TweenTest, PunchScaleSwingsAndReturnsExactlyToItsStart)
{
    const glm::vec3 start(0.7f, 1.3f, 1.0f);
    transform.SetLocalScale(start);
    // 0.45 s is 27 frames of 1/60 s. The loop below covers the first 8, and the 30 after it go
    // well past the end.
    engine->GetTweens().PunchScale(transform, {1.1f, 1.1f, 0.0f}, 0.45f, 3, 1.0f);
    bool moved = false;
    for (int i = 0; i < 8; ++i) {
        engine->Step(1.0f / 60.0f);
        // Remembers movement on any of the frames, as a swinging scale may be near its start on a
        // particular one.
        moved = moved || transform.LocalScale() != start;
    }
    EXPECT_TRUE(moved);
    Run(30, 1.0f / 60.0f);
    EXPECT_EQ(transform.LocalScale(), start);
}

TEST_F(TweenTest, ATweenDiesWithItsObject)
{
    SceneObject& doomed = engine->CreateObject("doomed");
    int completions = 0;
    Tween tween = engine->GetTweens().ScaleTo(doomed.GetTransform(), {2, 2, 2}, 1.0f).OnComplete([&] { ++completions; });
    Run(2);
    // The tween is 0.2 s into its 1 s. The 2 s that follow would complete it if it outlived its
    // object.
    doomed.Destroy();
    Run(20);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(completions, 0);
    // The engine's count must drop as well, not just the handle's state.
    EXPECT_EQ(engine->GetTweens().ActiveCount(), 0u);
}

// The smoothing step against the formula, worked by hand in double precision.
TEST(SmoothDampTest, FollowsTheFormulaAndSnapsWhenItWouldPassTheTarget)
{
    struct Case {
        float current, target, velocity, smoothTime, dt;
    };
    for (const Case c : {Case{10, 0, 0, 0.5f, 1.0f / 60}, Case{-3, 0, 2, 0.5f, 0.1f}, Case{1, 4, -1, 0.3f, 0.02f},
                         Case{5, 5, 0, 0.5f, 0.1f}, Case{2, 0, 0, 0.00001f, 0.1f},
                         Case{1, 0, -100, 0.5f, 0.1f}}) {
        // The smoothing time has a floor of 0.0001 s, which keeps the division below finite; the
        // case with 0.00001 is there to reach it.
        const double T = std::max(0.0001, static_cast<double>(c.smoothTime));
        // Here e stands in for exp(-x). For the first case w is 4, x is 0.0667 and e about 0.9356;
        // temp is 0.667, so the value goes from 10 to about 9.979 and the velocity from 0 to about
        // -2.495.
        const double w = 2 / T, x = w * c.dt, e = 1 / (1 + x + 0.48 * x * x + 0.235 * x * x * x);
        const double change = c.current - c.target, temp = (c.velocity + w * change) * c.dt;
        double v = (c.velocity - w * temp) * e;
        double r = c.target + (change + temp) * e;
        // A step that reaches or passes the target lands on it and loses its velocity. The last
        // case has temp = (-100 + 4) * 0.1 = -9.6, which would carry 1 far below 0. Starting on
        // the target, as with 5 and 5, takes this branch too.
        if ((c.current < c.target && r > c.target) || (c.current >= c.target && r <= c.target)) {
            r = c.target;
            v = 0;
        }
        // SmoothDamp updates the velocity through its argument, so it gets a copy and the case
        // keeps the original for the formula.
        float velocity = c.velocity;
        const float result = SmoothDamp(c.current, c.target, velocity, c.smoothTime, c.dt);
        EXPECT_NEAR(result, r, 1e-4) << c.current << " -> " << c.target;
        EXPECT_NEAR(velocity, v, 1e-3) << c.current << " -> " << c.target;
    }

    // A fast approach would pass the target in one step: the result snaps to it, at rest.
    for (const float start : {1.0f, -1.0f}) {
        // Points towards the target at 0 from either side, so both directions of the snap are
        // covered.
        float velocity = start > 0 ? -100.0f : 100.0f;
        EXPECT_EQ(SmoothDamp(start, 0.0f, velocity, 0.5f, 0.1f), 0.0f) << start;
        EXPECT_EQ(velocity, 0.0f) << start;
    }

    // The vector form must match the scalar one on x, mirror it for the opposite y and leave a z
    // already at its target alone.
    glm::vec3 v3(0.0f);
    const glm::vec3 r3 = SmoothDamp(glm::vec3(1, -1, 0), glm::vec3(0.0f), v3, 0.5f, 0.1f);
    float vx = 0;
    EXPECT_EQ(r3.x, SmoothDamp(1.0f, 0.0f, vx, 0.5f, 0.1f));
    EXPECT_EQ(r3.x, -r3.y);
    EXPECT_EQ(r3.z, 0.0f);
}

} // namespace
} // namespace qel::test
