/*
 * Turns the local player's input into battle requests and reports actions to subscribers.
 * StartPlayCard opens a play that FinishPlayCard later completes or cancels, and the two share it
 * through TryPlayCardAction::Current. The HandleAction overloads ask IsActionAllowed, run the
 * handler and then raise OnAction.
 */
#include "battle/actions/NormalPlayerActions.h"

#include "battle/actions/TryPlayCardAction.h"
#include "battle/board/UIBoardStateManager.h"
#include "net/holder/Player.h"
#include "rules/board/Board.h"
#include "rules/board/Hero.h"
#include "rules/cards/Card.h"
#include "rules/presentation/ITargetSelectorUI.h"
#include "rules/protocol/IBattleServerInterface.h"
#include "rules/targeting/TargetManager.h"
#include "ui/facade/UI.h"

namespace qel {

GameError NormalPlayerActions::StartPlayCard(Card* card)
{
    if (card == nullptr)
        return GameError::DEFAULT_ERROR;
    GameError error = TryPlayCardAction::TryPlayCard(*card);
    UI::ShowError(error);
    return error;
}

GameError NormalPlayerActions::FinishPlayCard(GameEntity* target)
{
    TryPlayCardAction* play = TryPlayCardAction::Current();
    ITargetSelectorUI* selector = TargetManager::CurrentTargetSelector();
    // With no play under way there is nothing to finish, and this counts as no error.
    if (play == nullptr || selector == nullptr)
        return {};
    if (!TargetManager::IsAtPlayableScreenPart()) {
        play->Cancel();
        return GameError::DEFAULT_ERROR;
    }
    GameError error = selector->SelectTarget(target);
    if (error) {
        play->Cancel();
        UI::ShowError(error);
    }
    return error;
}

GameError NormalPlayerActions::MulliganCard(Card* card)
{
    const Board* board = card ? card->GetBoard() : nullptr;
    Hero* owner = card ? card->GetHero() : nullptr;
    // The null tests come first because Player1Hero is called on the board.
    if (board == nullptr || owner == nullptr || owner != board->Player1Hero())
        return GameError::DEFAULT_ERROR;
    if (const auto server = Player::BattleServer())
        server->Mulligan(*owner, card, nullptr);
    return {};
}

GameError NormalPlayerActions::AutoEndTurn()
{
    UIBoardStateManager::RequestEndTurn();
    return {};
}

void NormalPlayerActions::HandleAction(PlayerUIActions action, const std::function<void()>& handler)
{
    // Capturing by reference is enough, as the overload runs the wrapper before it returns. The
    // wrapper itself is never empty, so the handler is tested inside.
    HandleAction(action, std::any(), [&handler](const std::any&) {
        if (handler)
            handler();
    });
}

void NormalPlayerActions::HandleAction(PlayerUIActions action, const std::any& data,
                                       const std::function<void(const std::any&)>& handler)
{
    // The question is asked without the data.
    const bool allowed = IsActionAllowed(action, std::any());
    if (allowed && handler)
        handler(data);
    // Raised after the handler has run, and for a refused action too, with false.
    if (OnAction.HasSubscribers())
        OnAction.Raise(action, data, allowed);
}

void NormalPlayerActions::NotifyAction(PlayerUIActions action, const std::any& data)
{
    OnAction.Raise(action, data, std::nullopt);
}

bool NormalPlayerActions::IsActionAllowed(PlayerUIActions, const std::any&)
{
    // HandleAction asks through this virtual method, so an override decides there without changing
    // the handling.
    return true;
}

} // namespace qel
