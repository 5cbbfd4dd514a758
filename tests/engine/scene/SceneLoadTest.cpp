/*
 * Loads and unloads scenes from JSON texts placed in the fixture's assets and checks the
 * operation's result, the hook order and the scene events. A load or unload call only hands back
 * an operation; the work is done in the next Step, after that frame's start and frame hooks. The
 * harder cases are destroy hooks that create objects, event handlers that throw, loads that fail
 * and engine shutdown. The last test waits for loads from a task, with a dispatcher and the engine
 * advanced in turn.
 */
#include "engine/support/EngineTestSupport.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneTasks.h"
#include "engine/session/GameSession.h"
#include "foundation/async/Task.h"
#include "foundation/async/VantorMainThreadDispatcher.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qel::test {
namespace {

using ::testing::ElementsAre;

// Leaves something behind when it goes: a new root object in the active scene (an effect, a
// pooled object handed back), as destroy hooks do.
class SpawnOnDestroy : public Component {
public:
    // Static because the engine creates these components from JSON, which leaves the test no
    // chance to hand an instance its list. The fixture sets and clears it; null means nothing is
    // recorded.
    static inline std::vector<Ref<SceneObject>>* spawned = nullptr;

protected:
    void OnDestroyed() override
    {
        SceneObject& left = GetEngine().CreateObject(Owner().Name() + " remains");
        // Kept as a Ref, so that a test can tell later whether the object left behind was
        // destroyed too.
        if (spawned)
            spawned->emplace_back(left);
    }
};

class SceneLoadTest : public ::testing::Test, protected EngineFixture {
protected:
    SceneLoadTest()
    {
        // The scene JSON names its component types as text only, so the type has to be registered
        // before Shop is loaded.
        engine->Components().Register<SpawnOnDestroy>();
        SpawnOnDestroy::spawned = &spawned;
        assets->Set("scenes/Shop.json",
                    R"({"objects": [{"name": "shop", "components": [{"type": "SpawnOnDestroy"}]}]})");
        assets->Set("scenes/Menu.json",
                    R"({"objects": [{"name": "menu", "components": [{"type": "Recorder"}]}]})");
        assets->Set("scenes/Battle.json",
                    R"({"objects": [{"name": "board", "components": [{"type": "Recorder"}]},
                                    {"name": "hud", "components": [{"type": "Recorder"}]}]})");
        // Well-formed JSON with a number where the name belongs: the load fails on the content,
        // not on the syntax.
        assets->Set("scenes/Broken.json", R"({"objects": [{"name": 5}]})");
    }
    ~SceneLoadTest() override
    {
        // Members are destroyed before the EngineFixture base. Without this reset the engine would
        // shut down there, after `events` and `spawned` are gone, while its handlers and destroy
        // hooks still write to them. The static pointer is cleared only afterwards for the same
        // reason.
        engine.reset(); // its unload events write into `events`
        SpawnOnDestroy::spawned = nullptr;
    }
    std::vector<std::string> events;
    std::vector<Ref<SceneObject>> spawned;
    // Called by a test once its setup loads are done, so that `events` holds only the part under
    // test.
    void Watch()
    {
        engine->Scenes().SceneLoaded().Subscribe([this](Scene& s, LoadSceneMode) { events.push_back("loaded " + s.Name()); });
        engine->Scenes().SceneUnloaded().Subscribe([this](Scene& s) { events.push_back("unloaded " + s.Name()); });
        engine->Scenes().ActiveSceneChanged().Subscribe(
            [this](Scene*, Scene& s) { events.push_back("active " + s.Name()); });
    }
};

TEST_F(SceneLoadTest, SingleLoadDestroysTheOldSceneBeforeTheNewOneWakesAndKeepsPreservedObjects)
{
    auto first = engine->Scenes().LoadScene("Menu");
    engine->Step(0.1f);
    ASSERT_EQ(first->GetState(), SceneOperation::State::Succeeded);
    Ref<Scene> menu(engine->Scenes().ActiveScene());
    EXPECT_EQ(menu->Name(), "Menu");

    SceneObject& kept = engine->CreateObject("kept");
    kept.Add<Recorder>();
    // Moves the object into the kept scene, which a single load does not unload.
    GameSession::PreserveOnLoad(kept);
    hooks.Take();
    Watch();

    auto op = engine->Scenes().LoadScene("Battle", LoadSceneMode::Single);
    EXPECT_FALSE(op->IsDone()); // completes in the scene pass
    engine->Step(0.1f);
    EXPECT_EQ(op->GetState(), SceneOperation::State::Succeeded);
    // The old scene gets its full last frame, then is torn down before the first new object wakes.
    // The new objects' OnStart waits for the next step, as the second check shows.
    EXPECT_THAT(hooks.Take(), ElementsAre("menu.OnStart", "kept.OnStart", "menu.OnFrame", "kept.OnFrame",
                                          "menu.OnDisabled", "menu.OnDestroyed", "board.OnWake", "board.OnEnabled",
                                          "hud.OnWake", "hud.OnEnabled"));
    EXPECT_THAT(events, ElementsAre("unloaded Menu", "active Battle", "loaded Battle"));
    EXPECT_FALSE(menu);
    EXPECT_EQ(&engine->Scenes().ActiveScene(), op->LoadedScene());
    EXPECT_TRUE(kept.IsAlive());
    EXPECT_EQ(&kept.GetScene(), &engine->Scenes().KeptScene());

    engine->Step(0.1f);
    EXPECT_THAT(hooks.Take(), ElementsAre("board.OnStart", "hud.OnStart", "kept.OnFrame", "board.OnFrame", "hud.OnFrame"));
    // GameSession is used through static calls, not through this engine, so its list of kept
    // objects is emptied before the test ends.
    GameSession::Destroy();
}

TEST_F(SceneLoadTest, AdditiveLoadKeepsTheActiveSceneAndUnloadRemovesOnlyItsScene)
{
    engine->Scenes().LoadScene("Menu");
    engine->Step(0.1f);
    Watch();
    engine->Scenes().LoadScene("Battle", LoadSceneMode::Additive);
    engine->Step(0.1f);
    EXPECT_EQ(engine->Scenes().ActiveScene().Name(), "Menu");
    EXPECT_EQ(engine->Scenes().LoadedScenes().size(), 2u);
    hooks.Take();

    auto unload = engine->Scenes().UnloadScene("Battle");
    engine->Step(0.1f);
    EXPECT_EQ(unload->GetState(), SceneOperation::State::Succeeded);
    // No "active" entry appears: neither adding a scene nor unloading one that is not active
    // changes the active scene.
    EXPECT_THAT(events, ElementsAre("loaded Battle", "unloaded Battle"));
    EXPECT_EQ(engine->Scenes().GetSceneByName("Battle"), nullptr);
    EXPECT_NE(engine->Scenes().GetSceneByName("Menu"), nullptr);
}

// Objects that destroy hooks make while their scene unloads go with the scenes being unloaded,
// whichever of several loaded scenes was active; none leaks into the new scene or the kept one.
TEST_F(SceneLoadTest, ObjectsMadeByDestroyHooksDuringAnUnloadGoWithTheOldScenes)
{
    struct Case {
        const char* first;
        const char* additive;
    };
    // The two orders put the spawning object first in the active scene, then in the additive one.
    for (const Case c : {Case{"Shop", "Menu"}, Case{"Menu", "Shop"}}) {
        // In the second round Battle is still loaded. The default mode replaces it, so the
        // additive load again brings the count to two.
        engine->Scenes().LoadScene(c.first);
        engine->Scenes().LoadScene(c.additive, LoadSceneMode::Additive);
        engine->Step(0.1f);
        ASSERT_EQ(engine->Scenes().LoadedScenes().size(), 2u) << c.first;
        // Drops the previous round's entry, so that exactly one is expected below.
        spawned.clear();

        auto op = engine->Scenes().LoadScene("Battle");
        engine->Step(0.1f);
        EXPECT_EQ(op->GetState(), SceneOperation::State::Succeeded) << c.first;
        ASSERT_EQ(spawned.size(), 1u) << c.first;
        // The object made during the unload is already dead after the same Step. The two roots
        // counted below are then just board and hud.
        EXPECT_FALSE(spawned[0]) << c.first;
        EXPECT_EQ(engine->Scenes().ActiveScene().Name(), "Battle");
        EXPECT_EQ(engine->Scenes().ActiveScene().RootObjects().size(), 2u) << c.first;
        EXPECT_TRUE(engine->Scenes().KeptScene().RootObjects().empty()) << c.first;
    }
}

// At shutdown a kept object's destroy hook may still make objects; they are destroyed too.
TEST_F(SceneLoadTest, EngineShutdownCopesWithObjectsMadeByTheLastDestroyHooks)
{
    engine->Scenes().LoadScene("Shop");
    engine->Step(0.1f);
    SceneObject& kept = engine->CreateObject("kept");
    kept.Add<SpawnOnDestroy>();
    // One spawner is in the Shop scene and one in the kept scene, so shutdown has to clear up
    // after both: two objects are made, and both must be gone.
    engine->Scenes().KeepOnLoad(kept);
    engine.reset();
    ASSERT_EQ(spawned.size(), 2u);
    EXPECT_FALSE(spawned[0]);
    EXPECT_FALSE(spawned[1]);
}

// A scene event handler that throws is logged; the load completes and the frame goes on, and
// at shutdown a throwing unload handler does not end the process.
TEST_F(SceneLoadTest, ThrowingSceneEventHandlersAreLoggedAndTheLoadCompletes)
{
    ObjectLogCapture log;
    // The generic parameter pack lets one handler fit all three events, whose signatures differ.
    // The text is captured by copy, since the handlers outlive this call.
    auto boom = [](std::string what) { return [what](auto&&...) { throw std::runtime_error(what); }; };
    engine->Scenes().SceneLoaded().Subscribe(boom("loaded"));
    engine->Scenes().SceneUnloaded().Subscribe(boom("unloaded"));
    engine->Scenes().ActiveSceneChanged().Subscribe(boom("active"));
    for (const char* name : {"Menu", "Battle"}) {
        auto op = engine->Scenes().LoadScene(name);
        EXPECT_NO_THROW(engine->Step(0.1f)) << name;
        EXPECT_EQ(op->GetState(), SceneOperation::State::Succeeded) << name;
        EXPECT_EQ(engine->Scenes().ActiveScene().Name(), name);
    }
    auto unload = engine->Scenes().UnloadScene("Battle");
    EXPECT_NO_THROW(engine->Step(0.1f));
    EXPECT_EQ(unload->GetState(), SceneOperation::State::Succeeded);
    std::vector<std::string> logged;
    for (const auto& line : log.lines)
        logged.push_back(line.message);
    using ::testing::HasSubstr;
    EXPECT_THAT(logged, ::testing::Contains(HasSubstr("loaded")));
    EXPECT_THAT(logged, ::testing::Contains(HasSubstr("unloaded")));
    EXPECT_THAT(logged, ::testing::Contains(HasSubstr("active")));
    EXPECT_EQ(logged.size(), 3u + 3u + 2u); // each load: unloaded, active, loaded; the unload: unloaded, active
    // Shut down here rather than in the fixture's destructor, so that `log` still captures while
    // the throwing handlers are subscribed.
    engine.reset();
}

TEST_F(SceneLoadTest, AFailedLoadLeavesEveryScene)
{
    ObjectLogCapture log;
    engine->Scenes().LoadScene("Menu");
    engine->Step(0.1f);
    // Three ways to fail: no such asset, content that cannot be used, and a name that leads out of
    // the scenes folder. In each case Menu must stay loaded, so the old scene may go only once the
    // new one is known to be good.
    for (const char* name : {"Missing", "Broken", "../Menu"}) {
        auto op = engine->Scenes().LoadScene(name);
        engine->Step(0.1f);
        EXPECT_EQ(op->GetState(), SceneOperation::State::Failed) << name;
        EXPECT_FALSE(op->Error().empty()) << name;
        EXPECT_EQ(engine->Scenes().ActiveScene().Name(), "Menu") << name;
    }
    EXPECT_EQ(log.lines.size(), 3u);
}

TEST_F(SceneLoadTest, LoadSceneAsyncCompletesOnTheTaskModel)
{
    VantorMainThreadDispatcher dispatcher;
    MainThreadExecutor executor(dispatcher);
    std::vector<std::string> results;
    // The name is taken by value: the coroutine goes on after this call returns, when a reference
    // to the temporary string would dangle.
    auto run = [&](std::string name) -> Task<void> {
        co_await LoadSceneAsync(engine->Scenes(), name);
        results.push_back(engine->Scenes().ActiveScene().Name());
    };
    for (const char* name : {"Menu", "Missing"}) {
        // A failed load throws out of the co_await, which skips the push_back after it and arrives
        // here as a non-null exception pointer. On success the pointer is null and nothing is
        // added.
        Spawn(Executor(executor), run(name), [&](std::exception_ptr failure) {
            if (failure)
                results.push_back("failed");
        });
        // Update lets the task run and Step carries out the load it asked for, so the two have to
        // alternate. The extra Update after the loop picks up whatever the last Step made ready.
        for (int i = 0; i < 3; ++i) {
            dispatcher.Update();
            engine->Step(0.1f);
        }
        dispatcher.Update();
    }
    EXPECT_THAT(results, ElementsAre("Menu", "failed"));
}

} // namespace
} // namespace qel::test
