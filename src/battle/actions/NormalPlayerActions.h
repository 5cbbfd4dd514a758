#pragma once

#include "foundation/core/Event.h"
#include "rules/presentation/IPlayerActions.h"

#include <optional>

namespace qel {

// The gate while no tutorial runs: every action is allowed. Card play goes through
// TryPlayCardAction, the mulligan and the end of turn to Player::BattleServer through the
// battle loop's helpers. A tutorial's gate derives from it and overrides StartPlayCard,
// FinishPlayCard, AutoEndTurn and IsActionAllowed. Main thread only.
class NormalPlayerActions : public IPlayerActions {
public:
    // action, data (may be empty), whether it was allowed (none: performed outside the gate,
    // NotifyAction).
    Event<PlayerUIActions, const std::any&, std::optional<bool>> OnAction;

    // Null card: the silent refusal. Otherwise TryPlayCardAction::TryPlayCard; its error is
    // shown (UI::ShowError; the silent refusal shows nothing) and returned.
    GameError StartPlayCard(Card* card) override;
    // Ends the drag of the card being played over `target`: below the castle line the play is
    // canceled silently; a target the card may not take cancels it and its error is shown.
    GameError FinishPlayCard(GameEntity* target) override;
    // Only the local player's card; the request goes without a result callback.
    GameError MulliganCard(Card* card) override;
    // UIBoardStateManager::RequestEndTurn.
    GameError AutoEndTurn() override;
    void HandleAction(PlayerUIActions action, const std::function<void()>& handler) override;
    void HandleAction(PlayerUIActions action, const std::any& data,
                      const std::function<void(const std::any&)>& handler) override;
    using IPlayerActions::HandleAction;
    void NotifyAction(PlayerUIActions action, const std::any& data) override;

    // Always true here.
    virtual bool IsActionAllowed(PlayerUIActions action, const std::any& data);
};

} // namespace qel
