/*
 * Drives the small battle panels for ending the turn, the timer, round, score, mulligan, lost
 * connection and settings. The end turn, timer, score and mulligan panels read the attached board
 * anew every frame, the round panel waits for events, and the reconnect panel is polled by the
 * main thread dispatcher. Clicks are passed on to the state manager, the battle server or the
 * windows facade. The panels hold no game state, so what they show follows the board.
 */
#include "battle/hud/TurnHudPanels.h"

#include "battle/board/BoardUIConfig.h"
#include "battle/board/BoardUIEvents.h"
#include "battle/board/UIBoardStateManager.h"
#include "battle/view/IBoardUI.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/prefabs/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/ITextComponent.h"
#include "engine/views/ISpriteSize.h"
#include "engine/views/ISpriteView.h"
#include "foundation/async/VantorMainThreadDispatcher.h"
#include "foundation/core/GameContext.h"
#include "foundation/messaging/IMessagingCenter.h"
#include "foundation/messaging/MessageHandler.h"
#include "net/holder/Player.h"
#include "rules/board/Board.h"
#include "rules/board/Hero.h"
#include "rules/board/Turn.h"
#include "rules/cards/HandCardList.h"
#include "rules/presentation/IPlayerActions.h"
#include "rules/protocol/IBattleServerInterface.h"
#include "ui/controls/Button.h"
#include "ui/sound/SoundBehaviour.h"
#include "ui/sound/SoundConfig.h"
#include "ui/taps/GenericTapListener.h"
#include "ui/windows/WindowsUI.h"

#include <algorithm>

namespace qel {

namespace {

// Looked up on each use and not cached, so callers must handle null while no board is attached.
Board* ShownBoard()
{
    UI::IBoardUI* view = UI::BoardUI();
    return view ? view->AttachedBoard() : nullptr;
}

void SetText(const Ref<SceneObject>& object, const std::string& text)
{
    if (!object)
        return;
    if (ITextComponent* label = object->GetInChildren<ITextComponent>(true))
        label->SetText(text);
}

// Touches the object only on a real change, which lets the panels call this every frame.
void SetActive(const Ref<SceneObject>& object, bool active)
{
    if (object && object->ActiveSelf() != active)
        object->SetActive(active);
}

IMessagingCenter* Bus()
{
    GameContext& context = GameContext::Instance();
    return context.Has<IMessagingCenter>() ? context.Get<IMessagingCenter>() : nullptr;
}

} // namespace

// --- end turn ---

void EndTurnPanelUI::VisitFields(FieldVisitor& visitor) { visitor.Field("endTurnButton", endTurnButton); }

void EndTurnPanelUI::OnWake()
{
    if (!endTurnButton)
        return;
    // An existing listener is reused and its ClickEvent replaced, so a tap ends the turn once.
    GenericTapListener* listener = endTurnButton->Get<GenericTapListener>();
    if (listener == nullptr)
        listener = &endTurnButton->Add<GenericTapListener>();
    listener->ClickEvent = [this] { EndTurnClick(); };
}

void EndTurnPanelUI::EndTurnClick()
{
    if (auto config = SoundConfig::Current(GetEngine()))
        SoundBehaviour::PlayBattleSound(AssetPath{config->endTurnButton});
    // With a player-actions gate the request is handed over as a callback for the gate to run;
    // without one it is made directly.
    if (auto gate = Player::PlayerActions())
        gate->HandleAction(PlayerUIActions::EndTurn, [] { UIBoardStateManager::RequestEndTurn(); });
    else
        UIBoardStateManager::RequestEndTurn();
}

void EndTurnPanelUI::OnFrame()
{
    const Board* board = ShownBoard();
    const Hero* hero = board ? board->GetTurn().CurrentHero() : nullptr;
    SetActive(endTurnButton, hero != nullptr && hero->Side() == CardSide::Player1);
}

// --- timer ---

void TimerUI::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("fillBack", fillBack);
    visitor.Field("fill", fill);
    visitor.Field("marker", marker);
    visitor.Field("fillAnimator", fillAnimator);
    visitor.Field("markerAnimator", markerAnimator);
}

// Maps the time from TIME_THRSH_MIN up to threshold onto FILL_MIN up to FILL_MAX; halfway between
// the two times gives the middle width. Below TIME_THRSH_MIN the width stays at FILL_MIN. The
// threshold must differ from TIME_THRSH_MIN, or the division has a zero divisor.
float TimerUI::FillWidth(float remaining, float threshold)
{
    const float ratio = std::max(0.0f, (remaining - TIME_THRSH_MIN) / (threshold - TIME_THRSH_MIN));
    return FILL_MIN + ratio * (FILL_MAX - FILL_MIN);
}

void TimerUI::OnFrame()
{
    UI::IBoardUI* view = UI::BoardUI();
    Board* board = view ? view->AttachedBoard() : nullptr;
    if (board == nullptr)
        return;
    const Turn& turn = board->GetTurn();
    float remaining = turn.GetRemainingTime();
    float threshold = turn.CurrentHero() == board->Player1Hero() ? TIME_THRSH_PLAYER : TIME_THRSH_OPPONENT;
    bool show = false;
    // The configuration can hide only the turn timer; the mulligan timer below is shown whatever
    // ShowTimer says.
    if (remaining < threshold && turn.Status() == Turn::TurnStatus::InProgress)
        show = view->Config().ShowTimer;
    const float mulligan = turn.GetMulliganRemainingTime();
    // The mulligan replaces both the time and its threshold, so the code after it treats the two
    // timers alike.
    if (mulligan > 0 && turn.Status() == Turn::TurnStatus::Mulligan) {
        show = true;
        remaining = mulligan;
        threshold = TIME_THRSH_MULLIGAN;
    }
    // Called before the early return and with the flag itself, so the sound code also hears of the
    // frames in which the timer is hidden.
    if (auto config = SoundConfig::Current(GetEngine()); config && !config->remainingTime.empty())
        SoundBehaviour::PlaySoundOnce(AssetPath{config->remainingTime}, show);
    SetActive(fill, show);
    SetActive(fillBack, show);
    SetActive(marker, show);
    if (!show)
        return;
    const float ratio = std::max(0.0f, (remaining - TIME_THRSH_MIN) / (threshold - TIME_THRSH_MIN));
    const float width = FillWidth(remaining, threshold);
    if (fill) {
        ISpriteSize* size = fill->Get<ISpriteSize>();
        // Only the width changes; the height is read back from the current size, which is why both
        // interfaces are needed.
        if (ISpriteView* sprite = fill->Get<ISpriteView>(); sprite && size)
            sprite->SetDrawSize({width, size->DrawSize().y});
    }
    if (fillAnimator)
        fillAnimator->SetFloat(ANIMATOR_PARAM_NAME, ratio);
    if (markerAnimator)
        markerAnimator->SetFloat(ANIMATOR_PARAM_NAME, ratio);
    if (marker && fill) {
        glm::vec3 position = marker->GetTransform().Position();
        // The marker sits one fill width to the left of the fill's position: with the fill at x 5
        // and a width of 2 it stands at 3.08, and it moves right as the time runs down.
        position.x = fill->GetTransform().Position().x - width + 0.08f;
        marker->GetTransform().SetPosition(position);
    }
}

// --- round ---

RoundPanelUI::~RoundPanelUI() = default;

void RoundPanelUI::OnWake()
{
    // The turn-start handler holds this token weakly and never captures the panel itself, so the
    // board may keep the handler after the panel is gone.
    _token = std::make_shared<RoundPanelUI*>(this);
    _text = Owner().Find("roundCount");
    // The panel hides itself here; the bus callback below is what can bring it back, through
    // OnBoardReady and Refresh.
    Owner().SetActive(false);
    if (IMessagingCenter* bus = Bus()) {
        bus->Subscribe<BattleBoardAttachedEvent>(MessageHandler<BattleBoardAttachedEvent>::Keyed(
            this, "BattleBoardAttachedEvent", [this](const BattleBoardAttachedEvent&) { OnBoardReady(); }));
        _subscribed = true;
    }
}

// Clearing the pointer inside the token turns turn-start handlers still on the board into no-ops,
// even for one that has already locked it.
void RoundPanelUI::OnDestroyed()
{
    *_token = nullptr;
    // The handler passed here has an empty body; it is matched by its key, the panel and the event
    // name.
    if (IMessagingCenter* bus = Bus(); bus && _subscribed)
        bus->Unsubscribe<BattleBoardAttachedEvent>(
            MessageHandler<BattleBoardAttachedEvent>::Keyed(this, "BattleBoardAttachedEvent", [](const BattleBoardAttachedEvent&) {}));
    _subscribed = false;
}

void RoundPanelUI::OnBoardReady()
{
    if (Board* board = ShownBoard()) {
        std::weak_ptr<RoundPanelUI*> token = _token;
        board->Events.TurnStart.Subscribe(BoardEvents::HandlerKey{this, nullptr, 0}, [token](const std::vector<Card*>&) {
            if (auto t = token.lock(); t && *t)
                (*t)->Refresh();
        });
    }
    // Refreshed at once, so a board attached in mid-battle shows its round without waiting for the
    // next turn start.
    Refresh();
}

void RoundPanelUI::Refresh()
{
    const Board* board = ShownBoard();
    if (board == nullptr)
        return;
    const int round = board->GetTurn().CurrentRound();
    Owner().SetActive(round > 0);
    SetText(_text, std::to_string(round));
}

// --- score ---

void ScorePanelUI::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("myScore", myScore);
    visitor.Field("enemyScore", enemyScore);
}

void ScorePanelUI::OnFrame()
{
    const Board* board = ShownBoard();
    if (board == nullptr)
        return;
    SetText(myScore, std::to_string(board->GetPlayerScore(*board->Player1Hero())));
    SetText(enemyScore, std::to_string(board->GetPlayerScore(*board->Player2Hero())));
}

// --- mulligan ---

void MulliganUI::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("StartButton", StartButton);
    visitor.Field("MulliganCountText", MulliganCountText);
}

void MulliganUI::OnWake()
{
    if (StartButton)
        StartButton->ClickEvent = [this] { OnClick(); };
}

void MulliganUI::OnFrame()
{
    const Board* board = ShownBoard();
    if (board == nullptr)
        return;
    const HandCardList& hand = board->Player1Hero()->AttachedHand();
    SetText(MulliganCountText, std::to_string(hand.MulliganCount()) + "/" + std::to_string(HandCardList::MaxMulligans));
    // The panel closes when the hand reports completion, not on the click, which only sends the
    // request to the server.
    if (hand.IsMulliganCompleted())
        Owner().SetActive(false);
}

void MulliganUI::OnClick()
{
    const Board* board = ShownBoard();
    auto server = Player::BattleServer();
    if (board && server)
        server->Mulligan(*board->Player1Hero(), nullptr, nullptr);
}

// --- reconnect ---

ReconnectUI::~ReconnectUI() = default;

void ReconnectUI::OnStart()
{
    // Check runs from the dispatcher because the object deactivates itself on the next line and
    // must still notice a lost connection while inactive.
    _updateToken = VantorMainThreadDispatcher::Instance().CallOnUpdate([this] { Check(); });
    Owner().SetActive(false);
}

void ReconnectUI::OnDestroyed()
{
    // The callback captures this, so it has to be removed before the component goes; a token of 0
    // means that nothing is registered.
    if (_updateToken != 0)
        VantorMainThreadDispatcher::SafeRemoveFromUpdate(_updateToken);
    _updateToken = 0;
}

void ReconnectUI::Check()
{
    auto server = Player::BattleServer();
    // Without a battle server there is no connection to report, and the panel stays hidden.
    const bool show = server && server->GetState() == ServerState::Disconnected;
    if (Owner().ActiveSelf() != show)
        Owner().SetActive(show);
}

// --- settings ---

void SettingsButtonUI::OnWake()
{
    Owner().Add<GenericTapListener>().ClickEvent = [this] { ShowSettings(); };
}

void SettingsButtonUI::ShowSettings() { WindowsUI::ShowSettings(); }

} // namespace qel
