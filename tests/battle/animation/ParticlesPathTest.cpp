/*
 * Checks paths through points and the controller that moves a particle system's particles along
 * them. A path is queried by distance and gives a point with a frame of forward, up and right,
 * either straight between the points or smoothed by Catmull-Rom. ParticlesPathData builds such a
 * path from its object's children or from a line, and ParticlePathController places each particle
 * on it by its age. The path tests need no engine; the controller tests step one for a fixed
 * number of frames and read the particles back.
 */
#include "battle/BattleComponents.h"
#include "battle/animation/Math_Functions.h"
#include "battle/animation/ParticlePathController.h"
#include "battle/animation/ParticlesPath.h"
#include "battle/animation/ParticlesPathData.h"
#include "engine/core/Engine.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/prefabs/Prefab.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <vector>

namespace qel::test {
namespace {

using namespace qel::Particles;

void ExpectNear(glm::vec3 actual, glm::vec3 expected, const std::string& what, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// One up per point, along -z, so it is perpendicular to any path that lies flat in the xy plane.
std::vector<glm::vec3> Ups(std::size_t n)
{
    return std::vector<glm::vec3>(n, glm::vec3(0, 0, -1));
}

TEST(ParticlesPathTest, AnOpenTwoPointPathClampsToItsEndsAndFacesFromFirstToSecond)
{
    for (const bool smooth : {false, true}) {
        ParticlesPath path;
        // The step from (1, 1) to (4, 5) is (3, 4), so the length is 5 and the direction (0.6,
        // 0.8).
        path.SetPoints({{1, 1, 0}, {4, 5, 0}}, Ups(2), false);
        EXPECT_EQ(path.TotalDistance, 5.0f);
        struct Case {
            float dist;
            glm::vec3 point;
        };
        // One query before the start, one past the end, both ends and the middle. With only two
        // points the smooth path must give the same points as the straight one.
        for (const Case c : {Case{-3, {1, 1, 0}}, Case{0, {1, 1, 0}}, Case{2.5f, {2.5f, 3, 0}}, Case{5, {4, 5, 0}},
                             Case{99, {4, 5, 0}}}) {
            const ParticlesPathPoint p = path.GetPathPoint(c.dist, smooth);
            const std::string what = (smooth ? "smooth at " : "straight at ") + std::to_string(c.dist);
            ExpectNear(p.point, c.point, what);
            ExpectNear(p.forward, {0.6f, 0.8f, 0}, what, 1e-4f);
            EXPECT_NEAR(glm::length(p.right), 1.0f, 1e-5f) << what;
            EXPECT_NEAR(glm::dot(p.up, p.forward), 0.0f, 1e-5f) << what;
        }
    }
}

// Corners (0,0), (1,0), (1,1), (0,1) in that order.
TEST(ParticlesPathTest, AClosedUnitSquareHasLengthFourAndWrapsItsQueries)
{
    ParticlesPath path;
    path.SetPoints({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, Ups(4), true);
    EXPECT_EQ(path.TotalDistance, 4.0f);
    // One entry more than there are points: the last is the distance at which the closing side is
    // back at the first corner.
    EXPECT_EQ(path.Distances(), (std::vector<float>{0, 1, 2, 3, 4}));
    // 4.5 wraps to 0.5, the middle of the first side. Further down, -0.5 wraps to 3.5, halfway
    // along the closing side from (0, 1) to (0, 0).
    ExpectNear(path.GetPathPoint(4.5f, false).point, {0.5f, 0, 0}, "straight at 4.5");
    ExpectNear(path.GetPathPoint(0.5f, false).point, {0.5f, 0, 0}, "straight at 0.5");
    ExpectNear(path.GetPathPoint(-0.5f, false).point, {0, 0.5f, 0}, "straight at -0.5");
    // The curve between (0, 0) and (1, 0) also takes in the neighbours (0, 1) and (1, 1). At its
    // middle the weights are -1, 9, 9 and -1 sixteenths, so y is -2/16 = -0.125 and x is (9 -
    // 1)/16 = 0.5.
    ExpectNear(path.GetPathPoint(4.5f, true).point, {0.5f, -0.125f, 0}, "smooth at 4.5");
    ExpectNear(path.GetPathPoint(0.5f, true).point, {0.5f, -0.125f, 0}, "smooth at 0.5");
    ExpectNear(path.GetPathPoint(3.5f, false).point, {0, 0.5f, 0}, "the closing side");
}

TEST(ParticlesPathTest, ASmoothOpenPathStartsExactlyAtItsFirstPoint)
{
    ParticlesPath path;
    path.SetPoints({{0.3f, -2.7f, 0.1f}, {1, 0, 0}, {2, 3, 0}, {5, 3, 1}}, Ups(4), false);
    // Compared exactly, not within a tolerance: values such as 0.3 and -2.7 would show any
    // rounding by the curve formula.
    EXPECT_EQ(path.GetPathPoint(0, true).point, glm::vec3(0.3f, -2.7f, 0.1f));
    EXPECT_EQ(path.GetPathPoint(path.TotalDistance, true).point, glm::vec3(5, 3, 1));
}

// All points in one place: every query is that place, with no direction, and nothing divides
// by the zero length.
TEST(ParticlesPathTest, APathOfNoLengthGivesItsFirstPoint)
{
    for (const bool closed : {false, true}) {
        ParticlesPath path;
        path.SetPoints({{2, 3, 0}, {2, 3, 0}, {2, 3, 0}}, Ups(3), closed);
        EXPECT_EQ(path.TotalDistance, 0.0f);
        for (const float d : {0.0f, 1.0f, -1.0f})
            for (const bool smooth : {false, true}) {
                const ParticlesPathPoint p = path.GetPathPoint(d, smooth);
                EXPECT_EQ(p.point, glm::vec3(2, 3, 0)) << closed << smooth << d;
                // The zero vector stands for no direction; normalizing a step of length 0 would
                // give NaN instead.
                EXPECT_EQ(p.forward, glm::vec3(0.0f));
                EXPECT_FALSE(std::isnan(p.up.x) || std::isnan(p.right.x));
            }
    }
    // A single point makes no path: it counts as empty.
    ParticlesPath one;
    one.SetPoints({{1, 1, 1}}, Ups(1), false);
    EXPECT_TRUE(one.IsEmpty());
}

TEST(ParticlesPathTest, MathFunctionsFollowTheirFormulas)
{
    // The angle is in degrees, counted from +x towards +y.
    const glm::vec2 v = Math_Functions::AngleToVector2D(90);
    EXPECT_NEAR(v.x, 0.0f, 1e-6f);
    EXPECT_NEAR(v.y, 1.0f, 1e-6f);
    const glm::vec3 p0(0, 0, 0), p1(1, 0, 0), p2(2, 1, 0), p3(4, 1, 0);
    // The curve runs from the second point at t = 0 to the third at t = 1; the outer two only
    // shape it.
    EXPECT_EQ(Math_Functions::CatmullRom(p0, p1, p2, p3, 0), p1);
    ExpectNear(Math_Functions::CatmullRom(p0, p1, p2, p3, 1), p2, "t = 1");
}

// The ups come from the children's rotations, turned into the path's space without its scale:
// a path object squashed along z still has the frame its children's turns give.
TEST(ParticlesPathTest, AScaledPathTakesItsChildrenUpsByRotationAlone)
{
    Engine engine;
    SceneObject& object = engine.CreateObject("path");
    object.GetTransform().SetLocalScale({1, 1, 4});
    auto& data = object.Add<ParticlesPathData>();
    data.isSmooth = false;
    const glm::quat tilt = glm::angleAxis(glm::radians(45.0f), glm::vec3(1, 0, 0)); // up towards +z
    for (float x : {0.0f, 2.0f}) {
        SceneObject& child = engine.CreateObject("p", &object.GetTransform());
        child.GetTransform().SetLocalPosition({x, 0, 0});
        child.GetTransform().SetLocalRotation(tilt);
    }
    data.Update_Path();
    // Halfway along the path of length 2.
    const ParticlesPathPoint p = data.GetPathPoint(1);
    const float h = std::sqrt(0.5f);
    ExpectNear(p.forward, {1, 0, 0}, "forward");
    // The child's +y turned by 45 degrees about x has equal y and z parts. Had the scale of 4
    // along z come in, they would differ.
    ExpectNear(p.up, {0, h, h}, "up");
    // The right is the cross product of up and forward: (0, h, h) x (1, 0, 0) = (0, h, -h).
    ExpectNear(p.right, {0, h, -h}, "right");
}

class ParticlePathControllerTest : public ::testing::Test {
protected:
    // The prefab names its components by type, so the types are registered before a stream is
    // instantiated.
    ParticlePathControllerTest() { RegisterBattleComponents(engine.Components()); }
    // A stream along a straight path (0, 3) -> (4, 3) built from two children (whose up, +y, is
    // across the path).
    SceneObject& MakeStream(bool randomStart, float width)
    {
        // Each particle lives exactly one second, so its age in seconds is also its share of the
        // path. The start speed of 5 would carry particles off the line if the controller did not
        // place them.
        const std::string json = R"({"name": "Stream", "components": [
            {"type": "ParticleSystem", "rateOverTime": 40, "startLifetime": [1, 1], "startSpeed": [5, 5],
             "maxParticles": 100, "shape": "Circle"},
            {"type": "ParticlesPathData", "isSmooth": false},
            {"type": "ParticlePathController", "hasRandomStartingPoints": )" +
                                 std::string(randomStart ? "true" : "false") + R"(, "pathWidth": )" +
                                 std::to_string(width) + R"(}],
            "children": [{"name": "a", "position": [0, 3, 0]}, {"name": "b", "position": [4, 3, 0]}]})";
        auto prefab = Prefab::Parse(json, "stream");
        return engine.Instantiate(*prefab);
    }
    Engine engine;
};

TEST_F(ParticlePathControllerTest, ParticlesMoveAlongThePathByAgeAndWidthZeroKeepsThemOnIt)
{
    SceneObject& stream = MakeStream(false, 0);
    // The child was named "b" in the prefab: building the path renames the children by their
    // index.
    EXPECT_EQ(stream.GetTransform().GetChild(1)->Owner().Name(), "point 1");
    ParticleSystem& system = *stream.Get<ParticleSystem>();
    // 50 frames are about 0.83 seconds, less than a lifetime; at 40 particles a second some 33 are
    // alive.
    for (int i = 0; i < 50; ++i)
        engine.Step(1.0f / 60.0f);
    std::vector<Particle> particles(100);
    const std::size_t n = system.GetParticles(particles);
    ASSERT_GT(n, 10u);
    for (std::size_t i = 0; i < n; ++i) {
        const Particle& p = particles[i];
        // The share of the lifetime already used, from 0 to 1. A particle with 0.25 of its second
        // left has age 0.75 and belongs at x = 3.
        const float age = 1.0f - p.remainingLifetime / p.startLifetime;
        EXPECT_NEAR(p.position.x, 4.0f * age, 1e-4f) << i;
        EXPECT_NEAR(p.position.y, 3.0f, 1e-5f) << i;
        EXPECT_EQ(p.position.z, 0.0f);
        EXPECT_NEAR(p.rotation3D.z, 270.0f, 1e-3f) << i; // +y turned to face +x
    }
}

TEST_F(ParticlePathControllerTest, RandomStartsAndAWidthSpreadParticlesAroundThePath)
{
    SceneObject& stream = MakeStream(true, 0.5f);
    ParticleSystem& system = *stream.Get<ParticleSystem>();
    // A sixth of a second, so about six particles, none of which could be far along the path by
    // age alone.
    for (int i = 0; i < 10; ++i)
        engine.Step(1.0f / 60.0f);
    std::vector<Particle> particles(100);
    const std::size_t n = system.GetParticles(particles);
    ASSERT_GT(n, 3u);
    float farthest = 0;
    float highest = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Particle& p = particles[i];
        // The path runs along x at y = 3 and z = 0, so y and z alone give the distance from it.
        const float off = std::hypot(p.position.y - 3.0f, p.position.z);
        // The width is a radius: a particle may be up to 0.5 away on any side.
        EXPECT_LE(off, 0.5f + 1e-4f) << i;
        farthest = std::max(farthest, off);
        highest = std::max(highest, p.position.x);
    }
    EXPECT_GT(farthest, 0.0f);
    // By age alone the oldest particle reaches x = 4 * 10/60, about 0.67; one beyond 0.77 must
    // have started further on.
    EXPECT_GT(highest, 4.0f * 10.0f / 60.0f + 0.1f); // some started further along than their age
}

// Built in code with the controller first: the system it moves comes after it.
TEST_F(ParticlePathControllerTest, AControllerAddedBeforeItsSystemStillMovesTheParticles)
{
    SceneObject& object = engine.CreateObject("stream");
    // A line given directly: this path needs no children.
    object.Add<ParticlesPathData>().SetLinePath({0, 3, 0}, {4, 3, 0});
    object.Add<ParticlePathController>();
    ParticleSystem& system = object.Add<ParticleSystem>();
    system.shape = ParticleShape::Point;
    system.startSpeed = {5, 5};
    for (int i = 0; i < 20; ++i)
        engine.Step(1.0f / 60.0f);
    std::vector<Particle> particles(1000);
    const std::size_t n = system.GetParticles(particles);
    ASSERT_GT(n, 0u);
    for (std::size_t i = 0; i < n; ++i)
        EXPECT_NEAR(particles[i].position.y, 3.0f, 1e-5f) << i;
}

TEST_F(ParticlePathControllerTest, AnEmptyPathLeavesTheParticlesAlone)
{
    SceneObject& object = engine.CreateObject("free");
    ParticleSystem& system = object.Add<ParticleSystem>();
    system.shape = ParticleShape::Point;
    system.startSpeed = {2, 2};
    // Neither children nor a line are given, so the path has no points.
    object.Add<ParticlesPathData>();
    object.Add<ParticlePathController>();
    for (int i = 0; i < 30; ++i)
        engine.Step(1.0f / 60.0f);
    std::vector<Particle> particles(1000);
    const std::size_t n = system.GetParticles(particles);
    ASSERT_GT(n, 0u);
    // After 30 frames the first particle has flown for about half a second at speed 2, some 1
    // unit, well past the 0.5 asked for.
    EXPECT_GT(particles[0].position.y, 0.5f); // flew by its own speed
}

} // namespace
} // namespace qel::test
