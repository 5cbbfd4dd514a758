#pragma once

#include <memory>
#include <vector>

namespace qel {

class AbilityExecutor;
class ApplyAttackAction;
class Board;
class Card;
struct CardAbility;
class DieAction;
class GameEntity;
class UpdateCardsPositionsAction;

// Makes the frequent battle actions of a host's boards, from pools. An action handed out
// returns itself to its pool when the board's queue is done with it.
class IAbilityExecutorProvider {
public:
    virtual ~IAbilityExecutorProvider() = default;
    virtual std::unique_ptr<AbilityExecutor> GetAbilityExecutor(Card& card,
                                                                const CardAbility& ability,
                                                                GameEntity* target) = 0;
    virtual std::unique_ptr<DieAction> GetDieAction(Card& card) = 0;
    virtual std::unique_ptr<UpdateCardsPositionsAction> GetUpdateCardsPositionAction(
        Board& board) = 0;
    // The card, target (owned by the board) and slot list (owned by the catalogue) outlive
    // the action.
    virtual std::unique_ptr<ApplyAttackAction> GetAttackAction(
        Card& attackSource, const std::vector<CardAbility>& attackActions, GameEntity* target) = 0;
};

} // namespace qel
