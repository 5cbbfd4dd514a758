#pragma once

#include "engine/core/Ref.h"
#include "engine/prefabs/AssetPath.h"
#include "engine/scene/Component.h"
#include "ui/restrictions/TapControllerRestrictions.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace qel {

class Engine;
class LoadingPopupUI;

// The loading overlay: a copy of the overlay template that shows a label with animated dots,
// switches the scene's input event system ("EventSystem") off and, while on screen, is the top
// tap layer, so nothing under it can be tapped. Requests are keyed by an owner (compared by
// address); at most one overlay is on screen, and it stays until its own owner hides it, then
// the newest remaining request is shown.
//
// The request list is process-wide. Input switched off by an overlay comes back when no overlay
// is left on screen (not when the first one leaves). The overlay copy survives scene loads; when
// it is destroyed from outside (a game reload destroys every kept object) the request list is
// cleared with it and input comes back. Main thread only.
class Loading final : public Component, public TapControllerRestrictions::ITapLayer {
public:
    // Who asked: any object, by address.
    using OwnerKey = const void*;

    struct LoadingData {
        OwnerKey owner = nullptr;
        AssetPath templatePath; // the overlay template at the time of the request
        std::string text;
    };

    static constexpr std::array<std::string_view, 4> DOTS{"", ".", "..", "..."};

    // The overlay template; set by the game-info object when it wakes.
    static AssetPath defaultGO;

    // Requests the overlay for `owner` with `text`; an earlier request of the same owner is
    // withdrawn first. The copy is made on the engine of the current game-info object (without
    // one the request waits, with an engine error, until a later show finds one).
    static void Show(OwnerKey owner, std::string text);
    // Withdraws every request of `owner`; its overlay on screen is destroyed and the newest
    // other request shown.
    static void Hide(OwnerKey owner);
    // Drops every request and removes the overlay on screen.
    static void HideAll();
    // An overlay is on screen.
    static bool IsActive();
    // The overlay on screen, or null.
    static Loading* Current() { return _current.Get(); }
    static const std::vector<LoadingData>& Requests() { return _loads; }

    // Puts the overlay on screen back on top of the tap layers of the current restrictions (the
    // window stack calls it when it pushes its own layer; the overlay moves itself to the
    // restrictions of a scene loaded under it).
    static void KeepOnTop();

    const LoadingData& Data() const { return _ldata; }
    LoadingPopupUI* PopupUI() const { return _loadingPopupUI.Get(); }

    // Refuses everything outside the overlay.
    bool IsTapAllowed(const SceneObject& childObject) override;

protected:
    void OnWake() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    static void ShowNext();
    static void RemoveCurrent();
    static void RestoreInput();
    void PutLayerOnTop();

    static inline Ref<Loading> _current;
    static inline std::vector<LoadingData> _loads;       // push order
    static inline Ref<SceneObject> _switchedOff;         // the event system the overlays turned off

    Ref<LoadingPopupUI> _loadingPopupUI;
    LoadingData _ldata;
    Ref<TapControllerRestrictions> _layerOn;             // where this is a tap layer
    bool _hasData = false;                               // _ldata was given
    bool _removing = false;                              // being removed by Hide, not from outside
};

} // namespace qel
