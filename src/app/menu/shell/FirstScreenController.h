#pragma once

#include "app/flow/PersistentController.h"
#include "app/menu/IMenuShell.h"
#include "app/menu/shell/MenuSlideAnimator.h"
#include "app/menu/shell/SignInWatch.h"
#include "engine/core/Ref.h"
#include "engine/prefabs/AssetPath.h"
#include "engine/prefabs/FieldVisitor.h"
#include "foundation/core/Event.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

namespace qel {

class SwipeController;

// The main menu's shell: owns the menu's full-screen screens (made from `screens` under
// `screenSpot` when it starts, inactive) and switches between them by mode. Screens that carry
// a MenuSlideAnimator form a horizontal strip: a switch between two of them slides, the
// navigation panel and the swipe recogniser are on only there; other screens are hidden and
// shown at once. Each switch is announced with MainMenuModeEvent. It follows the application
// flow (default mode in the menu, the opponent search while a match is sought, no screen in a
// battle) and, while the flow is in the menu, keeps the player signed in behind the "Loading"
// overlay.
//
// One instance lives for the whole run (PersistentController); it is IMenuShell::Current from
// Init until it is destroyed. The screens are objects of its tree. Main thread only.
class FirstScreenController final : public PersistentController<FirstScreenController>, public IMenuShell {
public:
    struct ScreenEntry {
        MenuMode mode = MenuMode::None;
        AssetPath screenTemplate;
        void VisitFields(FieldVisitor& visitor)
        {
            visitor.Field("mode", mode);
            visitor.Field("template", screenTemplate);
        }
    };

    ~FirstScreenController() override;

    // The live shell, or null (the same one IMenuShell::Current names while it lives).
    static FirstScreenController* Current() { return PersistentController<FirstScreenController>::Current(); }

    MenuMode Mode() const override { return _mode; }
    SceneObject* Screen() const override { return _screen.Get(); }
    bool InTransition() const override { return _inTransition; }

    // The registered screen of `mode` (none if absent).
    void SetMode(MenuMode mode) override;
    // The same mode and screen again does nothing, not even the event.
    void SetMode(MenuMode mode, SceneObject* screen) override;
    std::function<void()> GetGoBackToCurrentScreenAction() override;

    // The created screen of a mode; null when none is registered.
    SceneObject* ScreenOf(MenuMode mode) const;

    // A horizontal swipe with the world delta of the pointer since the press.
    void OnSwipe(glm::vec3 delta);

    // Replaces the sign-in watch's services (tests); before the first frame.
    void SetSignInHooks(SignInWatch::Hooks hooks) { _signIn.emplace(this, std::move(hooks)); }

    void VisitFields(FieldVisitor& visitor) override;

    std::vector<ScreenEntry> screens;
    MenuMode defaultMode = MenuMode::Main;
    Ref<SwipeController> swipeController;
    Ref<SceneObject> navigationPanel;
    Ref<SceneObject> screenSpot; // none: the shell's own object

protected:
    void Init() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    MenuSlideAnimator* SliderOf(MenuMode mode) const;
    void OnFlowState(int state);

    MenuMode _mode = MenuMode::None;
    Ref<SceneObject> _screen;
    bool _inTransition = false;
    std::map<MenuMode, Ref<SceneObject>> _screens;
    MenuSlideAnimator::Sliders _sliders;
    std::optional<SignInWatch> _signIn;
    std::optional<EventToken> _swipeToken;
    std::optional<EventToken> _flowToken;
    bool _initialized = false;
};

} // namespace qel
