#pragma once

#include "rules/actions/BaseAction.h"

#include <memory>

namespace qel {

class AddToPlayQueueAnimation;
class Card;
class UIAbilityTargetSelector;

// The card the local player is playing, from the drag's start to its end. It only shows the
// player's intention: the drag (the selector's selection animation), the "card" request to
// Player::BattleServer once a target is chosen, then the card beside the hero in the play queue
// until the confirmed move comes back through the battle loop. A refusal by the authority is
// shown and the card goes back into the hand; a fatal one (IsFatal) raises a
// BoardInconsistencyException, which the battle loop answers with a resynchronisation.
//
// At most one exists (Current); it lives in CardPlaySlot, which owns it and drops it in the
// frame it completes or is canceled; it is stepped by the battle loop and never enters the
// board's queue. The card is the shown board's. Main thread
// only.
class TryPlayCardAction final : public BaseAction {
public:
    explicit TryPlayCardAction(Card& card);
    ~TryPlayCardAction() override;

    // Starts a card play: the silent refusal when one is current, the card is on no board, it is
    // not the local player's turn or card, or its view is not in the hand; DisconnectError with
    // the battle connection down; PlayCard::CanPlay's error; otherwise null and the play is
    // Current and started.
    static GameError TryPlayCard(Card& card);
    // The play in progress, or null.
    static TryPlayCardAction* Current();
    // Forgets the play in progress and the last play-queue flight without canceling them (the
    // board view detaches).
    static void Clean();

    Card& PlayedCard() const;
    UIAbilityTargetSelector& Selector() const { return *_selector; }

protected:
    void OnPerformRequest() override;
    void OnFail(const GameError& error) override;
    std::any Apply() override;

private:
    void LaunchAnimation();

    std::unique_ptr<UIAbilityTargetSelector> _selector;
};

} // namespace qel
