#pragma once

#include "rules/actions/IAction.h"

#include <string>

namespace qel {

class Board;
class Card;
class GameEntity;

// A client's replay of a play its authority confirmed (not checked again). Not pooled.
class PlayCardAction final : public IAction {
public:
    PlayCardAction(Board& board, std::string cardId, std::string targetId);

    // The card registered under CardId, else null; the entity under TargetId, else null.
    Card* GetCard() const;
    GameEntity* Target() const;
    bool IsValidCardPlayAction() const { return GetCard() != nullptr; }

    ActionState GetState() const override;
    // A card id that names no card on this board means the board no longer matches its
    // authority: BoardInconsistencyException.
    void Start() override;
    void Update() override {}

    const std::string CardId;
    const std::string TargetId; // empty = none

private:
    Board* _board; // owns this action's queue
    bool _started = false;
};

} // namespace qel
