/*
 * Keeps the list of open windows, the last entry being the top one, and leaves their display and
 * tap rules to an IWindowsUI. ShowInstance lists a window, hands it its data and then calls
 * NotifyShow; HideInstance unlists it, calls NotifyHide and raises the closed event. The default
 * UI sorts windows by list position, allows taps only under the top one, and on hiding destroys
 * the window's object and shows the highest remaining window again.
 */
#include "ui/windows/QelWindowManager.h"

#include "engine/core/ObjectLog.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/session/EngineUtilities.h"
#include "foundation/core/EngineLog.h"
#include "ui/loading/Loading.h"

#include <algorithm>
#include <typeinfo>

namespace qel {
namespace {

Component* AsComponent(QelWindowManager::IWindow& window)
{
    return dynamic_cast<Component*>(&window);
}

std::string TextOf(QelWindowManager::IWindow& window)
{
    const Component* c = AsComponent(window);
    return c ? c->DebugName() : std::string("(not a component)");
}

std::string TypeNameOf(QelWindowManager::IWindow& window)
{
    const Component* c = AsComponent(window);
    return c ? std::string(c->TypeName()) : std::string("IWindow");
}

} // namespace

QelWindowManager::QelWindowManager(std::unique_ptr<IWindowsUI> windowUI)
    : _windowUI(windowUI ? std::move(windowUI) : std::make_unique<DefaultWindowUI>(*this))
{
}

const std::vector<InterfaceRef<QelWindowManager::IWindow>>& QelWindowManager::Windows()
{
    // Destroyed windows are dropped at each read, so the last entry is a live one. The result
    // refers to the member itself: copy it before opening or closing windows in a loop.
    std::erase_if(_windows, [](const InterfaceRef<IWindow>& w) { return !w; });
    return _windows;
}

void QelWindowManager::ShowInstance(IWindow* window, std::any data)
{
    if (!window)
        return;
    // Listed before it gets its data, so a window opened from within SetAttachedData lands above
    // it.
    _windows.emplace_back(window);
    try {
        window->SetAttachedData(std::move(data));
    } catch (...) {
        // Listed but never shown, it would be the top window nobody sees, refusing every tap.
        auto it = std::find_if(_windows.rbegin(), _windows.rend(),
                               [&](const InterfaceRef<IWindow>& w) { return w.Address() == window; });
        // `std::next(it).base()` is the forward iterator to the element `it` names: with [A, B]
        // and `it` at B, it points at B.
        if (it != _windows.rend())
            _windows.erase(std::next(it).base());
        throw;
    }
    // SetAttachedData may have closed the window again; then it is not shown.
    if (std::any_of(_windows.begin(), _windows.end(),
                    [&](const InterfaceRef<IWindow>& w) { return w.Address() == window; }))
        _windowUI->NotifyShow(*window);
}

void QelWindowManager::HideInstance(IWindow& window)
{
    auto it = std::find_if(_windows.begin(), _windows.end(),
                           [&](const InterfaceRef<IWindow>& w) { return w.Address() == &window; });
    if (it == _windows.end())
        return;
    // Unlisted before NotifyHide, whose Destroy can make the window ask to be hidden once more;
    // that call then finds no entry and returns.
    _windows.erase(it);
    _windowUI->NotifyHide(window);
    _onWindowClosed.Raise(window);
}

QelWindowManager::IWindow* QelWindowManager::GetTopWindow()
{
    const auto& windows = Windows();
    return windows.empty() ? nullptr : windows.back().Get();
}

bool QelWindowManager::HasOpenWindows()
{
    return !Windows().empty();
}

void QelWindowManager::CloseAll()
{
    EngineLog::Log("CloseAllWindows");
    const std::vector<InterfaceRef<IWindow>> copy = Windows();
    for (const auto& window : copy)
        if (IWindow* w = window.Get())
            HideInstance(*w);
}

std::string QelWindowManager::DebugReport() const
{
    // Reads `_windows` directly, so destroyed entries are reported instead of dropped.
    std::string report = "QelWindowManager Windows[" + std::to_string(_windows.size()) + "]=";
    for (const auto& entry : _windows) {
        IWindow* window = entry.Get();
        report += "\n";
        if (!window) {
            report += "(destroyed)";
            continue;
        }
        report += TypeNameOf(*window);
        const Component* c = AsComponent(*window);
        if (const SortGroup* group = c ? c->Get<SortGroup>() : nullptr)
            report += " " + group->SortingLayerName() + " " + std::to_string(group->SortingOrder());
        else
            report += " (no sort group)";
    }
    return report;
}

QelWindowManager::DefaultWindowUI::~DefaultWindowUI()
{
    RemoveLayer();
}

void QelWindowManager::DefaultWindowUI::AddLayer()
{
    TapControllerRestrictions* restrictions = TapControllerRestrictions::Current().Get();
    if (!restrictions)
        return;
    // The current restrictions may have changed since the last call; the layer must not stay
    // behind in the old ones.
    if (TapControllerRestrictions* old = _restrictions.Get(); old && old != restrictions)
        old->RemoveAllowedLayer(*this);
    restrictions->AddAllowedLayer(*this);
    _restrictions = restrictions;
    // A loading overlay on screen stays the top layer over any window.
    Loading::KeepOnTop();
}

void QelWindowManager::DefaultWindowUI::RemoveLayer()
{
    if (TapControllerRestrictions* restrictions = _restrictions.Get())
        restrictions->RemoveAllowedLayer(*this);
    _restrictions.Reset();
}

void QelWindowManager::DefaultWindowUI::NotifyShow(IWindow& window)
{
    EngineLog::Log("NotifyShow " + TextOf(window));
    std::int32_t i = 0;
    for (const auto& entry : _manager.Windows()) {
        IWindow* w = entry.Get();
        // Counted for windows without a sort group too, so the order equals the list index: with
        // the second of three lacking one, the others get 0 and 2.
        const std::int32_t position = i++;
        Component* c = w ? AsComponent(*w) : nullptr;
        SortGroup* group = c ? c->Get<SortGroup>() : nullptr;
        if (!group)
            continue;
        group->SetSortingLayerName(std::string(WINDOW_LAYER));
        group->SetSortingOrder(position);
        EngineLog::Log("Setting sortingOrder " + TypeNameOf(*w) + " " + std::to_string(position));
    }
    AddLayer();
    if (Component* c = AsComponent(window); c && c->IsAlive())
        c->Owner().SetActive(true);
}

void QelWindowManager::DefaultWindowUI::NotifyHide(IWindow& window)
{
    EngineLog::Log("NotifyHide " + TextOf(window));
    Component* c = AsComponent(window);
    if (!c || !c->IsAlive())
        return;
    RemoveLayer();
    c->Owner().Destroy();
    // The closed window is already off the list, so this is the highest one left; NotifyShow
    // renumbers the windows and puts back the layer removed above.
    if (IWindow* top = _manager.GetTopWindow())
        NotifyShow(*top);
}

bool QelWindowManager::DefaultWindowUI::IsTapAllowed(const SceneObject& childObject)
{
    IWindow* top = _manager.GetTopWindow();
    if (!top) {
        // The layer can outlast windows that were destroyed without NotifyHide; it is removed
        // here.
        RemoveLayer();
        return true;
    }
    // A top window that is not a component lets no tap through.
    const Component* c = AsComponent(*top);
    return c && EngineUtilities::IsParentOf(c->Owner(), &childObject);
}

} // namespace qel
