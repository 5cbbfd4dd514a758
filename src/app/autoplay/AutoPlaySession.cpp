#include "app/autoplay/AutoPlaySession.h"

#include "battle/autoplay/SeatAutoPlayer.h"
#include "battle/view/IBoardUI.h"
#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/ITextComponent.h"
#include "rules/board/Board.h"
#include "ui/input/ScreenTargets.h"
#include "ui/loading/Loading.h"
#include "ui/windows/WindowsUI.h"

#include <glm/geometric.hpp>


namespace qel {

namespace {

constexpr const char* ARENA_BATTLE = "ArenaScreen/Battle";
constexpr const char* PREPARE_BATTLE = "PrepareForBattle/Battle";
constexpr const char* SEARCH_POPUP = "OpponentSearchPopup";
constexpr const char* CONTINUE = "BattleComplete/Continue";
constexpr const char* MY_RATING = "BattleComplete/MyScore/Rating";
constexpr const char* ENEMY_RATING = "BattleComplete/EnemyScore/Rating";
// Frames the result panel is watched for the ratings before going on without them (the panel's
// last pull for them is 20 s after the end).
constexpr int RATINGS_WAIT_FRAMES = 60 * 22;
// Frames a button stands unmoved before it is tapped (screens slide in, panels fade in).
constexpr int SETTLE_FRAMES = 30;
// Frames after a menu tap with nothing to show for it before the button is tapped again.
constexpr int RETRY_FRAMES = 600;

const Board* ShownBoard()
{
    UI::IBoardUI* view = UI::BoardUI();
    return view ? view->AttachedBoard() : nullptr;
}

std::string ShownText(Engine& engine, const char* path)
{
    SceneObject* object = ScreenTargets::FindActive(engine, path);
    ITextComponent* text = object ? object->Get<ITextComponent>() : nullptr;
    return text ? text->Text() : std::string();
}

} // namespace

AutoPlaySession::AutoPlaySession(Engine& engine, ScriptedInput& input) : _engine(engine), _gestures(input) {}

AutoPlaySession::~AutoPlaySession() = default;

int AutoPlaySession::Drags() const
{
    return _drags + (_seat ? _seat->Drags() : 0);
}

int AutoPlaySession::Taps() const
{
    return _taps + (_seat ? _seat->Taps() : 0);
}

void AutoPlaySession::Enter(Phase phase, const char* step)
{
    _phase = phase;
    _settled = 0;
    _sinceTap = 0;
    if (OnStep)
        OnStep(step);
}

bool AutoPlaySession::TapWhenSettled(const char* path)
{
    SceneObject* object = ScreenTargets::FindActive(_engine, path);
    const auto at = object ? ScreenTargets::PointOf(_engine, *object) : std::nullopt;
    if (!at || Loading::IsActive()) {
        _settled = 0;
        return false;
    }
    if (_settled > 0 && glm::distance(*at, _lastPoint) > 0.5f)
        _settled = 0;
    _lastPoint = *at;
    if (++_settled < SETTLE_FRAMES)
        return false;
    _gestures.Tap(*at);
    ++_taps;
    _settled = 0;
    _sinceTap = 0;
    return true;
}

void AutoPlaySession::Update()
{
    if (_gestures.Step())
        return;
    ++_sinceTap;
    const bool inMenu = _engine.Scenes().ActiveScene().Name() == "MainMenu";
    switch (_phase) {
    case Phase::Menu:
    case Phase::Searching:
        if (ShownBoard() != nullptr) {
            _seat = std::make_unique<SeatAutoPlayer>(_engine, _gestures);
            Enter(Phase::Battle, "battle");
            return;
        }
        if (!inMenu)
            return;
        if (_phase == Phase::Menu && ScreenTargets::FindActive(_engine, SEARCH_POPUP)) {
            Enter(Phase::Searching, "search");
            return;
        }
        if (_phase == Phase::Searching) {
            // A search that ended without a match leaves the popup: look again from the arena.
            if (!ScreenTargets::FindActive(_engine, SEARCH_POPUP))
                _phase = Phase::Menu;
            return;
        }
        if (ScreenTargets::FindActive(_engine, PREPARE_BATTLE)) {
            TapWhenSettled(PREPARE_BATTLE);
            return;
        }
        if (WindowsUI::HasOpenWindows() || (_taps > 0 && _sinceTap < RETRY_FRAMES))
            return;
        if (!_arenaShown && ScreenTargets::FindActive(_engine, ARENA_BATTLE) && !Loading::IsActive()) {
            _arenaShown = true;
            if (OnStep)
                OnStep("arena");
        }
        TapWhenSettled(ARENA_BATTLE);
        return;
    case Phase::Battle:
        if (ScreenTargets::FindActive(_engine, CONTINUE)) {
            Enter(Phase::Result, "result");
            return;
        }
        if (const Board* board = ShownBoard()) {
            const int turn = board->GetTurn().TurnNumber();
            if (turn != _shownTurn && turn > 0 && turn % 5 == 0 && OnStep)
                OnStep("turn " + std::to_string(turn));
            _shownTurn = turn;
        }
        _seat->Update();
        return;
    case Phase::Result:
        // The rating change is waited for, as a person waits for it, and announced once as shown.
        if (!_ratingsShown) {
            const std::string mine = ShownText(_engine, MY_RATING);
            const std::string theirs = ShownText(_engine, ENEMY_RATING);
            const auto filled = [](const std::string& rating) { return !rating.empty() && rating != "0"; };
            if ((filled(mine) && filled(theirs)) || ++_resultFrames >= RATINGS_WAIT_FRAMES) {
                _ratingsShown = true;
                if (OnStep)
                    OnStep("ratings " + (mine.empty() ? "-" : mine) + " " + (theirs.empty() ? "-" : theirs));
            }
            return;
        }
        // The panel is looked at for a moment (the settling frames) before continuing.
        if (TapWhenSettled(CONTINUE)) {
            _drags += _seat->Drags();
            _taps += _seat->Taps();
            _seat.reset();
            _phase = Phase::Back;
        }
        return;
    case Phase::Back:
        if (inMenu && ScreenTargets::FindActive(_engine, ARENA_BATTLE) && !Loading::IsActive() &&
            !WindowsUI::HasOpenWindows() && ++_settled >= SETTLE_FRAMES)
            Enter(Phase::Done, "back");
        return;
    case Phase::Done:
        return;
    }
}

} // namespace qel
