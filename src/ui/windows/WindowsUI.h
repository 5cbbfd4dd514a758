#pragma once

#include "engine/core/Ref.h"
#include "engine/prefabs/AssetPath.h"
#include "engine/scene/Component.h"
#include "foundation/core/Event.h"
#include "ui/popups/ConfirmPopup.h"
#include "ui/popups/DisconnectCloudSavePopupData.h"
#include "ui/popups/NameChangePopupData.h"
#include "ui/windows/DebugActions.h"
#include "ui/windows/QelWindowManager.h"

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <memory>
#include <vector>

namespace qel {

// The scene's window facade: owns the stack of its scene and is how the client opens and closes
// windows. The static operations work on the facade that woke last (a destroyed one counts as
// none: then nothing is opened and the queries answer none or false). It relays every close of
// its stack as the static OnWindowClosed, announces opened windows with WindowOpenedEvent on the
// message bus, holds the templates of the standard popups with their openers, and lists
// "Log Debug Report" in the developer-tools menu while it exists. Main thread only.
class WindowsUI final : public Component {
public:
    using IWindow = QelWindowManager::IWindow;

    // Raised after a window left the stack of any facade.
    static Event<IWindow&>& OnWindowClosed();
    static WindowsUI* Current() { return _current.Get(); }

    // Instantiates the template (a prefab resource) and opens the copy with `data`. None when no
    // facade is current (nothing is made), or when the copy has no window component (logged; the
    // copy is removed again). When the window refuses the data, the copy is taken off the stack
    // and destroyed and the failure propagates.
    static IWindow* ShowWindow(const AssetPath& windowTemplate, std::any data);
    // Opens an existing window instance on the current facade's stack and sends WindowOpenedEvent.
    static void ShowWindow(IWindow& window, std::any data);
    static void Hide(IWindow& window);
    static void HideAll();
    static IWindow* GetTopWindow();
    static bool HasOpenWindows();
    // The lowest open window that is a T.
    template <class T>
    static T* GetOpened();
    // Writes the stack's DebugReport to the engine log.
    static void LogDebugReport();

    // Standard popups: each opens its template with the data shown; nothing without a facade.
    static IWindow* ShowSettings();
    static IWindow* ShowSelectLang();
    static IWindow* ShowOpponentSearch();
    static IWindow* ShowCustomMatchJoin();
    // The name-change popup with the preset name and the handler (the current name is not shown).
    static IWindow* ShowChangeNick(const std::string& oldNick, const std::optional<std::string>& predefinedNick,
                                   std::function<GameError(const std::optional<std::string>&)> onNickname);
    static IWindow* ShowDisconnectCloudSavePopup(const std::string& platformName, std::function<void()> disconnectAction);
    static IWindow* Confirmation(const ConfirmPopup::Data& data);
    static IWindow* DangerConfirmation(const ConfirmPopup::Data& data);

    // The developer-tools hook: adds "Log Debug Report" in the group "WindowsUI".
    virtual void GetActions(std::vector<DebugAction>& actions);

    QelWindowManager& Manager() { return *_windowManager; }

    void VisitFields(FieldVisitor& visitor) override;

    // Popup templates. The shop, item-info and insufficient-resource ones are opened by the
    // features that own their data records.
    AssetPath SettingsPopup;
    AssetPath SelectLangPopup;
    AssetPath OpponentSearchPopup;
    AssetPath CustomMatchPopup;
    AssetPath ChangeNickPopup;
    AssetPath DisconnectCloudSavePopup;
    AssetPath ShopConfirmationPopup;
    AssetPath ItemInfoPopup;
    AssetPath InsufficientResourcePopup;
    AssetPath confirmationPopup;
    AssetPath dangerConfirmationPopup;

protected:
    void OnWake() override;
    void OnStart() override;
    void OnDestroyed() override;

private:
    void OnDebugActions(const DebugActionsRequest& request);
    static IWindow* OpenTemplate(const AssetPath WindowsUI::*member, std::any data);

    static inline Ref<WindowsUI> _current;
    std::unique_ptr<QelWindowManager> _windowManager;
    EventToken _closedToken = 0;
    bool _debugHookOn = false;
};

template <class T>
T* WindowsUI::GetOpened()
{
    WindowsUI* facade = Current();
    if (!facade)
        return nullptr;
    for (const auto& w : facade->_windowManager->Windows())
        if (T* t = dynamic_cast<T*>(w.Get()))
            return t;
    return nullptr;
}

} // namespace qel
