// The loader's parts that need no backend: the exception hook from another thread, the
// version label, the data address, unloading every scene but the exceptions, the time limit of
// the last state and the text popup's button.

#include "app/boot/GameLoadUI.h"
#include "app/boot/GameLoader.h"
#include "app/boot/LoadingStates.h"
#include "app/popups/TextPopupUI.h"
#include "engine/core/Engine.h"
#include "engine/fakes/MemoryAssetSource.h"
#include "engine/scene/SceneObject.h"
#include "foundation/async/AsyncOpResult.h"
#include "foundation/async/VantorExceptionDispatcher.h"
#include "foundation/async/VantorMainThreadDispatcher.h"
#include "foundation/core/EngineLog.h"
#include "foundation/core/GameContext.h"
#include "foundation/core/Statistics.h"
#include "platform/fakes/FakeDeviceInfo.h"
#include "ui/controls/Button.h"
#include "ui/facade/UIGameInfo.h"

#include "engine/support/EngineTestSupport.h"
#include "foundation/support/LogCapture.h"
#include "ui/support/FakeViews.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace qel {
namespace {

// Gives each test a new context and an engine that reads from memory: one popup prefab and four
// scenes of one object each.
class LoaderFixture : public ::testing::Test {
protected:
    LoaderFixture()
    {
        GameContext::SetInstance(std::make_unique<GameContext>());
        auto source = std::make_unique<MemoryAssetSource>();
        // Taken before the source is moved into the backends; the pointer does not own it and is
        // good only as long as its new owner keeps it.
        assets = source.get();
        assets->Set("prefabs/Popup.json", R"({"name": "Popup", "components": [{"type": "TextPopupUI"}]})");
        for (const char* scene : {"A", "B", "maintenance", "C"})
            assets->Set(std::string("scenes/") + scene + ".json", R"({"objects": [{"name": "Thing"}]})");
        EngineBackends backends;
        backends.assets = std::move(source);
        engine = std::make_unique<Engine>(std::move(backends));
        // The popup prefab names this type as text, so it has to be registered before a popup is
        // instantiated.
        engine->Components().Register<TextPopupUI>();
        engine->Components().Register<GameLoader>();
    }
    ~LoaderFixture() override
    {
        // Reset by hand so that the engine's objects go while the context still exists; left to
        // member destruction, the engine would go after this body, with the context already
        // removed.
        engine.reset();
        GameContext::SetInstance(nullptr);
    }

    // A loader whose boot does not run: it wakes (hooks and all) but never starts.
    GameLoader& Loader()
    {
        SceneObject& object = engine->CreateObject("Loader");
        GameLoader& loader = object.Add<GameLoader>();
        loader.errorPopup = {"prefabs/Popup"};
        // Comes after Add, which has already woken the component, and before the first Step, which
        // could start it.
        loader.SetEnabled(false);
        return loader;
    }
    // Looks in both the active and the kept scene, since a popup may land in either. Only root
    // objects count, not popups nested below another object.
    int Popups() const
    {
        int count = 0;
        for (Scene* scene : {&engine->Scenes().ActiveScene(), &engine->Scenes().KeptScene()})
            for (SceneObject* root : scene->RootObjects())
                count += root->Get<TextPopupUI>() ? 1 : 0;
        return count;
    }

    // Work handed over from other threads waits here until a test calls Update, which lets a test
    // look at the state before and after. Declared ahead of the engine and so destroyed after it.
    VantorMainThreadDispatcher dispatcher;
    MemoryAssetSource* assets = nullptr;
    std::unique_ptr<Engine> engine;
};

// Counts the big events.
class BigEvents final : public Statistics::IStatLogger {
public:
    void Send(const std::string&, const std::vector<std::string>&) override {}
    void SendBig(const std::string& name, const std::string&, const std::vector<std::string>&) override
    {
        names.push_back(name);
    }
    // Filled on the thread that logs, without a lock; the test reads it only after joining that
    // thread.
    std::vector<std::string> names;
};

TEST_F(LoaderFixture, AnExceptionOnAnotherThreadShutsReportingDownAtOnceAndShowsOnePopupOnTheMainThread)
{
    GameLoader& loader = Loader();
    // Without this the later check that the hooks are gone would also pass if they had never been
    // there.
    ASSERT_TRUE(VantorExceptionDispatcher::OnException().HasSubscribers());
    BigEvents stats;
    Statistics::RegisterLogger(&stats);
    test::EngineLogCapture log;
    std::atomic<bool> shutDownOnThatThread{false};
    std::thread worker([&] {
        EngineLog::LogException("boom", "at worker()");
        // Read between the two exceptions, on the same thread, so a true value proves that the
        // shutdown happened inside the first LogException call.
        shutDownOnThatThread = loader.IsShutdown();
        EngineLog::LogException("again", "at worker()");
    });
    // After the join the worker's writes are visible here, and what changes from now on is caused
    // by the main thread.
    worker.join();
    EXPECT_TRUE(shutDownOnThatThread) << "reporting is down before the hook returns";
    EXPECT_EQ(Popups(), 0) << "nothing is made on the thread that logged";
    EXPECT_FALSE(VantorExceptionDispatcher::OnException().HasSubscribers()) << "the hooks are gone";
    EXPECT_EQ(std::count(stats.names.begin(), stats.names.end(), "Fatal"), 1) << "logged once, then no analytics";
    EXPECT_TRUE(log.Contains("Unhandled boom: at worker()"));

    dispatcher.Update();
    EXPECT_EQ(Popups(), 1);
    // With the hooks gone this queues nothing; the second Update would bring up a further popup if
    // it did.
    EngineLog::LogException("third", "on the main thread");
    dispatcher.Update();
    EXPECT_EQ(Popups(), 1) << "a second exception shows no second popup";
    // The logger was registered by address and lives on this stack, so it must be dropped before
    // the function returns.
    Statistics::Dispose();
}

// The last state waits for the client configuration as long as it takes to come within the
// limit; a configuration that never comes fails the run with its own error instead of holding
// the loading screen for good, and the run ends in the error popup.
TEST_F(LoaderFixture, WaitAllReadyEndsTheRunWithAnErrorWhenTheClientConfigurationNeverComes)
{
    engine->Components().Register<UIGameInfo>();
    engine->Components().Register<test::Recorder>();
    struct Case {
        float configAt; // seconds of frame time; negative: never
        bool succeeds;
    };
    // The two arrivals have to succeed and the negative time never creates the object. The failing
    // case stands last and is the only one that makes a popup, which is why the count below is
    // exactly 1.
    for (const Case c : {Case{5.0f, true}, Case{19.0f, true}, Case{-1.0f, false}}) {
        SCOPED_TRACE(c.configAt);
        std::vector<std::unique_ptr<GameLoader::LoadingState>> states;
        states.push_back(std::make_unique<WaitAllReady>(*engine));
        auto run = std::make_shared<AsyncOpResult>();
        SceneObject& runner = engine->CreateObject("Runner");
        runner.Add<test::Recorder>().StartRoutine(GameLoader::LoadingState::ProcessStates(states, run));
        SceneObject* config = nullptr;
        float time = 0;
        // The 60 s bound turns a run that never ends into a failed assertion instead of an endless
        // loop. Steps of 0.5 add up exactly in a float, so the 5 s case creates its object in the
        // eleventh pass, when time is 5.0, ahead of that pass's step.
        for (; time < 60 && !run->Completed(); time += 0.5f) {
            if (c.configAt >= 0 && time >= c.configAt && !config)
                config = &engine->CreateObject("Config").Add<UIGameInfo>().Owner();
            engine->Step(0.5f);
        }
        ASSERT_TRUE(run->Completed());
        EXPECT_EQ(run->IsSuccess(), c.succeeds);
        if (!c.succeeds) {
            EXPECT_EQ(run->Error().Code(), WaitAllReady::ERROR_CODE);
            // The loop adds to time before it tests for completion, so the step that ended the run
            // is included. The slack of 1.5 s above the limit is three steps.
            EXPECT_GE(time, WaitAllReady::DefaultTimeout);
            EXPECT_LE(time, WaitAllReady::DefaultTimeout + 1.5f);
            GameLoader& loader = Loader();
            loader.Fail(run->Error());
            dispatcher.Update();
            engine->Step(0.1f);
            EXPECT_EQ(Popups(), 1) << "the run ends in the error popup";
        }
        // A configuration left over from the 5 s or 19 s case would let the next case succeed
        // without one, so it is destroyed and a step follows before the loop goes on.
        if (config)
            config->Destroy();
        runner.Destroy();
        engine->Step(0.1f);
    }
}

TEST_F(LoaderFixture, WakingNamesTheRunAndTakesTheFrameRateFromTheDisplayWithVsyncOff)
{
    auto device = std::make_shared<FakeDeviceInfo>();
    device->refreshRate = 90;
    // Has to be in the context before Loader(), because the frame rate is taken while the loader
    // wakes.
    GameContext::Instance().Add<IDeviceInfo>(device);
    GameLoader& loader = Loader();
    EXPECT_EQ(GameLoader::Current().Get(), &loader);
    EXPECT_EQ(engine->Time().TargetFrameRate(), 90);
    EXPECT_EQ(device->vSyncCount, 0);
    const std::string& id = GameLoader::SESSION_ID();
    // 32 characters, with the next check allowing only lower-case hexadecimal digits: 128 bits
    // written out.
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
    EXPECT_EQ(&loader.Owner().GetScene(), &engine->Scenes().KeptScene()) << "kept across scene loads";
    engine->Destroy(loader.Owner());
    engine->Step(0.016f);
    EXPECT_FALSE(GameLoader::Current()) << "a destroyed loader is current no more";
    EXPECT_FALSE(VantorExceptionDispatcher::OnException().HasSubscribers());
}

TEST_F(LoaderFixture, UnloadAllScenesKeepsTheExceptionsAndUnloadsTheOthersOneAtATime)
{
    GameLoader& loader = Loader();
    for (const char* scene : {"A", "B", "maintenance", "C"})
        engine->Scenes().LoadScene(scene, LoadSceneMode::Additive);
    engine->Step(0.016f);
    std::vector<std::string> unloaded;
    // Subscribed after the scenes were loaded, so the list holds only what the routine unloads.
    const EventToken token =
        engine->Scenes().SceneUnloaded().Subscribe([&](Scene& scene) { unloaded.push_back(scene.Name()); });
    engine->Routines().Start(GameLoader::UnloadAllScenes(*engine, {"maintenance"}), &loader);
    // Four scenes have to go; ten frames leave room for a routine that waits for each unload in
    // turn.
    for (int i = 0; i < 10; ++i)
        engine->Step(0.016f);
    // The handler writes to a local vector, while the engine lives on in the fixture after this
    // body ends.
    engine->Scenes().SceneUnloaded().Unsubscribe(token);
    // Comparing whole vectors pins the order as well: the engine's own scene first, then the
    // others as they were loaded.
    EXPECT_EQ(unloaded, (std::vector<std::string>{"Untitled", "A", "B", "C"})) << "the first scene of the engine too";
    ASSERT_EQ(engine->Scenes().LoadedScenes().size(), 1u);
    EXPECT_EQ(engine->Scenes().LoadedScenes()[0]->Name(), "maintenance");
}

TEST(ShowGameVersionTest, TheLabelShowsAShortHashOnlyInDebugBuilds)
{
    struct Case {
        const char* hash;
        bool debug;
        const char* label;
    };
    // A debug label keeps at most eight characters of the hash: sixteen are cut to 01234567,
    // exactly eight stay as they are, and abc is neither padded nor dropped. Without debug the
    // hash and the space before it are left out.
    for (const Case& c : {Case{"0123456789abcdef", true, "1.4 (prod) 01234567"}, Case{"01234567", true, "1.4 (prod) 01234567"},
                          Case{"abc", true, "1.4 (prod) abc"}, Case{"0123456789abcdef", false, "1.4 (prod)"}})
        EXPECT_EQ(ShowGameVersion::Label("1.4", "prod", c.hash, c.debug), c.label) << c.hash << " " << c.debug;
}

TEST(LoadGameDataConfigTest, TheDataAddressIsTheVersionAndPlatformResolvedAgainstTheDataUrl)
{
    EXPECT_EQ(LoadGameDataConfig::DataBaseUri("http://h:1/data/", "7", "win"), "http://h:1/data/7/win/");
    EXPECT_EQ(LoadGameDataConfig::DataBaseUri("http://h:1/data", "7", "win"), "http://h:1/7/win/")
        << "a relative reference replaces the last segment";
    // Dots, hyphens and underscores inside a version are accepted; in the list below a version
    // made only of one or two dots is not.
    EXPECT_EQ(LoadGameDataConfig::DataBaseUri("http://h/data/", "1.4.0-rc_2", "android"),
              "http://h/data/1.4.0-rc_2/android/");
    EXPECT_EQ(LoadGameDataConfig::DataBaseUri("not an address", "7", "win"), std::nullopt);
    // The gate's version string stays one folder under data_url: never another folder or host.
    for (const char* version : {"../x", "..", ".", "", "//evil.example/x", "http://evil.example/", "7?x=1", "7#f",
                                "a/b", "a\\b", "%2e%2e", "7\r\nHost: x"})
        EXPECT_EQ(LoadGameDataConfig::DataBaseUri("http://h/data/", version, "win"), std::nullopt) << version;
}

TEST(TextPopupUITest, OkRunsTheStoredCallbackThenClosesThePopup)
{
    for (const bool withCallback : {true, false}) {
        SCOPED_TRACE(withCallback ? "with a callback" : "without one");
        Engine engine{EngineBackends{}};
        SceneObject& popup = engine.CreateObject("Popup");
        SceneObject& label = engine.CreateObject("Text", &popup.GetTransform());
        label.Add<test::FakeLabel>();
        SceneObject& ok = engine.CreateObject("Ok", &popup.GetTransform());
        Button& button = ok.Add<Button>();
        // Inactive while the component is added and its references are filled in, so that both are
        // set by the time the popup is activated.
        popup.SetActive(false);
        TextPopupUI& ui = popup.Add<TextPopupUI>();
        ui.text = Ref<SceneObject>(&label);
        ui.button = Ref<SceneObject>(&ok);
        popup.SetActive(true);
        int called = 0;
        bool aliveInCallback = false;
        // Turns false once the object is destroyed, so it can be asked both inside the callback
        // and after the step without touching a dead popup.
        Ref<SceneObject> handle(&popup);
        // The second pass hands over an empty callback: the press must then call nothing and still
        // close the popup.
        ui.Setup("Something went wrong", withCallback ? TextPopupUI::OkClick([&](TextPopupUI&) {
            ++called;
            aliveInCallback = static_cast<bool>(handle);
        })
                                                      : TextPopupUI::OkClick{});
        EXPECT_EQ(label.Get<test::FakeLabel>()->Text(), "Something went wrong");
        button.ClickEvent();
        button.ClickEvent(); // a second press before the popup is gone does nothing more
        // The popup is expected to be gone only after this step, not straight after the press.
        engine.Step(0.016f);
        EXPECT_EQ(called, withCallback ? 1 : 0);
        if (withCallback) {
            EXPECT_TRUE(aliveInCallback);
        }
        EXPECT_FALSE(handle) << "the popup closed";
    }
}

} // namespace
} // namespace qel
