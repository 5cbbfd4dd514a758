/*
 * Creates tweens and sequences on an engine with fake backends, steps it by hand and compares the
 * values the tweens write at chosen frames. Time comes solely from the deltas passed to Step, so a
 * frame count fixes the moment being checked and no real time is involved. The fixture supplies
 * one object and its transform, and the tests that cover several kinds or loop modes run a table
 * of cases over them, resetting the shared state before a case makes its tween. Values at the end
 * of a tween are mostly compared exactly, those on the way with a tolerance. The easing curves are
 * tested at the end without an engine.
 */
#include "engine/support/EngineTestSupport.h"

#include "engine/scene/Transform.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace qel::test {
namespace {

// Lengths in seconds become frame counts through this step: 0.45 s is 27 frames, 0.5 s is 30 and 1
// s is 60.
constexpr float Frame = 1.0f / 60.0f;

// EngineFixture is a base rather than a member, so its constructor has built the engine before the
// member initialisers below use it.
class TweenKindsTest : public ::testing::Test, protected EngineFixture {
protected:
    // Must stay declared before transform, which is initialised from it.
    SceneObject& object = engine->CreateObject("tweened");
    Transform& transform = object.GetTransform();
    // Advances the engine by equal steps. Tests that need exact sums pass 0.25, which a float
    // holds exactly, so four steps make 1 s with no rounding.
    void Run(int frames, float dt = Frame)
    {
        for (int i = 0; i < frames; ++i)
            engine->Step(dt);
    }
};

// Sixty frames of 1/60 s add up to 0.9999997 s in floats: the tween still ends on frame 60.
TEST_F(TweenKindsTest, ATweenEndsOnTheFrameItsTimeReachesItsLength)
{
    // The getter and setter lambdas capture this local by reference, so it has to outlive the
    // tween's last step.
    float value = 0;
    int completions = 0;
    Tween tween = engine->GetTweens()
                      .To(object, [&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f)
                      .SetEase(Ease::Linear)
                      .OnComplete([&] { ++completions; });
    Run(60);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenKindsTest, EveryKindIsBetweenItsEndsBeforeItsLengthAndAtItsEndValueOnTheLastFrame)
{
    Tweens& tweens = engine->GetTweens();
    float number = 0;
    glm::vec3 vector(0.0f);
    Colour colour{1, 0, 0, 1};
    // One kind of tween. The tween is made through a function so that it is created inside the
    // loop, after the shared values have been put back to their start.
    struct Case {
        std::string name;
        std::function<Tween()> make;
        std::function<glm::vec4()> read;
        // Kinds with fewer than four channels are padded with zeros, so one loop can compare
        // floats, vectors and colours alike.
        glm::vec4 start, end;
    };
    auto pos = [&] { return glm::vec4(transform.LocalPosition(), 0); };
    auto world = [&] { return glm::vec4(transform.Position(), 0); };
    const std::vector<Case> cases = {
        {"float value", [&] { return tweens.To(object, [&] { return number; }, [&](float v) { number = v; }, 4.0f, 1.0f); },
         [&] { return glm::vec4(number, 0, 0, 0); }, {0, 0, 0, 0}, {4, 0, 0, 0}},
        {"vector value",
         [&] { return tweens.To(object, [&] { return vector; }, [&](glm::vec3 v) { vector = v; }, glm::vec3(1, 2, 3), 1.0f); },
         [&] { return glm::vec4(vector, 0); }, {0, 0, 0, 0}, {1, 2, 3, 0}},
        {"colour", [&] { return tweens.ColourTo(object, [&] { return colour; }, [&](Colour c) { colour = c; }, Colour{0, 0, 1, 0.5f}, 1.0f); },
         [&] { return colour.ToVec4(); }, {1, 0, 0, 1}, {0, 0, 1, 0.5f}},
        {"fade", [&] { return tweens.FadeTo(object, [&] { return colour; }, [&](Colour c) { colour = c; }, 0.0f, 1.0f); },
         [&] { return colour.ToVec4(); }, {1, 0, 0, 1}, {1, 0, 0, 0}},
        {"world move", [&] { return tweens.Move(transform, {3, -2, 1}, 1.0f); }, world, {0, 0, 0, 0}, {3, -2, 1, 0}},
        {"local move", [&] { return tweens.LocalMove(transform, {-1, 5, 0}, 1.0f); }, pos, {0, 0, 0, 0}, {-1, 5, 0, 0}},
        {"relative move", [&] { return tweens.LocalMove(transform, {1, 1, 0}, 1.0f).SetRelative(); }, pos, {2, 2, 0, 0},
         {3, 3, 0, 0}},
        {"local y", [&] { return tweens.LocalMoveY(transform, 7.0f, 1.0f); }, pos, {0, 0, 0, 0}, {0, 7, 0, 0}},
        {"scale", [&] { return tweens.ScaleTo(transform, {2, 3, 1}, 1.0f); },
         [&] { return glm::vec4(transform.LocalScale(), 0); }, {1, 1, 1, 0}, {2, 3, 1, 0}},
    };
    for (const Case& c : cases) {
        number = 0;
        vector = glm::vec3(0.0f);
        colour = {1, 0, 0, 1};
        // The relative case starts away from zero, because from zero a relative and an absolute
        // move would look the same. From (2, 2, 0) an offset of (1, 1, 0) must end at (3, 3, 0),
        // not at (1, 1, 0).
        transform.SetLocalPosition(c.name == "relative move" ? glm::vec3(2, 2, 0) : glm::vec3(0.0f));
        transform.SetLocalScale(glm::vec3(1.0f));
        // InOutSine is 0.5 at half time, so frame 30 should show the mean of both ends: the move
        // to y 7 is then at 3.5. The default ease would be at 0.75 of the way.
        Tween tween = c.make().SetEase(Ease::InOutSine);
        Run(30);
        const glm::vec4 half = c.read();
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(half[i], (c.start[i] + c.end[i]) / 2, 1e-3f) << c.name << " channel " << i;
        // This makes 59 frames, one short of the end. The ease is then about 0.9993, so the float
        // going to 4 is near 3.997: close to its end value, yet not equal to it.
        Run(29);
        EXPECT_TRUE(tween.IsActive()) << c.name;
        EXPECT_NE(c.read(), c.end) << c.name;
        Run(1);
        // Compared without a tolerance: the last frame has to write the end value itself, not an
        // interpolation that comes near it.
        EXPECT_EQ(c.read(), c.end) << c.name;
        EXPECT_FALSE(tween.IsActive()) << c.name;
    }
}

TEST_F(TweenKindsTest, PunchesAndShakesSwingAndEndExactlyWhereTheyStarted)
{
    Tweens& tweens = engine->GetTweens();
    // Serves as both start position and start scale. The three channels differ and none is zero,
    // so a tween that ended at zero, at one or with channels mixed up would fail the exact check.
    const glm::vec3 start(0.25f, -1.5f, 2.0f);
    struct Case {
        std::string name;
        std::function<Tween()> make;
        std::function<glm::vec3()> read;
        // The tween's length in frames of 1/60 s, which must match the length passed in make.
        int frames;
    };
    const std::vector<Case> cases = {
        {"punch position", [&] { return tweens.PunchPosition(transform, {2, 0.5f, 0}, 1.0f, 3, 0.5f); },
         [&] { return transform.LocalPosition(); }, 60},
        {"punch scale", [&] { return tweens.PunchScale(transform, {1.1f, 1.1f, 0}, 0.45f, 3, 1.0f); },
         [&] { return transform.LocalScale(); }, 27},
        {"shake position", [&] { return tweens.ShakePosition(transform, 0.5f, glm::vec3(1.0f), 10, 90.0f, true); },
         [&] { return transform.LocalPosition(); }, 30},
    };
    for (const Case& c : cases) {
        transform.SetLocalPosition(start);
        transform.SetLocalScale(start);
        Tween tween = c.make();
        float farthest = 0;
        // Stops one frame before the end, so the tween must still be active after the loop and
        // finish in the single step that follows.
        for (int i = 0; i < c.frames - 1; ++i) {
            Run(1);
            // Takes the largest distance over the whole run, since a swinging value can be close
            // to its start on a given frame.
            farthest = std::max(farthest, glm::length(c.read() - start));
        }
        EXPECT_GT(farthest, 0.2f) << c.name;
        EXPECT_TRUE(tween.IsActive()) << c.name;
        Run(1);
        EXPECT_EQ(c.read(), start) << c.name;
        EXPECT_FALSE(tween.IsActive()) << c.name;
    }
}

TEST_F(TweenKindsTest, LoopsRestartOrComeBackAndAnEndlessYoyoKeepsGoing)
{
    // One loop mode with the y expected at several moments of a linear move from 0 to 10 that
    // takes four frames per loop.
    struct Case {
        std::int32_t loops;
        LoopType type;
        std::vector<std::pair<int, float>> probes; // (frames of 0.25 s so far, y)
        bool endsActive;
    };
    // Restart at frame 11 is 2.75 s, three quarters through the third loop, so y is 7.5. Yoyo at
    // frame 5 is a quarter of the way back, also 7.5. The endless yoyo at frame 41 has done ten
    // loops and is a quarter into a forward one, giving 2.5; at frame 400 an even hundred loops
    // have brought it back to 0.
    const std::vector<Case> cases = {
        {3, LoopType::Restart, {{2, 5}, {6, 5}, {11, 7.5f}, {12, 10}}, false},
        {2, LoopType::Yoyo, {{2, 5}, {5, 7.5f}, {7, 2.5f}, {8, 0}}, false},
        {-1, LoopType::Yoyo, {{4, 10}, {41, 2.5f}, {400, 0}}, true},
    };
    for (const Case& c : cases) {
        transform.SetLocalPosition({0, 0, 0});
        Tween tween = engine->GetTweens().LocalMoveY(transform, 10.0f, 1.0f).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
        int done = 0;
        for (const auto& [frames, y] : c.probes) {
            // Probes count frames from the start of the tween, so just the difference to the
            // previous probe is run: from 2 to 6 is four more frames.
            Run(frames - done, 0.25f);
            done = frames;
            EXPECT_NEAR(transform.LocalPosition().y, y, 1e-3f) << c.loops << " loops, at frame " << frames;
        }
        EXPECT_EQ(tween.IsActive(), c.endsActive) << c.loops;
        // Ends the endless yoyo, which no number of frames would. In the other cases the tween has
        // already ended by now.
        tween.Kill();
    }
}

TEST_F(TweenKindsTest, PauseHoldsPlayGoesOnRewindAndRestartGoBackToTheStart)
{
    transform.SetLocalPosition({0, 0, 0});
    Tween tween = engine->GetTweens().LocalMoveY(transform, 10.0f, 1.0f).SetEase(Ease::Linear);
    // Half of the 1 s move, so y is 5 when the pause begins.
    Run(2, 0.25f);
    tween.Pause();
    // One full second passes while paused, enough to finish the move if paused time counted.
    Run(4, 0.25f);
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_NEAR(transform.LocalPosition().y, 5.0f, 1e-4f);
    tween.Play();
    // Goes on from 0.5 s to 0.75 s, so y is 7.5 and the paused second has been left out.
    Run(1, 0.25f);
    EXPECT_NEAR(transform.LocalPosition().y, 7.5f, 1e-4f);

    // The start value is back at once, without a step in between. The frames after it leave y at
    // 0, so a rewound tween waits, still active, until it is told to play.
    tween.Rewind();
    EXPECT_EQ(transform.LocalPosition().y, 0.0f);
    Run(4, 0.25f);
    EXPECT_EQ(transform.LocalPosition().y, 0.0f);
    EXPECT_TRUE(tween.IsActive());

    // Unlike Rewind, this also sets the tween playing: one frame later y is 2.5, and three more
    // complete the second.
    tween.Restart();
    EXPECT_TRUE(tween.IsPlaying());
    Run(1, 0.25f);
    EXPECT_NEAR(transform.LocalPosition().y, 2.5f, 1e-4f);
    Run(3, 0.25f);
    EXPECT_EQ(transform.LocalPosition().y, 10.0f);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenKindsTest, InsertedStepsRunBesideAppendedOnesAndStepsAtOneTimeRunInTheOrderAdded)
{
    Tweens& tweens = engine->GetTweens();
    transform.SetLocalPosition({0, 0, 0});
    std::vector<std::string> log;
    TweenSequence sequence = tweens.Sequence(object);
    // The appended move takes 0 to 0.5 s and the inserted scale 0 to 1 s. The insert moves the
    // sequence's end to 1 s, so the callback appended next runs there and not at 0.5 s. The
    // interval then leads to 1.5 s, where two callbacks share one moment.
    sequence.Append(tweens.LocalMoveY(transform, 5.0f, 0.5f).SetEase(Ease::Linear))
        .Insert(0, tweens.ScaleTo(transform, {2, 2, 2}, 1.0f).SetEase(Ease::Linear))
        .AppendCallback([&] { log.push_back("after both"); })
        .AppendInterval(0.5f)
        .AppendCallback([&] { log.push_back("after the interval"); })
        .AppendCallback([&] { log.push_back("then this"); })
        .OnComplete([&] { log.push_back("complete"); });
    // Ends at 0.25 s, inside the existing length, so the duration stays 1.5 s. Its callback logs y
    // to show which of the two moves had written last by then.
    sequence.Insert(0, tweens.LocalMoveY(transform, 1.0f, 0.25f).SetEase(Ease::Linear).OnComplete([&] {
        log.push_back("inserted move ended at y " + std::to_string(static_cast<int>(transform.LocalPosition().y)));
    }));
    EXPECT_DOUBLE_EQ(sequence.AsTween().Duration(), 1.5);
    Run(1, 0.25f);
    // The appended move and the later-inserted one both write y: the one added later wins.
    EXPECT_NEAR(transform.LocalPosition().y, 1.0f, 1e-4f);
    // A quarter of the way from scale 1 to 2, which shows the inserted step running at the same
    // time as the moves.
    EXPECT_NEAR(transform.LocalScale().x, 1.25f, 1e-4f);
    // At 0.5 s the inserted move is over and no longer writes y, so the appended move's end value
    // of 5 shows.
    Run(1, 0.25f);
    EXPECT_NEAR(transform.LocalPosition().y, 5.0f, 1e-4f);
    EXPECT_THAT(log, ::testing::ElementsAre("inserted move ended at y 1"));
    // Reaches 1 s, where the scale ends and the first callback is due.
    Run(2, 0.25f);
    EXPECT_EQ(transform.LocalScale(), glm::vec3(2, 2, 2));
    EXPECT_THAT(log, ::testing::ElementsAre("inserted move ended at y 1", "after both"));
    // Reaches 1.5 s: both callbacks run in the order they were appended, and the sequence's own
    // completion comes after them.
    Run(2, 0.25f);
    EXPECT_THAT(log, ::testing::ElementsAre("inserted move ended at y 1", "after both", "after the interval", "then this",
                                            "complete"));
    EXPECT_FALSE(sequence.AsTween().IsActive());
}

TEST_F(TweenKindsTest, ALoopingSequenceReplaysItsStepsFromTheirStarts)
{
    Tweens& tweens = engine->GetTweens();
    transform.SetLocalPosition({0, 0, 0});
    int calls = 0;
    TweenSequence sequence = tweens.Sequence(object);
    // The second move starts where the first one ends, at 4, so half-way through it y is 6.
    sequence.Append(tweens.LocalMoveY(transform, 4.0f, 0.5f).SetEase(Ease::Linear))
        .AppendCallback([&] { ++calls; })
        .Append(tweens.LocalMoveY(transform, 8.0f, 0.5f).SetEase(Ease::Linear));
    sequence.AsTween().SetLoops(2, LoopType::Restart);
    Run(3, 0.25f); // 0.75 s: half-way through the second move
    EXPECT_NEAR(transform.LocalPosition().y, 6.0f, 1e-4f);
    // The first move must begin at 0 again, which gives 2 half-way. Starting from the 8 that the
    // first loop left behind would give 6.
    Run(2, 0.25f); // 1.25 s: the second loop's first move, from the start again
    EXPECT_NEAR(transform.LocalPosition().y, 2.0f, 1e-4f);
    EXPECT_EQ(calls, 1);
    // Reaches 2 s, the end of the second loop, having passed the callback a second time at 1.5 s.
    Run(3, 0.25f);
    EXPECT_EQ(transform.LocalPosition().y, 8.0f);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(sequence.AsTween().IsActive());
}

TEST_F(TweenKindsTest, IsTweeningTellsTargetsApartAndCountsPausedTweensAndSequenceSteps)
{
    SceneObject& other = engine->CreateObject("other");
    Tweens& tweens = engine->GetTweens();
    EXPECT_FALSE(tweens.IsTweening(object));
    Tween tween = tweens.ScaleTo(transform, {2, 2, 2}, 1.0f);
    tween.Pause();
    TweenSequence sequence = tweens.Sequence(object);
    // The sequence belongs to one object while its step moves another, so the step's own target
    // has to be found too.
    sequence.Append(tweens.LocalMoveY(other.GetTransform(), 1.0f, 0.5f));
    EXPECT_TRUE(tweens.IsTweening(object));
    EXPECT_TRUE(tweens.IsTweening(other));
    // Killing the sequence takes its step along, so the other object is free. The first object
    // still counts as tweening through its paused scale tween.
    sequence.AsTween().Kill();
    EXPECT_FALSE(tweens.IsTweening(other));
    EXPECT_TRUE(tweens.IsTweening(object));
    tween.Kill();
    EXPECT_FALSE(tweens.IsTweening(object));
}

TEST(EaseTest, CurvesStartAtZeroEndAtOneAndPassTheirMiddles)
{
    struct Case {
        Ease ease;
        float at, expected;
    };
    // InOutSine at 0.25 is (1 - cos(pi / 4)) / 2 = 0.1464466. Flash is expected to reach 1 at half
    // time and still be there at 0.8. The default ease gives 1 - 0.5 * 0.5 = 0.75 at the middle.
    for (const Case c : {Case{Ease::Linear, 0.3f, 0.3f}, Case{Ease::InOutSine, 0.5f, 0.5f},
                         Case{Ease::InOutSine, 0.25f, 0.14644661f}, Case{Ease::Flash, 0.25f, 0.5f},
                         Case{Ease::Flash, 0.5f, 1.0f}, Case{Ease::Flash, 0.8f, 1.0f}, Case{DefaultEase, 0.5f, 0.75f}}) {
        EXPECT_NEAR(Evaluate(c.ease, c.at), c.expected, 1e-6f) << static_cast<int>(c.ease) << " at " << c.at;
        // Both ends are compared exactly, where the point between them has a tolerance.
        EXPECT_EQ(Evaluate(c.ease, 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(c.ease, 1.0f), 1.0f);
    }
}

} // namespace
} // namespace qel::test
