// The in-app update check against a scripted update service, on an engine of fakes: the 5 s
// time-out on summed scaled frame time, what counts as an update, the required check that
// always fails, the platform without a service, and the installer that waits for a focus
// loss in the main menu.

#include "app/boot/GameLoader.h"
#include "app/boot/UpdateApplication.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneObject.h"
#include "foundation/async/AsyncOpResult.h"
#include "foundation/core/GameContext.h"
#include "foundation/core/GameErrors.h"
#include "foundation/core/Log.h"
#include "platform/fakes/FakeAppUpdateService.h"
#include "platform/fakes/FakeDeviceInfo.h"

#include "net/support/BackendClientSupport.h" // LogCapture

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace qel {
namespace {

using Info = IAppUpdateService::UpdateInfo;

// Runs a check against a scripted service. A test starts it with Check, reports through the
// service, moves time on with Step and then reads the result, the messages and the log.
class UpdateCheckTest : public ::testing::Test {
protected:
    UpdateCheckTest()
    {
        auto context = std::make_unique<GameContext>();
        // Members are initialised before this body runs, so the device already exists here.
        context->Add<IDeviceInfo>(device);
        GameContext::SetInstance(std::move(context));
        GameLoader::Hooks hooks;
        // Reads the flag through the fixture each time it is asked, so a test can move from battle
        // to main menu halfway. Because it captures this, the destructor has to clear the hooks.
        hooks.isInMainMenu = [this] { return inMainMenu; };
        GameLoader::SetHooks(hooks);
    }
    ~UpdateCheckTest() override
    {
        // Ends the engine while the hooks and the context its objects may use are still in place.
        engine.reset();
        GameLoader::SetHooks({});
        GameContext::SetInstance(nullptr);
    }

    // Starts a check; it runs its first test at once.
    std::shared_ptr<AsyncOpResult> Check(bool optional, std::shared_ptr<IAppUpdateService> s)
    {
        auto result = std::make_shared<AsyncOpResult>();
        // Held in a member because the routine keeps running on it after this function returns.
        // The next call replaces it, so an earlier check must be over by then, or its engine
        // replaced.
        check = std::make_unique<UpdateApplicationOnAndroid>(
            *engine, std::move(s), optional, [this](const std::string& m) { messages.push_back(m); }, 5);
        engine->Routines().Start(check->Update(result));
        return result;
    }
    // Null stands both for an installer that was never made and for one that has ended; the tests
    // tell the two apart by asking before and after.
    CompleteUpdateOnFocusLoose* Installer() const
    {
        for (Scene* scene : {&engine->Scenes().ActiveScene(), &engine->Scenes().KeptScene()})
            for (SceneObject* root : scene->RootObjects())
                if (auto* installer = root->Get<CompleteUpdateOnFocusLoose>())
                    return installer;
        return nullptr;
    }
    // Completion is tested first, so the error of an unfinished run is not read.
    static bool Required(const AsyncOpResult& r) { return r.Completed() && r.Error().Code() == "UpdateRequiredError"; }

    // Collects over the whole test, so counts grow from one pass of a loop to the next.
    test::LogCapture log;
    std::shared_ptr<FakeDeviceInfo> device = std::make_shared<FakeDeviceInfo>();
    std::shared_ptr<FakeAppUpdateService> service = std::make_shared<FakeAppUpdateService>();
    std::unique_ptr<Engine> engine = std::make_unique<Engine>(EngineBackends{});
    std::unique_ptr<UpdateApplicationOnAndroid> check;
    std::vector<std::string> messages;
    bool inMainMenu = false;
};

TEST_F(UpdateCheckTest, WithoutAnAnswerTheCheckEndsAfterFiveSecondsOfScaledFrameTime)
{
    for (const bool optional : {true, false}) {
        SCOPED_TRACE(optional ? "optional" : "required");
        engine = std::make_unique<Engine>(EngineBackends{});
        // Separates scaled from real frame time: ten steps of 1 s give 5.0 s scaled, which does
        // not yet exceed the limit, and the eleventh gives 5.5 s. Measured in unscaled time the
        // check would have ended during the ten steps.
        engine->Time().SetTimeScale(0.5f);
        auto result = Check(optional, service);
        for (int frame = 0; frame < 10; ++frame)
            engine->Step(1.0f); // 0.5 s of scaled time each
        EXPECT_FALSE(result->Completed()) << "5 s of scaled time is not more than the time-out";
        engine->Step(1.0f);
        ASSERT_TRUE(result->Completed());
        EXPECT_EQ(result->IsSuccess(), optional);
        if (!optional) {
            EXPECT_TRUE(Required(*result));
        }
        // The optional pass runs first and logs once; the required pass adds the second entry.
        EXPECT_EQ(log.Count("UpdateApplicationOnAndroid: Update request timed out"), optional ? 1u : 2u);
    }
}

TEST_F(UpdateCheckTest, WhatTheServiceReportsDecidesTheOutcome)
{
    struct Case {
        const char* name;
        bool optional;
        std::optional<Info> info;
        std::optional<std::string> failure;
        bool success;
        bool started;   // "startUpdate" was called
        bool installer; // the focus-loss installer exists
    };
    const Info available{12, true, true, 3, 1};
    // Differs from the available update only in its third value, so that value alone decides these
    // cases.
    const Info notAllowed{12, true, false, 3, 1};
    const Info none{0, false, true, 0, 0};
    const std::vector<Case> cases = {
        {"flexible update available", true, available, {}, true, true, true},
        {"a kind not allowed counts as none", true, notAllowed, {}, true, false, false},
        {"no update", true, none, {}, true, false, false},
        {"a failure lets the boot go on", true, {}, std::string("broken"), true, false, false},
        {"required, available: the immediate update starts and the boot still fails", false, available, {}, false,
         true, false},
        {"required, not allowed", false, notAllowed, {}, false, false, false},
        {"required, a failure", false, {}, std::string("broken"), false, false, false},
        {"an error wins over information of the same frame", true, available, std::string("broken"), true, false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine = std::make_unique<Engine>(EngineBackends{});
        // A new service begins with an empty call list, which the checks by position below rely
        // on; the new engine likewise holds no installer from an earlier case.
        service = std::make_shared<FakeAppUpdateService>();
        auto result = Check(c.optional, service);
        EXPECT_FALSE(result->Completed()) << "nothing reported yet";
        // The platform answers on a thread of its own.
        std::thread platform([&] {
            if (c.info)
                service->RaiseUpdate(*c.info);
            if (c.failure)
                service->RaiseFailure(*c.failure);
        });
        // Joined before the step, so everything the case reports is in when the check next looks.
        // This is what puts information and error into the same frame in the last case.
        platform.join();
        engine->Step(0.016f);
        ASSERT_TRUE(result->Completed());
        EXPECT_EQ(result->IsSuccess(), c.success);
        if (!c.success) {
            EXPECT_TRUE(Required(*result));
        }
        const auto calls = service->Calls();
        EXPECT_EQ(calls.front(), "setDebugMode(false)");
        // Pins the order: the kind of update is set by the third call the service receives.
        EXPECT_EQ(calls[2], c.optional ? "setUpdateTypeFlexible" : "setUpdateTypeImmediate");
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "startUpdate"), c.started ? 1 : 0);
        EXPECT_EQ(Installer() != nullptr, c.installer);
    }
}

// The platform's thread reports while the main thread polls (the tests above join it before the
// frame): under the thread sanitizer a report read or written outside its lock shows here.
TEST_F(UpdateCheckTest, ThePlatformMayReportWhileTheMainThreadPolls)
{
    // Shared by both loops below; a report that gets lost ends them in a failed assertion rather
    // than a hang.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    auto result = Check(true, service);
    std::thread platform([&] {
        // Gives the main thread time to be polling already when the report arrives.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        service->RaiseUpdate(Info{12, true, true, 3, 1});
    });
    while (!result->Completed() && std::chrono::steady_clock::now() < deadline) {
        engine->Step(0.0f); // no scaled time passes: the check waits for the report
        std::this_thread::yield();
    }
    // Joined before the fatal assertions: they return from the test, and destroying a std::thread
    // that is still joinable terminates the process.
    platform.join();
    ASSERT_TRUE(result->Completed() && result->IsSuccess());
    // The pointer is kept across the steps below. That holds because this test raises neither a
    // focus loss nor a failure, the events that end an installer in the tests further down.
    CompleteUpdateOnFocusLoose* installer = Installer();
    ASSERT_NE(installer, nullptr);

    std::thread download([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        service->RaiseDownloaded();
    });
    while (!installer->IsReadyToInstall() && std::chrono::steady_clock::now() < deadline) {
        engine->Step(0.0f);
        std::this_thread::yield();
    }
    download.join();
    EXPECT_TRUE(installer->IsReadyToInstall());
}

TEST_F(UpdateCheckTest, WithoutAnUpdateServiceTheOptionalCheckPassesAtOnceAndTheRequiredOneFails)
{
    // No Step follows: without a service the result has to be complete when Check returns. The
    // shared pointer keeps it readable after the second Check replaces the first.
    auto optional = Check(true, nullptr);
    EXPECT_TRUE(optional->Completed() && optional->IsSuccess()) << "in the same frame";
    auto required = Check(false, nullptr);
    EXPECT_TRUE(Required(*required));
    EXPECT_EQ(log.Count("UpdateApplicationOnAndroid: Update service not available"), 2u);
}

TEST_F(UpdateCheckTest, ADownloadDuringABattleInstallsOnlyAtTheFirstFocusLossInTheMainMenu)
{
    // Set before the check starts, so its first test finds the answer and the run succeeds without
    // a step.
    service->answer = FakeAppUpdateService::Answer{false, {}, Info{12, true, true, 3, 1}};
    auto result = Check(true, service);
    ASSERT_TRUE(result->IsSuccess());
    ASSERT_NE(Installer(), nullptr);

    // In a battle: announced at once, a focus loss there installs nothing.
    std::thread([&] { service->RaiseDownloaded(); }).join();
    engine->Step(0.016f);
    EXPECT_EQ(messages, std::vector<std::string>{""}) << "the ready message (no text table here)";
    EXPECT_EQ(log.Count("UpdateApplicationOnAndroid: Update is ready to install"), 1u);
    // A complete loss and return of focus while inMainMenu is false, so the next loss is a new
    // one.
    device->SetFocus(false);
    device->SetFocus(true);
    engine->Step(0.016f);
    // Kept in a local so that begin and end come from the same list.
    const auto inBattle = service->Calls();
    EXPECT_EQ(std::count(inBattle.begin(), inBattle.end(), "completeUpdate"), 0);
    EXPECT_EQ(messages.size(), 1u) << "announced once";

    inMainMenu = true;
    // The same event as in the battle; only the flag has changed, and now it installs.
    device->SetFocus(false);
    engine->Step(0.016f);
    const auto calls = service->Calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "completeUpdate"), 1);
    EXPECT_EQ(Installer(), nullptr) << "the installer is gone";
    EXPECT_EQ(log.Count("UpdateApplicationOnAndroid: CompleteUpdate"), 1u);
}

TEST_F(UpdateCheckTest, AFailureAfterTheDownloadEndsTheInstallerOneFrameAfterTheReadyMessage)
{
    service->answer = FakeAppUpdateService::Answer{false, {}, Info{12, true, true, 3, 1}};
    Check(true, service);
    // Both reports are in before the first step, yet they are handled over two frames: the ready
    // message in the first, the failure and the end of the installer in the second.
    service->RaiseDownloaded();
    service->RaiseFailure("install broke");
    engine->Step(0.016f);
    EXPECT_EQ(messages.size(), 1u) << "the ready message first";
    EXPECT_NE(Installer(), nullptr);
    engine->Step(0.016f);
    EXPECT_EQ(Installer(), nullptr);
    EXPECT_EQ(log.Count("UpdateApplicationOnAndroid: install broke"), 1u);
    inMainMenu = true;
    // Under this very condition the previous test installs; here no installer is left to react.
    device->SetFocus(false);
    const auto calls = service->Calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "completeUpdate"), 0) << "no installation follows";
}

TEST_F(UpdateCheckTest, WithoutAGateReplyTheStateFailsWithNoGateResponse)
{
    SceneObject& object = engine->CreateObject("Loader");
    object.SetActive(false); // the loader's own boot does not run
    GameLoader& loader = object.Add<GameLoader>();
    // The state is driven directly and the loader is given no gate reply, so a single step has to
    // bring it to its error.
    UpdateApplication state(loader);
    engine->Routines().Start(state.Start());
    engine->Step(0.016f);
    // Fatal, because the error below is meaningful only for a finished run.
    ASSERT_TRUE(state.Result()->Completed());
    EXPECT_EQ(state.Result()->Error().Code(), "NoGateResponse");
}

} // namespace
} // namespace qel
