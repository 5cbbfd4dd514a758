/*
 * Checks the helpers built on scene objects: a pool of prefab instances, objects kept by the
 * session, tree lookups, filling a parent to a child count, and writing localized text. Each test
 * builds a small tree, calls the helper and steps the engine where a destruction has to take
 * effect; until then a destroyed object still counts as present. Refs tell live objects from dead
 * ones after such a step, when plain references may dangle.
 */
#include "engine/support/EngineTestSupport.h"

#include "engine/session/EngineUtilities.h"
#include "engine/session/GameObjectPool.h"
#include "engine/session/GameSession.h"
#include "engine/text/ITextComponent.h"
#include "engine/text/LocalizeTextComponent.h"
#include "engine/text/TextLocalization.h"
#include "foundation/localization/Database.h"
#include "foundation/localization/LocalizationService.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

namespace qel::test {
namespace {

using ::testing::ElementsAre;

// Minimal text component that keeps what it is given, so that a test can read back what the
// localization helpers wrote.
class Label : public Component, public ITextComponent {
public:
    const std::string& Text() const override { return _text; }
    void SetText(std::string text) override { _text = std::move(text); }

private:
    std::string _text;
};

class SessionHelpersTest : public ::testing::Test, protected EngineFixture {};

TEST_F(SessionHelpersTest, PoolReusesReturnedInstancesAndReplacesDestroyedOnes)
{
    assets->Set("prefabs/Card.json", R"({"name": "Card", "components": [{"type": "Recorder"}]})");
    GameObjectPool pool(*engine, engine->Prefabs().Load("prefabs/Card"));
    SceneObject& holder = engine->CreateObject("holder");

    SceneObject& a = pool.Get({1, 2, 3}, glm::quat(1, 0, 0, 0), {2, 2, 2}, true);
    a.GetTransform().SetParent(&holder.GetTransform());
    pool.Return(Ref<SceneObject>(a));
    // Queued twice, one object would be handed out by two later Get calls.
    pool.Return(Ref<SceneObject>(a)); // once only
    EXPECT_EQ(pool.QueuedCount(), 1u);
    EXPECT_FALSE(a.ActiveSelf());
    // Return also takes the instance off its holder, so destroying the holder later would not take
    // the pooled object with it.
    EXPECT_EQ(a.GetTransform().Parent(), nullptr);

    // The last argument is the active state: with false the reused instance is placed but stays
    // inactive.
    SceneObject& again = pool.Get({4, 5, 6}, glm::quat(1, 0, 0, 0), {1, 1, 1}, false);
    EXPECT_EQ(&again, &a);
    EXPECT_EQ(again.GetTransform().Position(), glm::vec3(4, 5, 6));
    EXPECT_FALSE(again.ActiveSelf());

    pool.Return(Ref<SceneObject>(again));
    Ref<SceneObject> pooled(again);
    // Destroys the instance while it waits in the pool. The next Get has to pass over the dead
    // entry and build a new one from the prefab; `a` and `again` must not be used after the Step.
    again.Destroy();
    engine->Step(0.1f);
    SceneObject& fresh = pool.Get({0, 0, 0}, glm::quat(1, 0, 0, 0), {1, 1, 1}, true);
    EXPECT_FALSE(pooled);
    EXPECT_TRUE(fresh.IsAlive());
    EXPECT_EQ(fresh.Name(), "Card");

    pool.Return(Ref<SceneObject>(fresh));
    // Clean empties the queue and destroys what was in it; the Step lets that destruction take
    // effect before the roots are counted.
    pool.Clean();
    engine->Step(0.1f);
    EXPECT_EQ(pool.QueuedCount(), 0u);
    EXPECT_EQ(engine->Scenes().ActiveScene().RootObjects().size(), 1u); // the holder
}

TEST_F(SessionHelpersTest, PreservedObjectsSurviveLoadsAndAreDestroyedOnceBySessionDestroy)
{
    SceneObject& root = engine->CreateObject("root");
    SceneObject& child = engine->CreateObject("child", &root.GetTransform());
    child.Add<Recorder>();
    // The root moves to the kept scene along with the child, but only the child goes on the
    // session's list. That is why Destroy below removes the child and leaves the root.
    GameSession::PreserveOnLoad(child); // moves the whole tree
    GameSession::PreserveOnLoad(child);
    EXPECT_EQ(GameSession::Objects().size(), 1u);
    EXPECT_EQ(&root.GetScene(), &engine->Scenes().KeptScene());
    hooks.Take();

    // The list is empty at once, while the object lives on to the end of the next frame and still
    // gets its start and frame hooks.
    GameSession::Destroy();
    EXPECT_TRUE(GameSession::Objects().empty());
    engine->Step(0.1f);
    EXPECT_THAT(hooks.Take(), ElementsAre("child.OnStart", "child.OnFrame", "child.OnDisabled", "child.OnDestroyed"));
    EXPECT_TRUE(engine->Scenes().KeptScene().RootObjects().size() == 1u); // the root stays
}

TEST_F(SessionHelpersTest, ObjectHelpersFollowTheTree)
{
    SceneObject& top = engine->CreateObject("top");
    SceneObject& mid = engine->CreateObject("mid", &top.GetTransform());
    SceneObject& leaf = engine->CreateObject("leaf", &mid.GetTransform());
    SceneObject& other = engine->CreateObject("other");
    Recorder& topRecorder = top.Add<Recorder>();
    // Done before the leaf gets its Recorder, so that component never wakes; the lookups below
    // have to find it all the same.
    mid.SetActive(false);
    Recorder& leafRecorder = leaf.Add<Recorder>();

    EXPECT_EQ(EngineUtilities::FindComponentInParent<Recorder>(&leaf), &leafRecorder);
    // The search begins at the object itself and climbs: mid has no Recorder, so the one on top is
    // found.
    EXPECT_EQ(EngineUtilities::FindComponentInParent<Recorder>(&mid), &topRecorder);
    EXPECT_EQ(EngineUtilities::FindComponentInParent<Recorder>(&other), nullptr);
    EXPECT_EQ(EngineUtilities::FindComponentInParent<Recorder>(nullptr), nullptr);
    EXPECT_EQ(EngineUtilities::GetChildComponentWithParentName<Recorder>(&top, "leaf"), &leafRecorder); // inactive too
    // The name picks the object that must hold the component. The Recorder on the leaf below mid
    // does not count.
    EXPECT_EQ(EngineUtilities::GetChildComponentWithParentName<Recorder>(&top, "mid"), nullptr);

    EXPECT_TRUE(EngineUtilities::IsParentOf(top, &leaf));
    // An object counts as its own parent here, which callers that want strict ancestors have to
    // allow for.
    EXPECT_TRUE(EngineUtilities::IsParentOf(top, &top));
    EXPECT_FALSE(EngineUtilities::IsParentOf(mid, &top));
    EXPECT_FALSE(EngineUtilities::IsParentOf(top, nullptr));

    std::vector<std::string> visited;
    // The final true makes the walk go below the direct children. The starting transform itself is
    // not visited.
    EngineUtilities::ForEachChild(top.GetTransform(), [&](Transform& t) { visited.push_back(t.Owner().Name()); }, true);
    EXPECT_THAT(visited, ElementsAre("mid", "leaf"));

    Ref<SceneObject> leafRef(leaf);
    SceneObject* leafPointer = &leaf;
    EXPECT_FALSE(EngineUtilities::IsNullOrDestroyedVantorObject(leafPointer));
    leaf.Destroy();
    EXPECT_FALSE(EngineUtilities::IsNullOrDestroyedVantorObject(leafRef)); // until the frame ends
    engine->Step(0.1f);
    EXPECT_TRUE(EngineUtilities::IsNullOrDestroyedVantorObject(leafRef));
    EXPECT_TRUE(EngineUtilities::IsNullOrDestroyedVantorObject(static_cast<const EngineObject*>(nullptr)));
    // From the Step on, `leaf` and leafPointer dangle, so the dead object is reached only through
    // its Ref.
    EXPECT_FALSE(EngineUtilities::IsParentOf(top, leafRef.Get()));
}

TEST_F(SessionHelpersTest, GetChildSafeGivesNoneOutsideTheChildren)
{
    SceneObject& parent = engine->CreateObject("parent");
    SceneObject& first = engine->CreateObject("first", &parent.GetTransform());
    SceneObject& second = engine->CreateObject("second", &parent.GetTransform());
    const Transform& t = parent.GetTransform();
    // Beyond the two real children come one past the end, a negative index and both extremes.
    // INT32_MAX would expose a bounds check that adds to the index, since index + 1 overflows
    // there.
    const struct {
        std::int32_t index;
        const SceneObject* child;
    } cases[] = {{0, &first}, {1, &second}, {2, nullptr}, {-1, nullptr}, {INT32_MIN, nullptr}, {INT32_MAX, nullptr}};
    for (const auto& c : cases) {
        Transform* got = EngineUtilities::GetChildSafe(t, c.index);
        EXPECT_EQ(got ? &got->Owner() : nullptr, c.child) << "index " << c.index;
    }
    EXPECT_EQ(t.GetChild(t.ChildCount()), nullptr);
    EXPECT_EQ(t.GetChild(-1), nullptr);
}

TEST_F(SessionHelpersTest, EnsureChildCountFillsFromTheTemplateAndDestroysTheRest)
{
    assets->Set("prefabs/Row.json", R"({"name": "Row", "components": [{"type": "Recorder"}]})");
    const auto row = engine->Prefabs().Load("prefabs/Row");
    ASSERT_NE(row, nullptr);
    SceneObject& list = engine->CreateObject("list");
    Transform& t = list.GetTransform();

    EngineUtilities::EnsureChildCount(t, *row, 2); // from none
    ASSERT_EQ(t.ChildCount(), 2);
    EXPECT_EQ(t.GetChild(0)->Owner().Name(), "Row");
    EXPECT_NE(t.GetChild(1)->Owner().Get<Recorder>(), nullptr);

    // Only the missing 4 - 2 = 2 rows are created, and they are there at once, without a Step.
    EngineUtilities::EnsureChildCount(t, *row, 4);
    ASSERT_EQ(t.ChildCount(), 4);
    std::vector<Ref<SceneObject>> rows;
    for (std::int32_t i = 0; i < 4; ++i)
        rows.emplace_back(t.GetChild(i)->Owner());

    EngineUtilities::EnsureChildCount(t, *row, 2); // the third and fourth go at the end of the frame
    // Children waiting to be destroyed still count until the frame ends, so code that needs the
    // new count must wait for the Step.
    EXPECT_EQ(t.ChildCount(), 4);
    engine->Step(0.1f);
    ASSERT_EQ(t.ChildCount(), 2);
    EXPECT_TRUE(rows[0] && rows[1]);
    EXPECT_FALSE(rows[2] || rows[3]);
    // The surplus is taken from the end, so the surviving rows keep their index and identity.
    EXPECT_EQ(&t.GetChild(0)->Owner(), rows[0].Get());

    EngineUtilities::EnsureChildCount(t, *row, 2); // already there: nothing changes
    engine->Step(0.1f);
    EXPECT_EQ(t.ChildCount(), 2);
    EXPECT_TRUE(rows[0] && rows[1]);
}

TEST_F(SessionHelpersTest, LocalizeWritesIntoTheFirstTextBelowAndWarnsWithoutOne)
{
    SceneObject& widget = engine->CreateObject("widget");
    SceneObject& textObject = engine->CreateObject("text", &widget.GetTransform());
    Label& label = textObject.Add<Label>();
    Recorder& owner = widget.Add<Recorder>();

    // The text sits on a child of the owner's object, so the search goes downward. With no
    // localize component there, the arguments are simply joined with a space.
    TextLocalization::Localize(&owner, 3, "cards");
    EXPECT_EQ(label.Text(), "3 cards");

    LocalizationService::Instance().Add(std::make_unique<Database>(Database::Table{{"en", {{"Deck::Count", "{0} of {1}"}}}}));
    LocalizeTextComponent& localize = widget.Add<LocalizeTextComponent>();
    // With a key set, the arguments fill the numbered places of its text instead: 2 goes to {0}
    // and 30 to {1}, giving "2 of 30".
    localize.SetKey("Deck::Count");
    TextLocalization::Localize(&owner, 2, 30);
    EXPECT_EQ(label.Text(), "2 of 30");

    ObjectLogCapture log;
    SceneObject& bare = engine->CreateObject("bare");
    // This object has no text on or below it, so the call writes nothing and leaves one warning
    // that names the component it was given.
    TextLocalization::SetChildText(bare.Add<Recorder>(), "x");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].type, EngineLog::LogType::Warning);
    EXPECT_EQ(log.lines[0].context, "Recorder on 'bare'");
    // A null owner only has to be survived; the test passes if the call returns.
    TextLocalization::Localize(nullptr, 1);
}

} // namespace
} // namespace qel::test
