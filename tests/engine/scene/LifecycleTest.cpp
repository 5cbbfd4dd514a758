/*
 * Takes objects and components through waking, enabling, starting, frames, reparenting and
 * destruction, and compares the exact order of their hooks. Recorder components add "object.Hook"
 * entries to `hooks`; Take returns the entries gathered so far and empties the list, so an
 * expectation covers just what happened since the previous Take. A bare Take throws away setup
 * entries. Wake, enable, disable and reparent hooks fire inside the call that causes them, while
 * start and frame hooks need a Step, and destroy hooks a Step or the engine's shutdown.
 */
#include "engine/support/EngineTestSupport.h"

#include "engine/scene/Transform.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qel::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class LifecycleTest : public ::testing::Test, protected EngineFixture {};

TEST_F(LifecycleTest, AddWakesOnActiveObjectsOnlyAndActivationEnablesAndDisables)
{
    SceneObject& on = engine->CreateObject("on");
    on.Add<Recorder>();
    EXPECT_THAT(hooks.Take(), ElementsAre("on.OnWake", "on.OnEnabled"));

    SceneObject& off = engine->CreateObject("off");
    off.SetActive(false);
    // On an inactive object the component stays asleep; its OnWake is held back until the object
    // first becomes active, and does not run again on later activations.
    Recorder& sleeper = off.Add<Recorder>();
    EXPECT_THAT(hooks.Take(), IsEmpty());

    off.SetActive(true);
    EXPECT_THAT(hooks.Take(), ElementsAre("off.OnWake", "off.OnEnabled"));
    off.SetActive(false);
    EXPECT_THAT(hooks.Take(), ElementsAre("off.OnDisabled"));
    // The enable hooks follow the combined state of component and object. The object is already
    // inactive here, so switching the component off changes nothing and fires no OnDisabled.
    sleeper.SetEnabled(false);
    off.SetActive(true); // woken already, disabled itself: nothing
    EXPECT_THAT(hooks.Take(), IsEmpty());
    sleeper.SetEnabled(true);
    EXPECT_THAT(hooks.Take(), ElementsAre("off.OnEnabled"));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesTheSubtreeInTreeOrder)
{
    SceneObject& parent = engine->CreateObject("parent");
    SceneObject& child = engine->CreateObject("child", &parent.GetTransform());
    parent.Add<Recorder>();
    child.Add<Recorder>();
    hooks.Take();
    parent.SetActive(false);
    EXPECT_FALSE(child.ActiveInHierarchy());
    // ActiveSelf is the child's own flag and is left alone; ActiveInHierarchy also takes the
    // ancestors into account.
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_THAT(hooks.Take(), ElementsAre("parent.OnDisabled", "child.OnDisabled"));
}

TEST_F(LifecycleTest, StartRunsOnceBeforeTheFirstFrameAndWaitsWhileDisabled)
{
    SceneObject& a = engine->CreateObject("a");
    Recorder& ra = a.Add<Recorder>();
    ra.SetEnabled(false);
    hooks.Take();
    engine->Step(0.1f);
    EXPECT_THAT(hooks.Take(), IsEmpty()); // disabled before its start: no start yet

    ra.SetEnabled(true);
    // Drops the OnEnabled entry, so that the next check lists only what the Step caused.
    hooks.Take();
    engine->Step(0.1f);
    EXPECT_THAT(hooks.Take(), ElementsAre("a.OnStart", "a.OnFrame"));
    engine->Step(0.1f);
    EXPECT_THAT(hooks.Take(), ElementsAre("a.OnFrame"));
}

// Adds a component to another object from its frame hook.
class Spawner : public Component {
public:
    SceneObject* target = nullptr;
    void OnFrame() override
    {
        // OnFrame runs in every step, so this check keeps the target at one Recorder.
        if (target && !target->Get<Recorder>())
            target->Add<Recorder>();
    }
};

TEST_F(LifecycleTest, AComponentAddedDuringTheFramePassFirstRunsNextFrameAfterItsStart)
{
    SceneObject& host = engine->CreateObject("host");
    SceneObject& late = engine->CreateObject("late");
    host.Add<Spawner>().target = &late;
    // The new component wakes and enables within the frame pass, but this step's start hooks have
    // already run. It is therefore left out of the rest of the pass, or its OnFrame would come
    // before its OnStart.
    engine->Step(0.1f);
    EXPECT_THAT(hooks.Take(), ElementsAre("late.OnWake", "late.OnEnabled"));
    engine->Step(0.1f);
    EXPECT_THAT(hooks.Take(), ElementsAre("late.OnStart", "late.OnFrame"));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheFrameEndAndTakesTheChildren)
{
    SceneObject& parent = engine->CreateObject("parent");
    SceneObject& child = engine->CreateObject("child", &parent.GetTransform());
    parent.Add<Recorder>();
    Ref<Recorder> childRecorder(child.Add<Recorder>());
    // Refs turn empty when their target dies. The plain references `parent` and `child` dangle
    // after the step that destroys them, so later checks go through the Refs.
    Ref<SceneObject> parentRef(parent), childRef(child);
    engine->Step(0.1f);
    hooks.Take();

    parent.Destroy();
    EXPECT_TRUE(parentRef); // still there until the destroy pass
    EXPECT_TRUE(parent.IsDestroying());
    EXPECT_THAT(hooks.Take(), IsEmpty());

    engine->Step(0.1f);
    // Both objects still get their last frame. Then the whole tree is disabled, parent first,
    // before the first OnDestroyed runs, so a destroy hook meets no sibling or child that is still
    // enabled.
    EXPECT_THAT(hooks.Take(), ElementsAre("parent.OnFrame", "child.OnFrame", "parent.OnDisabled", "child.OnDisabled",
                                          "parent.OnDestroyed", "child.OnDestroyed"));
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(childRecorder);
    EXPECT_EQ(childRef, nullptr);
    // Following a dead Ref throws instead of touching freed memory.
    EXPECT_THROW((void)childRecorder->Enabled(), MissingReferenceError);
    EXPECT_TRUE(engine->Scenes().ActiveScene().RootObjects().empty());
    EXPECT_EQ(engine->Scenes().ActiveScene().ObjectCount(), 0u);

    engine->Step(0.1f);
    EXPECT_THAT(hooks.Take(), IsEmpty());
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsItsObject)
{
    SceneObject& object = engine->CreateObject("object");
    Ref<Recorder> first(object.Add<Recorder>());
    Recorder& second = object.Add<Recorder>();
    engine->Step(0.1f);
    hooks.Take();
    first->Destroy();
    engine->Step(0.1f);
    // Both Recorders share one object name. The two OnFrame entries show that the destroyed one
    // still ran this frame; the disable and destroy entries belong to it alone.
    EXPECT_THAT(hooks.Take(), ElementsAre("object.OnFrame", "object.OnFrame", "object.OnDisabled", "object.OnDestroyed"));
    EXPECT_FALSE(first);
    ASSERT_EQ(object.Components().size(), 1u);
    EXPECT_EQ(object.Components()[0].get(), &second);
    engine->Step(0.1f);
    EXPECT_THAT(hooks.Take(), ElementsAre("object.OnFrame"));
}

TEST_F(LifecycleTest, ReparentHooksRunAroundSetParentForTheMovedSubtree)
{
    SceneObject& a = engine->CreateObject("a");
    SceneObject& b = engine->CreateObject("b");
    SceneObject& moved = engine->CreateObject("moved", &a.GetTransform());
    SceneObject& below = engine->CreateObject("below", &moved.GetTransform());
    // The Recorder on the new parent shows that reparent hooks go to the moved subtree only: no
    // entry of b is expected.
    b.Add<Recorder>();
    moved.Add<Recorder>();
    below.Add<Recorder>();
    b.GetTransform().SetLocalPosition({10, 0, 0});
    moved.GetTransform().SetLocalPosition({1, 2, 3});
    hooks.Take();

    moved.GetTransform().SetParent(&b.GetTransform());
    EXPECT_THAT(hooks.Take(), ElementsAre("moved.OnParentChanging", "below.OnParentChanging", "moved.OnParentChanged",
                                          "below.OnParentChanged"));
    EXPECT_EQ(moved.GetTransform().Parent(), &b.GetTransform());
    EXPECT_EQ(a.GetTransform().ChildCount(), 0);
    EXPECT_EQ(moved.GetTransform().Position(), glm::vec3(1, 2, 3)); // world position kept
    // The new parent sits at x = 10, so keeping world x = 1 needs a local x of 1 - 10 = -9.
    EXPECT_EQ(moved.GetTransform().LocalPosition(), glm::vec3(-9, 2, 3));

    moved.GetTransform().SetParent(&b.GetTransform()); // same parent: nothing
    // Accepting this would close a loop in the tree. The refusal comes before the hooks, so
    // nothing is recorded.
    moved.GetTransform().SetParent(&below.GetTransform()); // under its own child: refused
    EXPECT_THAT(hooks.Take(), IsEmpty());
    EXPECT_EQ(moved.GetTransform().Parent(), &b.GetTransform());

    b.SetActive(false);
    hooks.Take();
    moved.GetTransform().SetParent(nullptr, false); // out from under an inactive parent
    // Leaving the inactive parent makes the subtree active, and the enable hooks fall between the
    // changing and changed hooks: by OnParentChanged the active state already matches the new
    // place.
    EXPECT_THAT(hooks.Take(), ElementsAre("moved.OnParentChanging", "below.OnParentChanging", "moved.OnEnabled",
                                          "below.OnEnabled", "moved.OnParentChanged", "below.OnParentChanged"));
    EXPECT_EQ(moved.GetTransform().LocalPosition(), glm::vec3(-9, 2, 3)); // local kept
}

TEST_F(LifecycleTest, AThrowingHookIsLoggedWithItsComponentAndTheFrameGoesOn)
{
    ObjectLogCapture log;
    SceneObject& bad = engine->CreateObject("bad");
    bad.Add<Recorder>().throwIn = "OnFrame";
    engine->CreateObject("good").Add<Recorder>();
    hooks.Take();

    engine->Step(0.1f);
    // Recorder notes the call before it throws, so "bad.OnFrame" is listed although the hook
    // failed, and "good" still gets its turn after it.
    EXPECT_THAT(hooks.Take(), ElementsAre("bad.OnStart", "good.OnStart", "bad.OnFrame", "good.OnFrame"));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].type, EngineLog::LogType::Exception);
    EXPECT_EQ(log.lines[0].context, "Recorder on 'bad'");
    EXPECT_THAT(log.lines[0].message, ::testing::HasSubstr("OnFrame of Recorder on 'bad'"));
    EXPECT_THAT(log.lines[0].message, ::testing::HasSubstr("boom in OnFrame"));

    engine->Step(0.1f); // only that call was lost: the component keeps running
    EXPECT_THAT(hooks.Take(), ElementsAre("bad.OnFrame", "good.OnFrame"));
}

TEST_F(LifecycleTest, AThrowingWakeStillEnablesTheComponent)
{
    ObjectLogCapture log;
    SceneObject& object = engine->CreateObject("object");
    // throwIn can be set only once Add has returned, and on an active object Add would already
    // have run OnWake. Starting inactive moves the wake into SetActive(true) below.
    object.SetActive(false);
    object.Add<Recorder>().throwIn = "OnWake";
    object.SetActive(true);
    EXPECT_THAT(hooks.Take(), ElementsAre("object.OnWake", "object.OnEnabled"));
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(LifecycleTest, EngineShutdownRunsTheDestroyHooks)
{
    engine->CreateObject("object").Add<Recorder>();
    hooks.Take();
    // Shutdown destroys the objects without a Step, so OnStart never ran, yet the disable and
    // destroy hooks still do. They write into `hooks`, which has to outlive the engine.
    engine.reset();
    EXPECT_THAT(hooks.Take(), ElementsAre("object.OnDisabled", "object.OnDestroyed"));
}

} // namespace
} // namespace qel::test
