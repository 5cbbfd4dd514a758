/*
 * Changes of screen from a swipe, the application flow or a stored go-back action all end in the
 * two-argument SetMode, the one place that updates _mode and _screen and sends the event. Init
 * builds the screens, fills the lookup map and the slider list, subscribes to swipes and flow
 * changes, and only then selects the default mode. SetMode slides when the old and the new mode
 * both have a slider and otherwise just switches the objects on and off. OnDestroyed takes back
 * the subscriptions and the shell's global registration.
 */
#include "app/menu/shell/FirstScreenController.h"

#include "app/flow/GameController.h"
#include "app/menu/shell/MainMenuModeEvent.h"
#include "engine/core/Engine.h"
#include "engine/prefabs/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "foundation/core/GameContext.h"
#include "foundation/messaging/IMessagingCenter.h"
#include "net/holder/Player.h"
#include "rules/presentation/IPlayerActions.h"
#include "ui/loading/Loading.h"
#include "ui/taps/SwipeController.h"
#include "ui/windows/WindowsUI.h"

#include <any>

namespace qel {

FirstScreenController::~FirstScreenController() = default;

void FirstScreenController::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("screens", screens);
    visitor.Field("defaultMode", defaultMode);
    visitor.Field("swipeController", swipeController);
    visitor.Field("navigationPanel", navigationPanel);
    visitor.Field("screenSpot", screenSpot);
}

void FirstScreenController::Init()
{
    SetCurrent(this);
    // Hooks given through SetSignInHooks before this point are kept.
    if (!_signIn)
        _signIn.emplace(this, SignInWatch::Hooks{});
    Transform& parent = screenSpot ? screenSpot->GetTransform() : GetTransform();
    for (const ScreenEntry& entry : screens) {
        SceneObject* screen = GetEngine().Instantiate(entry.screenTemplate.path, &parent);
        // An entry whose screen could not be made is skipped, and ScreenOf then returns null for
        // its mode.
        if (!screen)
            continue;
        screen->SetActive(false);
        _screens[entry.mode] = Ref<SceneObject>(screen);
        if (auto* slider = screen->Get<MenuSlideAnimator>())
            _sliders.emplace_back(entry.mode, slider);
    }
    if (swipeController)
        _swipeToken = swipeController->OnSwipe.Subscribe([this](glm::vec3 delta) { OnSwipe(delta); });
    if (GameController* flow = GameController::Instance())
        _flowToken = flow->OnStateChanged.Subscribe(
            [this](GameController::State state) { OnFlowState(static_cast<int>(state)); });
    _initialized = true;
    // Comes last because SetMode looks the screen and its slider up in the lists filled above.
    SetMode(defaultMode);
}

void FirstScreenController::OnDestroyed()
{
    // Without a completed Init there are no subscriptions and no registration to take back.
    if (_initialized) {
        // The swipe and flow handlers capture a plain `this`, so they must be removed before the
        // object goes away.
        if (_swipeToken && swipeController)
            swipeController->OnSwipe.Unsubscribe(*_swipeToken);
        if (_flowToken)
            if (GameController* flow = GameController::Instance())
                flow->OnStateChanged.Unsubscribe(*_flowToken);
        Loading::Hide(this);
        // Another shell may have registered itself since, and its registration must stay.
        if (IMenuShell::Current() == this)
            SetCurrent(nullptr);
    }
    PersistentController<FirstScreenController>::OnDestroyed();
}

SceneObject* FirstScreenController::ScreenOf(MenuMode mode) const
{
    const auto it = _screens.find(mode);
    return it == _screens.end() ? nullptr : it->second.Get();
}

MenuSlideAnimator* FirstScreenController::SliderOf(MenuMode mode) const
{
    for (const auto& [m, slider] : _sliders)
        if (m == mode)
            return slider;
    return nullptr;
}

void FirstScreenController::SetMode(MenuMode mode)
{
    SetMode(mode, ScreenOf(mode));
}

void FirstScreenController::SetMode(MenuMode mode, SceneObject* screen)
{
    if (mode == _mode && screen == _screen.Get())
        return;
    MenuSlideAnimator* from = SliderOf(_mode);
    MenuSlideAnimator* to = SliderOf(mode);
    // Slide activates and hides the screens itself, so the old one must stay active until the
    // movement ends. If either mode is off the strip, the switch happens at once.
    if (from && to) {
        _inTransition = true;
        const Ref<FirstScreenController> self(this);
        MenuSlideAnimator::Slide(_sliders, *from, *to).OnComplete([self] {
            if (self)
                self->_inTransition = false;
        });
    } else {
        if (SceneObject* old = _screen.Get())
            old->SetActive(false);
        if (screen)
            screen->SetActive(true);
    }
    _mode = mode;
    _screen = Ref<SceneObject>(screen);
    const bool onStrip = to != nullptr;
    if (navigationPanel)
        navigationPanel->SetActive(onStrip);
    if (swipeController)
        swipeController->SetEnabled(onStrip);
    // Sent after the fields are updated, so a receiver that asks the shell for Mode or Screen gets
    // the new values.
    GameContext& context = GameContext::Instance();
    if (context.Has<IMessagingCenter>())
        context.Get<IMessagingCenter>()->Send(MainMenuModeEvent(_mode));
}

std::function<void()> FirstScreenController::GetGoBackToCurrentScreenAction()
{
    const Ref<FirstScreenController> self(this);
    const MenuMode mode = _mode;
    // The screen is remembered along with the mode because SetMode also accepts one that is not
    // registered, which a lookup by mode would not find.
    const Ref<SceneObject> screen = _screen;
    const bool hadScreen = screen.Get() != nullptr;
    return [self, mode, screen, hadScreen] {
        if (!self)
            return;
        // A screen destroyed since counts as none.
        self->SetMode(mode, hadScreen ? screen.Get() : nullptr);
    };
}

void FirstScreenController::OnSwipe(glm::vec3 delta)
{
    if (WindowsUI::HasOpenWindows() || Loading::IsActive())
        return;
    MenuSlideAnimator* current = SliderOf(_mode);
    if (!current || delta.x == 0.0f)
        return;
    // The strip follows the finger: a delta.x of -2, a swipe to the left, brings in the screen on
    // the right.
    const MenuMode target = delta.x < 0.0f ? current->GetRight(_sliders) : current->GetLeft(_sliders);
    if (target == MenuMode::None)
        return;
    const Ref<FirstScreenController> self(this);
    // The gate receives this as a callback, so the shell is held by a Ref and tested again when it
    // runs.
    const auto handler = [self](MenuMode mode) {
        if (self)
            self->SetMode(mode);
    };
    if (const std::shared_ptr<IPlayerActions> gate = Player::PlayerActions())
        gate->HandleAction(PlayerUIActions::SetMode, target, handler);
    else
        handler(target);
}

// Takes an int because the header does not include GameController, where State is declared.
void FirstScreenController::OnFlowState(int value)
{
    const auto state = static_cast<GameController::State>(value);
    // Must come before the switch, or it would close the opponent search opened below. It also
    // closes that window when the flow moves on.
    WindowsUI::HideAll();
    switch (state) {
    case GameController::State::MainMenu:
        SetMode(defaultMode);
        break;
    case GameController::State::FindingMatch:
        WindowsUI::ShowOpponentSearch();
        break;
    case GameController::State::Battle:
        // None has no slider unless one is registered for it, so the old screen disappears without
        // a slide and the panel and swipes go off.
        SetMode(MenuMode::None);
        break;
    default:
        break;
    }
}

void FirstScreenController::OnFrame()
{
    const GameController* flow = GameController::Instance();
    const bool inMenu = flow && flow->CurrentState() == GameController::State::MainMenu;
    // Called outside the menu as well, with false, so the watch learns that the menu was left.
    // Init must have run, since it fills _signIn.
    _signIn->Frame(inMenu, GetEngine().Time().Time());
}

} // namespace qel
