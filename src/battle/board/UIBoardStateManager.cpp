/*
 * Runs the battle one frame at a time: Update steps the per-frame calls, the animations, the
 * attached board's queue and the card play held in CardPlaySlot, then either feeds one pending
 * move to the queue or, when idle, considers ending the turn. Prepare ties the loop to a board,
 * whose notifications come back through a weakly held token and go out as messages on the bus. The
 * end-turn request is static and works on the current board view, so its one-second spacing is
 * shared by the whole process.
 */
#include "battle/board/UIBoardStateManager.h"

#include "battle/animation/AnimationManager.h"
#include "battle/board/BoardUIEvents.h"
#include "battle/board/CardPlaySlot.h"
#include "battle/flights/UpdateHandCardsAnimation.h"
#include "battle/view/CardUI.h"
#include "battle/view/GameEntityUI.h"
#include "battle/view/IBoardUI.h"
#include "foundation/core/GameContext.h"
#include "foundation/core/GameException.h"
#include "foundation/core/Log.h"
#include "foundation/messaging/IMessagingCenter.h"
#include "net/holder/Player.h"
#include "rules/abilities/AbilityExecutor.h"
#include "rules/actions/BaseAction.h"
#include "rules/actions/EndGameAction.h"
#include "rules/actions/EndTurnAction.h"
#include "rules/board/Board.h"
#include "rules/board/Hero.h"
#include "rules/cards/Card.h"
#include "rules/cards/PlayCard.h"
#include "rules/presentation/IPlayerActions.h"
#include "rules/protocol/IBattleServerInterface.h"

#include <exception>
#include <optional>
#include <string>

namespace qel {
namespace {

// When the last end-turn request went out; none before the first.
std::optional<UIBoardStateManager::Clock::time_point> g_lastEndTurnRequest;

UIBoardStateManager::Clock::time_point CurrentTime()
{
    return UIBoardStateManager::Now ? UIBoardStateManager::Now() : UIBoardStateManager::Clock::now();
}

bool IsEndTurn(const IAction& action)
{
    return dynamic_cast<const EndTurnAction*>(&action) != nullptr;
}

bool IsEndGame(const IAction& action)
{
    return dynamic_cast<const EndGameAction*>(&action) != nullptr;
}

// Without a registered message bus the event is dropped, so the loop also runs where none was set
// up.
template <class Message>
void Send(const Message& message)
{
    GameContext& context = GameContext::Instance();
    if (context.Has<IMessagingCenter>())
        context.Get<IMessagingCenter>()->Send(message);
}

void PlayHandUpdate(GameEntity* source)
{
    AnimationManager::Current().PlayAnimation(std::make_shared<UpdateHandCardsAnimation>(), source, {}, {});
}

} // namespace

UIBoardStateManager::UIBoardStateManager() = default;

// Detaching leaves the board's subscriptions in place but makes them do nothing, so a board that
// lives longer does not call into a destroyed manager.
UIBoardStateManager::~UIBoardStateManager()
{
    Prepare(nullptr);
}

void UIBoardStateManager::LetGoOfShownBoard()
{
    if (BaseAction* play = CardPlaySlot::Current())
        play->Cancel();
    if (UI::IBoardUI* view = UI::BoardUI())
        view->AttachBoard(nullptr);
}

void UIBoardStateManager::ResetEndTurnSpacing()
{
    g_lastEndTurnRequest.reset();
}

void UIBoardStateManager::Prepare(Board* board)
{
    // A handler running right now may hold the old token locked, so the reset alone would not cut
    // it off; clearing the pointer does.
    if (_token)
        _token->manager = nullptr;
    _token.reset();
    _board = board;
    if (board == nullptr)
        return;
    // Every attachment gets a fresh token. Attaching the same board twice therefore leaves the
    // first set of handlers dead, and its events are not reported double.
    _token = std::make_shared<Token>(Token{this});
    std::weak_ptr<Token> token = _token;
    board->Events.GameCompleted.Subscribe([token](Hero* const& winner) {
        if (auto t = token.lock(); t && t->manager)
            t->manager->OnGameCompleted(winner);
    });
    board->BattleQueue.OnBeforeActionStart.Subscribe([token](IAction* const& action) {
        if (auto t = token.lock(); t && t->manager)
            t->manager->Actions_OnBeforeActionStart(action);
    });
    board->BattleQueue.OnActionComplete.Subscribe([token](IAction* const& action) {
        if (auto t = token.lock(); t && t->manager)
            t->manager->Actions_OnActionComplete(action);
    });
}

void UIBoardStateManager::Update()
{
    // Only added, never removed.
    for (std::size_t i = 0, n = CallOnUpdate.size(); i < n; ++i)
        if (CallOnUpdate[i])
            CallOnUpdate[i]();
    AnimationManager::Current().Update();
    try {
        if (_board != nullptr)
            _board->BattleQueue.Update();
        UpdateCurrentTryPlayCardAction();
    } catch (const BoardInconsistencyException& e) {
        Log::Fatal(std::string("BoardInconsistencyException ") + e.what());
        OnResync();
        return;
    }
    // WaitForActions has to be asked first: it moves a pending action on even when the player may
    // not act. CanDoPlayActions then guarantees the non-null board that HandleManaLeft
    // dereferences.
    if (WaitForActions() && CanDoPlayActions())
        HandleManaLeft();
}

void UIBoardStateManager::OnResync()
{
    if (Resync) {
        Resync();
        return;
    }
    if (auto server = Player::BattleServer())
        server->Reconnect();
}

void UIBoardStateManager::UpdateCurrentTryPlayCardAction()
{
    BaseAction* play = CardPlaySlot::Current();
    if (play == nullptr)
        return;
    if (!CanDoPlayActions())
        play->Cancel();
    // Cancel and Update can run code that replaces or clears the slot and so destroys the play,
    // hence the comparison with the slot before each further use. A play canceled above still gets
    // this Update, and is dropped below in the same frame if its state is Canceled by then.
    if (CardPlaySlot::Current() == play)
        play->Update();
    if (CardPlaySlot::Current() == play &&
        (play->GetState() == ActionState::Completed || play->GetState() == ActionState::Canceled))
        CardPlaySlot::Clean();
}

// Returns true only when there is nothing left to wait for. Handing over a move counts as busy:
// with 3 moves pending and an empty queue, the first enters now and the other two wait until the
// queue is empty again.
bool UIBoardStateManager::WaitForActions()
{
    if (CardPlaySlot::Current() != nullptr || (_board != nullptr && !_board->BattleQueue.IsEmpty()))
        return false;
    if (PendingActions.empty())
        return true;
    std::unique_ptr<IAction> action = std::move(PendingActions.front());
    // The move has left the list before the queue gets it; with no board attached it is destroyed
    // when this function returns.
    PendingActions.erase(PendingActions.begin());
    if (_board != nullptr)
        _board->BattleQueue.AddAction(std::move(action), true);
    return false;
}

bool UIBoardStateManager::IsPending(bool (*match)(const IAction&)) const
{
    for (const auto& action : PendingActions)
        if (action && match(*action))
            return true;
    return false;
}

// The pending list is searched as well as the queue, because a confirmed end of turn may wait
// there for several frames; the player is locked out from the moment it is listed.
bool UIBoardStateManager::CanDoPlayActions() const
{
    if (_board == nullptr || _board->IsCompleted() || !_board->GetTurn().IsMyTurn())
        return false;
    if (IsPending(IsEndTurn) || _board->BattleQueue.FindAction(IsEndTurn) != nullptr)
        return false;
    if (IsPending(IsEndGame) || _board->BattleQueue.FindAction(IsEndGame) != nullptr)
        return false;
    return true;
}

void UIBoardStateManager::HandleManaLeft()
{
    // An unset hook counts as on. This point can be reached in every idle frame, so it is the
    // spacing in RequestEndTurn that prevents one request per frame.
    if (AutoTurnEndSetting && !AutoTurnEndSetting())
        return;
    const Hero* hero = _board->GetTurn().CurrentHero();
    if (hero == nullptr || PlayCard::HaveManaToPlayCard(*hero))
        return;
    // The gate ends the turn (a tutorial's gate may refuse).
    if (auto gate = Player::PlayerActions())
        gate->AutoEndTurn();
    else
        RequestEndTurn();
}

void UIBoardStateManager::RequestEndTurn()
{
    const Clock::time_point now = CurrentTime();
    // A request sent at 10.0 s blocks one at 10.6 s (0.6 < 1) and allows one at 11.0 s. The time
    // is stored just before sending, so a call refused by the checks below does not use up the
    // second.
    if (g_lastEndTurnRequest && now - *g_lastEndTurnRequest < std::chrono::seconds(1))
        return;
    UI::IBoardUI* view = UI::BoardUI();
    Board* board = view ? view->AttachedBoard() : nullptr;
    if (board == nullptr || !board->GetTurn().IsMyTurn())
        return;
    auto server = Player::BattleServer();
    if (server == nullptr || server->GetState() != ServerState::Connected)
        return;
    for (const auto& action : view->PendingActions())
        if (action && IsEndTurn(*action))
            return;
    g_lastEndTurnRequest = now;
    server->EndTurn(board->GetTurn().TurnNumber(), nullptr);
}

void UIBoardStateManager::OnGameCompleted(Hero* const&)
{
    Send(BoardGameCompletedEvent{_board});
}

void UIBoardStateManager::Actions_OnBeforeActionStart(IAction* const& action)
{
    Send(BoardBeforePerformActionEvent{action});
}

void UIBoardStateManager::Actions_OnActionComplete(IAction* const& action)
{
    if (_board->IsCompleted()) {
        // Nothing more is reported for this board: the queue drops its listeners.
        _board->BattleQueue.Clear();
        return;
    }
    const auto* executor = action && action->Kind() == ActionKind::AbilityExecution
                               ? static_cast<const AbilityExecutor*>(action)
                               : nullptr;
    // A canceled card play returns its card's view to the hand state and updates the hand for that
    // card, even with more actions queued. In the other cases the hand is updated only once the
    // queue has run empty.
    if (executor != nullptr && executor->GetState() == ActionState::Canceled && executor->IsPlayingCard()) {
        Card* card = EntityAs<Card>(executor->Source());
        if (auto* view = dynamic_cast<CardUI*>(GameEntityUI::ViewOf(card)))
            view->SetCardState(CardUI::State::Hand);
        PlayHandUpdate(card);
    } else if (_board->BattleQueue.IsEmpty()) {
        PlayHandUpdate(nullptr);
    }
    // Sent last, so that listeners find the card's view state already put back.
    Send(BoardOnActionCompleteEvent{action});
}

} // namespace qel
