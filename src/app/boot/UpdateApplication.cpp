/*
 * Turns the update service's answer into the result of a boot state, and installs an optional
 * update later. UpdateApplication::Perform fetches the gate's reply and the service, then awaits
 * one UpdateApplicationOnAndroid check. That check registers handlers, asks for a flexible or an
 * immediate update and polls a locked record each frame until an answer, an error or the timeout
 * ends it. When an optional update starts, CompleteUpdateOnFocusLoose takes over with a record of
 * its own: OnFrame notices the finished download and OnApplicationFocus installs it.
 */
#include "app/boot/UpdateApplication.h"

#include "engine/core/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/session/GameSession.h"
#include "foundation/async/AsyncOpResult.h"
#include "foundation/core/GameContext.h"
#include "foundation/core/GameErrors.h"
#include "foundation/core/Log.h"
#include "foundation/localization/LocalizationUtility.h"
#include "platform/device/IDeviceInfo.h"

namespace qel {

Routine UpdateApplication::Perform()
{
    // Without the gate's reply it is unknown whether the update is required, so the state fails
    // before the service is touched.
    const auto& reply = _loader.GateResponse();
    if (!reply) {
        result->CompleteFail(GameError("NoGateResponse"));
        co_return;
    }
    GameContext& context = GameContext::Instance();
    std::shared_ptr<IAppUpdateService> service;
    if (context.Has<IAppUpdateService>())
        service = context.GetShared<IAppUpdateService>();
    // The message callback is copied into the installer, which can call it after this coroutine
    // has ended. It therefore captures the loader's address and nothing of this frame; the loader
    // must be alive whenever a message is shown.
    GameLoader* loader = &_loader;
    UpdateApplicationOnAndroid check(_loader.GetEngine(), std::move(service), !reply->update_required,
                                     [loader](const std::string& message) { loader->ShowMessage(message); }, 5);
    // `check` lives in this coroutine's frame, so it stays valid for as long as Update is
    // suspended.
    co_await check.Update(result);
}

UpdateApplicationOnAndroid::UpdateApplicationOnAndroid(Engine& engine, std::shared_ptr<IAppUpdateService> service,
                                                       bool optional, ShowMessage showMessage, float timeout)
    : _engine(engine), _service(std::move(service)), _optional(optional), _showMessage(std::move(showMessage)),
      _timeout(timeout)
{
}

// The common way out for a missing service, a reported error and a timeout. An optional update
// only costs a warning and the boot goes on; a required one ends it with UpdateRequiredError.
void UpdateApplicationOnAndroid::Failed(AsyncOpResult& result, const std::string& message)
{
    Log::Warning(std::string(LogPrefix) + message);
    if (_optional)
        result.CompleteOk();
    else
        result.CompleteFail(GameError::Make<UpdateRequiredError>());
}

Routine UpdateApplicationOnAndroid::Update(std::shared_ptr<AsyncOpResult> result)
{
    if (!_service) {
        // A platform without an update service: nothing can be checked or installed.
        Failed(*result, "Update service not available");
        co_return;
    }
    // The handlers hold this record by shared pointer, so a report that comes after the check has
    // ended, for instance after the timeout, still writes to live memory.
    auto reports = std::make_shared<Reports>();
    _service->SetDebugMode(GameLoader::AllowDebugFeatures());
    IAppUpdateService::UpdateListener listener;
    listener.OnUpdate = [reports](const IAppUpdateService::UpdateInfo& info) {
        std::lock_guard lock(reports->mutex);
        reports->info = info;
    };
    listener.OnFailure = [reports](const std::string& error) {
        std::lock_guard lock(reports->mutex);
        reports->error = error;
    };
    // Registered before the update type is set, so a report prompted by that call already finds
    // its handlers.
    _service->AddOnUpdateListener(std::move(listener));
    if (_optional)
        _service->SetUpdateTypeFlexible();
    else
        _service->SetUpdateTypeImmediate();
    float elapsed = 0;
    // The first pass looks at the record without adding time, because that frame's delta passed
    // before the check began. With a timeout of 5 and frames of 0.5 the 11th pass has 5.0, which
    // is not yet over the limit; the 12th has 5.5 and gives up.
    for (bool first = true;; first = false) {
        if (!first)
            elapsed += _engine.Time().DeltaTime();
        std::optional<IAppUpdateService::UpdateInfo> info;
        std::optional<std::string> error;
        {
            // Copied out so that the lock is free again before the service is called or the
            // coroutine suspends. The mutex is not recursive: a handler called from within
            // StartUpdate would otherwise block on it.
            std::lock_guard lock(reports->mutex);
            info = reports->info;
            error = reports->error;
        }
        // Tested before the info, so an error wins when both arrived between two frames.
        if (error) {
            Failed(*result, *error);
            co_return;
        }
        if (info) {
            // An update can be available but not allowed for the requested type. That counts as no
            // update: an optional check succeeds without starting anything, a required one fails.
            if (info->isUpdateAvailable && info->isUpdateTypeAllowed) {
                _service->StartUpdate();
                if (_optional) {
                    CompleteUpdateOnFocusLoose::Instantiate(_engine, _service, _showMessage);
                    result->CompleteOk();
                } else {
                    result->CompleteFail(GameError::Make<UpdateRequiredError>());
                }
            } else if (_optional) {
                result->CompleteOk();
            } else {
                Log::Warning(std::string(LogPrefix) + "Update not found");
                result->CompleteFail(GameError::Make<UpdateRequiredError>());
            }
            co_return;
        }
        if (elapsed > _timeout) {
            Failed(*result, "Update request timed out");
            co_return;
        }
        co_await NextFrame{};
    }
}

CompleteUpdateOnFocusLoose& CompleteUpdateOnFocusLoose::Instantiate(Engine& engine,
                                                                    std::shared_ptr<IAppUpdateService> manager,
                                                                    ShowMessage showMessage)
{
    SceneObject& object = engine.CreateObject("CompleteUpdateOnFocusLoose");
    // The boot is followed by further scene loads, and the object has to survive them while the
    // download runs.
    engine.Scenes().KeepOnLoad(object);
    auto& installer = object.Add<CompleteUpdateOnFocusLoose>();
    installer._manager = manager;
    installer._showMessage = std::move(showMessage);
    std::shared_ptr<Reports> reports = installer._reports;
    IAppUpdateService::UpdateListener listener;
    listener.OnUpdateDownloaded = [reports] {
        std::lock_guard lock(reports->mutex);
        reports->isDownloaded = true;
    };
    listener.OnFailure = [reports](const std::string& error) {
        std::lock_guard lock(reports->mutex);
        reports->isFailed = true;
        reports->errorMessage = error;
    };
    manager->AddOnUpdateListener(std::move(listener));
    GameContext& context = GameContext::Instance();
    // Without a device in the registry nothing is subscribed, and only direct calls of
    // OnApplicationFocus can trigger the install.
    if (context.Has<IDeviceInfo>())
        if (IDeviceInfo* device = context.Get<IDeviceInfo>()) {
            installer._device = device;
            installer._focusToken = device->FocusChanged().Subscribe(
                [target = Ref<CompleteUpdateOnFocusLoose>(&installer)](bool focus) {
                    if (target)
                        target->OnApplicationFocus(focus);
                });
        }
    return installer;
}

void CompleteUpdateOnFocusLoose::OnFrame()
{
    bool downloaded = false;
    bool failed = false;
    std::string error;
    {
        std::lock_guard lock(_reports->mutex);
        downloaded = _reports->isDownloaded;
        failed = _reports->isFailed;
        error = _reports->errorMessage;
    }
    // The ready flag makes the message appear once, though isDownloaded stays true. If download
    // and failure are seen in the same frame, the message comes first and the failure destroys the
    // object on the next frame.
    if (downloaded && !_isReadyToInstall) {
        Log::Info(std::string(UpdateApplicationOnAndroid::LogPrefix) + "Update is ready to install");
        if (_showMessage)
            _showMessage(LocalizationUtility::LocalizeKey(UpdateApplicationOnAndroid::UpdateReadyToInstall));
        _isReadyToInstall = true;
    } else if (failed) {
        Log::Warning(std::string(UpdateApplicationOnAndroid::LogPrefix) + error);
        GetEngine().Destroy(Owner());
    }
}

void CompleteUpdateOnFocusLoose::OnApplicationFocus(bool hasFocus)
{
    // A focus loss elsewhere, say during a battle, is ignored and leaves the ready flag set, so
    // the next loss in the main menu still installs.
    if (hasFocus || !_isReadyToInstall || !GameLoader::IsInMainMenu())
        return;
    Log::Info(std::string(UpdateApplicationOnAndroid::LogPrefix) + "CompleteUpdate");
    _manager->CompleteUpdate();
    _isReadyToInstall = false;
    GetEngine().Destroy(Owner());
}

void CompleteUpdateOnFocusLoose::OnDestroyed()
{
    GameContext& context = GameContext::Instance();
    // The device is the registry's, so the stored pointer is only compared, and used only if the
    // registry still holds that same device.
    if (_device && context.Has<IDeviceInfo>() && context.Get<IDeviceInfo>() == _device)
        _device->FocusChanged().Unsubscribe(_focusToken);
    _device = nullptr;
}

} // namespace qel
