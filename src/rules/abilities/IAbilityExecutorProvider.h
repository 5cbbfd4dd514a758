#pragma once

#include <memory>

namespace qel {

class AbilityExecutor;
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
};

} // namespace qel
