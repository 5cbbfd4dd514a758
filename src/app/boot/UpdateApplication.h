#pragma once

// The boot's fifth state, "Checking for game update": asks the platform's update service
// (IAppUpdateService in GameContext) for a newer version. A required update (the gate's
// update_required) asks for the immediate update and always fails the boot with
// "UpdateRequiredError"; otherwise a flexible update may download in the background and is
// installed at the first focus loss in the main menu, and the boot always goes on.
//
// Threads: the check and the installer run on the main thread; the service's handlers (any
// thread) only store into a shared, locked record that the main thread polls each frame.

#include "app/boot/GameLoader.h"
#include "engine/scene/Component.h"
#include "platform/update/IAppUpdateService.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace qel {

class IDeviceInfo;

class UpdateApplication final : public GameLoader::LoadingState {
public:
    explicit UpdateApplication(GameLoader& loader) : LoadingState("Checking for game update"), _loader(loader) {}

protected:
    Routine Perform() override;

private:
    GameLoader& _loader; // owns this state
};

// One update check.
class UpdateApplicationOnAndroid {
public:
    static constexpr const char* UpdateReadyToInstall = "UpdateApplicationOnAndroid.UpdateReadyToInstall";
    static constexpr const char* LogPrefix = "UpdateApplicationOnAndroid: ";

    using ShowMessage = std::function<void(const std::string&)>;

    // `service` null: the platform has no update service. The engine (its scaled frame time,
    // the installer's object) must outlive the check.
    UpdateApplicationOnAndroid(Engine& engine, std::shared_ptr<IAppUpdateService> service, bool optional,
                               ShowMessage showMessage, float timeout = 5);

    // Completes `result` within `timeout` seconds of summed scaled frame time at the latest.
    Routine Update(std::shared_ptr<AsyncOpResult> result);

private:
    // What the handlers report; any thread.
    struct Reports {
        std::mutex mutex;
        std::optional<IAppUpdateService::UpdateInfo> info; // guarded by mutex
        std::optional<std::string> error;                  // guarded by mutex
    };
    void Failed(AsyncOpResult& result, const std::string& message);

    Engine& _engine;
    std::shared_ptr<IAppUpdateService> _service;
    bool _optional;
    ShowMessage _showMessage;
    float _timeout;
};

// Installs a downloaded flexible update when the application loses the focus while the main
// menu is shown; lives on its own hidden object kept across scene loads until it installs or
// a failure is reported. The focus comes from the registry's IDeviceInfo (or a test's call).
class CompleteUpdateOnFocusLoose final : public Component {
public:
    using ShowMessage = UpdateApplicationOnAndroid::ShowMessage;

    static CompleteUpdateOnFocusLoose& Instantiate(Engine& engine, std::shared_ptr<IAppUpdateService> manager,
                                                   ShowMessage showMessage);

    // The application-focus callback.
    void OnApplicationFocus(bool hasFocus);

    bool IsReadyToInstall() const { return _isReadyToInstall; }

protected:
    void OnFrame() override;
    void OnDestroyed() override;

private:
    struct Reports {
        std::mutex mutex;
        bool isDownloaded = false;  // guarded by mutex
        bool isFailed = false;      // guarded by mutex
        std::string errorMessage;   // guarded by mutex
    };

    std::shared_ptr<IAppUpdateService> _manager;
    ShowMessage _showMessage;
    std::shared_ptr<Reports> _reports = std::make_shared<Reports>();
    bool _isReadyToInstall = false;
    IDeviceInfo* _device = nullptr; // the registry's
    EventToken _focusToken = 0;
};

} // namespace qel
