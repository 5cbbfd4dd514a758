/*
 * Routes the static window calls to the stack of the facade that woke last. Opening a template
 * makes a copy, finds its window component, pushes it on the stack and then announces it on the
 * message bus; closing returns from the stack through the static close event. OnWake has to run
 * before the other members are used, because it creates the stack they dereference. Popup data
 * travels as a std::any from the opener to the window.
 */
#include "ui/windows/WindowsUI.h"

#include "engine/core/Engine.h"
#include "engine/core/ObjectLog.h"
#include "engine/prefabs/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "foundation/core/EngineLog.h"
#include "foundation/core/GameContext.h"
#include "foundation/messaging/IMessagingCenter.h"
#include "ui/windows/WindowOpenedEvent.h"

namespace qel {

namespace detail {
void HideThroughFacade(QelWindowManager::IWindow& window)
{
    WindowsUI::Hide(window);
}
} // namespace detail

namespace {

// Looked up again on each call and null when the context has no messaging centre, so callers test
// the result before they send or subscribe.
IMessagingCenter* Bus()
{
    GameContext& context = GameContext::Instance();
    return context.Has<IMessagingCenter>() ? context.Get<IMessagingCenter>() : nullptr;
}

} // namespace

Event<WindowsUI::IWindow&>& WindowsUI::OnWindowClosed()
{
    // Belongs to no facade: it is created on first use and keeps its subscribers while facades
    // come and go.
    static Event<IWindow&> event;
    return event;
}

void WindowsUI::OnWake()
{
    _windowManager = std::make_unique<QelWindowManager>();
    // The lambda captures nothing. Inside it OnWindowClosed is the static event, not the
    // manager's, so closes are relayed even from a facade that is no longer current.
    _closedToken = _windowManager->OnWindowClosed().Subscribe([](IWindow& window) { OnWindowClosed().Raise(window); });
    // Set last, so that a static call which finds this facade also finds its stack.
    _current = this;
}

void WindowsUI::OnStart()
{
    if (IMessagingCenter* bus = Bus()) {
        bus->Subscribe<DebugActionsRequest>(this, &WindowsUI::OnDebugActions);
        // Remembers that the subscription was made; a facade destroyed before its start, or
        // started without a bus, then has nothing to undo.
        _debugHookOn = true;
    }
}

void WindowsUI::OnDestroyed()
{
    if (IMessagingCenter* bus = _debugHookOn ? Bus() : nullptr)
        bus->Unsubscribe<DebugActionsRequest>(this, &WindowsUI::OnDebugActions);
    _debugHookOn = false;
}

void WindowsUI::OnDebugActions(const DebugActionsRequest& request)
{
    if (request.actions)
        GetActions(*request.actions);
}

void WindowsUI::GetActions(std::vector<DebugAction>& actions)
{
    // Captures no facade: the action reports on the one that is current when it runs and does
    // nothing if there is none.
    actions.push_back({"WindowsUI", "Log Debug Report", [] { LogDebugReport(); }});
}

WindowsUI::IWindow* WindowsUI::ShowWindow(const AssetPath& windowTemplate, std::any data)
{
    WindowsUI* facade = Current();
    if (!facade)
        return nullptr;
    // An empty path skips Instantiate and ends in the same error branch as a failed one.
    SceneObject* copy = windowTemplate.Empty() ? nullptr : facade->GetEngine().Instantiate(windowTemplate.path);
    if (!copy) {
        EngineLog::LogError("Window template could not be instantiated " + windowTemplate.path);
        return nullptr;
    }
    IWindow* window = copy->Get<IWindow>();
    if (!window) {
        EngineLog::LogError("Window does not implement IWindow interface " + windowTemplate.path);
        copy->Destroy();
        return nullptr;
    }
    try {
        facade->_windowManager->ShowInstance(window, std::move(data));
    } catch (...) {
        // Refused its data: already off the stack, and nobody else will ever close the copy.
        copy->Destroy();
        throw;
    }
    // Reached only after the window took its data, so a refused window is never announced.
    if (IMessagingCenter* bus = Bus())
        bus->Send(WindowOpenedEvent(*window));
    return window;
}

void WindowsUI::ShowWindow(IWindow& window, std::any data)
{
    WindowsUI* facade = Current();
    if (!facade)
        return;
    // When the window refuses the data the exception leaves here before the message is sent; the
    // instance is not destroyed, unlike a copy made from a template.
    facade->_windowManager->ShowInstance(&window, std::move(data));
    if (IMessagingCenter* bus = Bus())
        bus->Send(WindowOpenedEvent(window));
}

void WindowsUI::Hide(IWindow& window)
{
    if (WindowsUI* facade = Current())
        facade->_windowManager->HideInstance(window);
}

void WindowsUI::HideAll()
{
    if (WindowsUI* facade = Current())
        facade->_windowManager->CloseAll();
}

WindowsUI::IWindow* WindowsUI::GetTopWindow()
{
    WindowsUI* facade = Current();
    return facade ? facade->_windowManager->GetTopWindow() : nullptr;
}

bool WindowsUI::HasOpenWindows()
{
    WindowsUI* facade = Current();
    return facade && facade->_windowManager->HasOpenWindows();
}

void WindowsUI::LogDebugReport()
{
    if (WindowsUI* facade = Current())
        EngineLog::Log(facade->_windowManager->DebugReport());
}

WindowsUI::IWindow* WindowsUI::OpenTemplate(const AssetPath WindowsUI::*member, std::any data)
{
    WindowsUI* facade = Current();
    // The pointer to member lets an opener name its template without having a facade; the path is
    // read only once one is known to exist.
    return facade ? ShowWindow(facade->*member, std::move(data)) : nullptr;
}

WindowsUI::IWindow* WindowsUI::ShowSettings()
{
    // The braces make an empty std::any, so the window is still given data, but without a value.
    return OpenTemplate(&WindowsUI::SettingsPopup, {});
}

WindowsUI::IWindow* WindowsUI::ShowSelectLang()
{
    return OpenTemplate(&WindowsUI::SelectLangPopup, {});
}

WindowsUI::IWindow* WindowsUI::ShowOpponentSearch()
{
    return OpenTemplate(&WindowsUI::OpponentSearchPopup, {});
}

WindowsUI::IWindow* WindowsUI::ShowCustomMatchJoin()
{
    return OpenTemplate(&WindowsUI::CustomMatchPopup, {});
}

WindowsUI::IWindow* WindowsUI::ShowChangeNick(const std::string& /*oldNick*/,
                                             const std::optional<std::string>& predefinedNick,
                                             std::function<GameError(const std::optional<std::string>&)> onNickname)
{
    // The std::any holds exactly a NameChangePopupData, and std::any_cast succeeds only for that
    // same type.
    return OpenTemplate(&WindowsUI::ChangeNickPopup, NameChangePopupData{predefinedNick, std::move(onNickname)});
}

WindowsUI::IWindow* WindowsUI::ShowDisconnectCloudSavePopup(const std::string& platformName,
                                                           std::function<void()> disconnectAction)
{
    return OpenTemplate(&WindowsUI::DisconnectCloudSavePopup,
                        DisconnectCloudSavePopupData(platformName, std::move(disconnectAction)));
}

WindowsUI::IWindow* WindowsUI::Confirmation(const ConfirmPopup::Data& data)
{
    // The record is copied into the std::any, so the caller's own may go away while the popup is
    // open.
    return OpenTemplate(&WindowsUI::confirmationPopup, data);
}

WindowsUI::IWindow* WindowsUI::DangerConfirmation(const ConfirmPopup::Data& data)
{
    return OpenTemplate(&WindowsUI::dangerConfirmationPopup, data);
}

void WindowsUI::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("SettingsPopup", SettingsPopup);
    visitor.Field("SelectLangPopup", SelectLangPopup);
    visitor.Field("OpponentSearchPopup", OpponentSearchPopup);
    visitor.Field("CustomMatchPopup", CustomMatchPopup);
    visitor.Field("ChangeNickPopup", ChangeNickPopup);
    visitor.Field("DisconnectCloudSavePopup", DisconnectCloudSavePopup);
    visitor.Field("ShopConfirmationPopup", ShopConfirmationPopup);
    visitor.Field("ItemInfoPopup", ItemInfoPopup);
    visitor.Field("InsufficientResourcePopup", InsufficientResourcePopup);
    visitor.Field("confirmationPopup", confirmationPopup);
    visitor.Field("dangerConfirmationPopup", dangerConfirmationPopup);
}

} // namespace qel
