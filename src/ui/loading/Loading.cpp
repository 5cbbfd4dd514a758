/*
 * Keeps a process-wide list of overlay requests and turns the newest one into an object on screen
 * whenever none is shown. `Show` and `Hide` edit the list and then call `ShowNext`, which does
 * nothing while an overlay is up. The static `_current`, `_loads` and `_switchedOff` are shared by
 * every overlay copy, while each copy tracks the tap restrictions it is registered with. Removal
 * through `RemoveCurrent` keeps the remaining requests, whereas destruction from outside clears
 * them.
 */
#include "ui/loading/Loading.h"

#include "engine/core/Engine.h"
#include "engine/core/ObjectLog.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/session/EngineUtilities.h"
#include "engine/session/GameSession.h"
#include "foundation/core/EngineLog.h"
#include "ui/facade/UIGameInfo.h"
#include "ui/loading/LoadingPopupUI.h"

#include <cstdio>

namespace qel {
namespace {

// Depth-first search that includes `t` itself. An inactive object ends the search of its whole
// branch, so an event system already switched off is not found.
SceneObject* FindActive(Transform& t, std::string_view name)
{
    SceneObject& o = t.Owner();
    if (!o.ActiveInHierarchy())
        return nullptr;
    if (o.Name() == name)
        return &o;
    for (std::int32_t i = 0; i < t.ChildCount(); ++i)
        if (SceneObject* found = FindActive(*t.GetChild(i), name))
            return found;
    return nullptr;
}

SceneObject* FindEventSystem(Engine& engine)
{
    std::vector<Scene*> scenes = engine.Scenes().LoadedScenes();
    // Searched last, so an event system in a loaded scene wins over one among the kept objects.
    scenes.push_back(&engine.Scenes().KeptScene());
    for (Scene* scene : scenes)
        for (SceneObject* root : scene->RootObjects())
            if (SceneObject* found = FindActive(root->GetTransform(), "EventSystem"))
                return found;
    return nullptr;
}

std::string OwnerText(const void* owner)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%p", owner);
    return buffer;
}

} // namespace

AssetPath Loading::defaultGO;

void Loading::Show(OwnerKey owner, std::string text)
{
    // This may bring up another owner's waiting request; the new one then stays in the list until
    // that overlay goes, since `ShowNext` never replaces an overlay on screen.
    Hide(owner);
    EngineLog::Log("Loading show " + OwnerText(owner) + " " + text);
    _loads.push_back({owner, defaultGO, std::move(text)});
    ShowNext();
}

void Loading::Hide(OwnerKey owner)
{
    // The requests go before the overlay does; otherwise `ShowNext` below could pick the withdrawn
    // one again.
    std::erase_if(_loads, [&](const LoadingData& d) { return d.owner == owner; });
    if (Loading* shown = _current.Get(); shown && shown->_ldata.owner == owner)
        RemoveCurrent();
    // Input is restored only after the next request had its chance, so it stays off while one
    // overlay hands over to another.
    ShowNext();
    if (!_current)
        RestoreInput();
}

void Loading::HideAll()
{
    // Cleared first, so no request is left that could follow the removed overlay.
    _loads.clear();
    if (_current)
        RemoveCurrent();
    RestoreInput();
}

bool Loading::IsActive()
{
    return static_cast<bool>(_current);
}

void Loading::KeepOnTop()
{
    if (Loading* shown = _current.Get())
        shown->PutLayerOnTop();
}

void Loading::PutLayerOnTop()
{
    // Leaves the old restrictions before joining the current ones, so the overlay is registered in
    // one place at a time, even when both are the same object.
    if (TapControllerRestrictions* old = _layerOn.Get())
        old->RemoveAllowedLayer(*this);
    _layerOn.Reset();
    // The restrictions of the scene on screen: the overlay outlives the scene it was shown in.
    TapControllerRestrictions* restrictions = TapControllerRestrictions::Current().Get();
    // `_layerOn` stays empty here, and `OnFrame` tries again once restrictions exist.
    if (!restrictions)
        return;
    restrictions->AddAllowedLayer(*this);
    _layerOn = restrictions;
}

void Loading::RemoveCurrent()
{
    Loading* shown = _current.Get();
    // Emptied before the destruction, so `ShowNext` can put up a successor without waiting for the
    // old object to go.
    _current.Reset();
    if (!shown)
        return;
    // Tells `OnDestroyed` that this is an ordinary removal, which must leave the list and the
    // input alone.
    shown->_removing = true;
    if (TapControllerRestrictions* restrictions = shown->_layerOn.Get())
        restrictions->RemoveAllowedLayer(*shown);
    shown->_layerOn.Reset();
    shown->Owner().Destroy();
}

void Loading::RestoreInput()
{
    if (SceneObject* eventSystem = _switchedOff.Get())
        eventSystem->SetActive(true);
    _switchedOff.Reset();
}

void Loading::ShowNext()
{
    if (_current || _loads.empty())
        return;
    UIGameInfo* info = UIGameInfo::current.Get();
    // A copy, so it does not depend on the list keeping its elements in place.
    const LoadingData request = _loads.back();
    if (!info || request.templatePath.Empty()) {
        EngineLog::LogError("Loading: no overlay template (the game-info object has not woken)");
        return;
    }
    Engine& engine = info->GetEngine();
    // Looked up before the template is instantiated, so an object of that name inside the copy
    // cannot be taken for the scene's.
    SceneObject* eventSystem = FindEventSystem(engine);
    SceneObject* copy = engine.Instantiate(request.templatePath.path);
    if (!copy)
        return;
    Loading& loading = copy->Add<Loading>();
    _current = loading;
    copy->GetTransform().SetPosition({0, 0, 5});
    loading._ldata = request;
    loading._hasData = true;
    if (LoadingPopupUI* popup = loading.PopupUI())
        popup->SetText(request.text);
    // None is found when an earlier overlay already switched it off; `_switchedOff` then keeps the
    // reference that `RestoreInput` needs.
    if (eventSystem) {
        eventSystem->SetActive(false);
        _switchedOff = eventSystem;
    }
    loading.PutLayerOnTop();
}

bool Loading::IsTapAllowed(const SceneObject& childObject)
{
    return EngineUtilities::IsParentOf(Owner(), &childObject);
}

void Loading::OnWake()
{
    GameSession::PreserveOnLoad(Owner());
    _loadingPopupUI = Owner().GetInChildren<LoadingPopupUI>(true);
}

void Loading::OnFrame()
{
    if (_hasData) {
        const auto ms = static_cast<std::int64_t>(GetEngine().Time().FixedTime() * 1000);
        // Whole seconds modulo 4 choose the dots: at 6.2 s, 6200 ms gives 6, and 6 % 4 = 2 selects
        // "..".
        const auto s = ms / 1000;
        if (LoadingPopupUI* popup = PopupUI())
            popup->SetText(_ldata.text + std::string(DOTS[static_cast<std::size_t>(s % 4)]));
    }
    // A scene loaded under the overlay brings its own tap restrictions.
    if (_current.Get() == this && _layerOn.Get() != TapControllerRestrictions::Current().Get())
        PutLayerOnTop();
    ShowNext();
}

void Loading::OnDestroyed()
{
    // An overlay that is no longer the current one must not touch the shared state, which may
    // already belong to its successor.
    if (_removing || _current.Get() != this)
        return;
    // Destroyed from outside while on screen: a game reload takes every kept object, and the
    // requests of the old run go with it.
    _current.Reset();
    _loads.clear();
    if (TapControllerRestrictions* restrictions = _layerOn.Get())
        restrictions->RemoveAllowedLayer(*this);
    RestoreInput();
}

} // namespace qel
