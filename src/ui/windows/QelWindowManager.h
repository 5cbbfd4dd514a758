#pragma once

#include "foundation/core/Event.h"
#include "ui/restrictions/TapControllerRestrictions.h"
#include "ui/taps/InterfaceRef.h"

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qel {

class SceneObject;

// The stack of open windows, bottom first; the last is on top, drawn above the others and the
// only one whose contents can be tapped. Windows are components (the presentation works on
// their objects) that the stack does not own: closing one destroys its object. Owned by the
// scene's window facade (WindowsUI); main thread only.
class QelWindowManager {
public:
    static constexpr std::string_view WINDOW_LAYER = "Windows";
    static constexpr std::string_view ABOVE_WINDOWS_LAYER = "AboveAll";

    // A window of the stack: a component beside which the data it was opened with is kept. The
    // data is a type-erased value; a window that cannot take it throws from SetAttachedData.
    class IWindow {
    public:
        virtual ~IWindow() = default;
        virtual std::any AttachedData() const = 0;
        virtual void SetAttachedData(std::any data) = 0;
    };

    // The presentation side of the stack.
    class IWindowsUI {
    public:
        virtual ~IWindowsUI() = default;
        virtual void NotifyShow(IWindow& window) = 0;
        virtual void NotifyHide(IWindow& window) = 0;
    };

    // Sorts the windows into the "Windows" layer by stack position, activates the shown one,
    // destroys closed ones, and is the one modal tap layer of all windows: while it is the top
    // layer only the top window's object and its children can be tapped. It takes itself off
    // the layer stack when it goes away.
    class DefaultWindowUI final : public IWindowsUI, public TapControllerRestrictions::ITapLayer {
    public:
        explicit DefaultWindowUI(QelWindowManager& manager) : _manager(manager) {}
        ~DefaultWindowUI() override;
        DefaultWindowUI(const DefaultWindowUI&) = delete;
        DefaultWindowUI& operator=(const DefaultWindowUI&) = delete;

        void NotifyShow(IWindow& window) override;
        void NotifyHide(IWindow& window) override;
        bool IsTapAllowed(const SceneObject& childObject) override;

    private:
        void AddLayer();
        void RemoveLayer();

        QelWindowManager& _manager;                     // owns this
        Ref<TapControllerRestrictions> _restrictions;   // where the layer was added last
    };

    // With no presentation side given, a DefaultWindowUI bound to this manager.
    explicit QelWindowManager(std::unique_ptr<IWindowsUI> windowUI = nullptr);
    QelWindowManager(const QelWindowManager&) = delete;
    QelWindowManager& operator=(const QelWindowManager&) = delete;

    // The open windows, bottom first, after dropping entries whose object has been destroyed.
    const std::vector<InterfaceRef<IWindow>>& Windows();

    // Pushes `window` (null: nothing), writes `data` to it and shows it. When the window refuses
    // the data it is taken off the stack again, unshown, and the failure propagates.
    void ShowInstance(IWindow* window, std::any data);
    // Takes `window` off the stack, hides it and raises OnWindowClosed; nothing for a window that
    // is not on the stack.
    void HideInstance(IWindow& window);
    IWindow* GetTopWindow();
    bool HasOpenWindows();
    // Closes every window, bottom first.
    void CloseAll();

    // Raised after a window left the stack (its object already scheduled for destruction and
    // the new top shown); handlers may open and close windows.
    Event<IWindow&>& OnWindowClosed() { return _onWindowClosed; }

    // "QelWindowManager Windows[n]=" and one line per entry: its type and its sort group's
    // layer and order.
    std::string DebugReport() const;

private:
    std::vector<InterfaceRef<IWindow>> _windows;
    std::unique_ptr<IWindowsUI> _windowUI;
    Event<IWindow&> _onWindowClosed;
};

} // namespace qel
