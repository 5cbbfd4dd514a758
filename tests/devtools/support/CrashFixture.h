/*
 * Prepares what a crash reporting test needs: known device and identity values in the registry, a
 * running collector process and a reporter aimed at it. A test builds an address with DsnFor(),
 * passes it to AddReporter() and steps the engine with FramesUntil() until the expected effect
 * shows.
 */
#pragma once

#include "devtools/support/CollectorsProcess.h"
#include "devtools/support/TelemetrySupport.h"
#include "ui/support/UiTestSupport.h"

#include "devtools/crash/SentryComponent.h"
#include "platform/fakes/FakeDeviceInfo.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace qel::test {

// An engine on fakes with a fake device and identity in the registry, and the local collectors.
class CrashFixture : protected UiFixture {
protected:
    CrashFixture()
    {
        device->operatingSystem = "Linux 6.1";
        device->model = "System Product Name (System manufacturer)";
        device->deviceName = "desk-1";
        device->uniqueIdentifier = "hashed-device-id";
        device->systemMemoryMb = 2048;
        device->batteryLevel = 0.5f;
        device->type = IDeviceInfo::DeviceType::Desktop;
        identity->userId = "user-7";
        identity->sessionId = "00112233445566778899aabbccddeeff";
        GameContext::Instance().Add<IDeviceInfo>(device);
        GameContext::Instance().Add<ITelemetryIdentity>(identity);
    }

    std::string DsnFor(const std::string& secret = "topsecret") const
    {
        return "http://0123456789abcdef0123456789abcdef:" + secret + "@127.0.0.1:" + std::to_string(collectors.Port()) +
               "/7";
    }
    // The reporter with `dsn`, woken with it.
    SentryComponent& AddReporter(const std::string& dsn)
    {
        SceneObject& o = engine->CreateObject("Crash");
        // Inactive while the component is added, so it does not wake before its dsn is set.
        o.SetActive(false);
        SentryComponent& reporter = o.Add<SentryComponent>();
        reporter.dsn = dsn;
        o.SetActive(true);
        return reporter;
    }
    // Frames until `done` holds (at most 10 s).
    bool FramesUntil(const std::function<bool()>& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Tested before the clock, so a condition that already holds succeeds without a frame.
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            Frame();
            // Gives other threads and the collector process real time to work between frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    // Frames until every post of `reporter` is answered.
    void Settle(SentryComponent& reporter)
    {
        Frame();
        FramesUntil([&] { return !reporter.Client() || reporter.Client()->PostsInFlight() == 0; });
    }

    CollectorsProcess collectors;
    std::shared_ptr<FakeDeviceInfo> device = std::make_shared<FakeDeviceInfo>();
    std::shared_ptr<FakeIdentity> identity = std::make_shared<FakeIdentity>();
};

} // namespace qel::test
