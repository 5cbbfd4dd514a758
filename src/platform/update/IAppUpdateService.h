#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace qel {

// The platform's in-app update service: one update manager per check, with exactly the calls
// the boot's update check makes. A platform without such a service registers none.
//
// Threads: the calls are made on the main thread; the listeners' handlers may be called on any
// thread, at any time after registration (also after the check that registered them ended), so
// a handler only stores values that the main thread polls each frame.
class IAppUpdateService {
public:
    // The update information as the platform reports it.
    struct UpdateInfo {
        std::int32_t availableVersionCode = 0;
        bool isUpdateAvailable = false;
        bool isUpdateTypeAllowed = false; // the requested kind of update is allowed
        std::int32_t versionStalenessDays = 0;
        std::int32_t updatePriority = 0;
    };
    // Optional handlers; an absent one is not called.
    struct UpdateListener {
        std::function<void(const UpdateInfo&)> OnUpdate;
        std::function<void(std::int64_t bytesDownloaded, std::int64_t totalBytesToDownload)> OnUpdateDownloading;
        std::function<void()> OnUpdateDownloaded;
        std::function<void(const std::string& error)> OnFailure;
    };

    virtual ~IAppUpdateService() = default;

    virtual void AddOnUpdateListener(UpdateListener listener) = 0;
    virtual void SetDebugMode(bool debug) = 0;
    // Choose the kind of update; the service then reports the update information or a failure.
    virtual void SetUpdateTypeFlexible() = 0;
    virtual void SetUpdateTypeImmediate() = 0;
    // Starts the chosen update flow.
    virtual void StartUpdate() = 0;
    // Installs a downloaded flexible update.
    virtual void CompleteUpdate() = 0;
};

} // namespace qel
