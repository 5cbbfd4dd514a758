#pragma once

#include "app/messages/RatingMessageListener.h"
#include "battle/complete/IBattleCompleteServices.h"

namespace qel {

class IGameMessages;

// The application's side of the battle-complete panel: the player's inbox for the pulls, a
// rating listener on that inbox for the battle's rating result, and the flow's CompleteBattle
// for the continue button. The inbox is the registry's and outlives this (none without a
// backend: no pulls and no ratings); the listener is this object's. Main thread only.
class BattleCompleteServices final : public IBattleCompleteServices {
public:
    explicit BattleCompleteServices(IGameMessages* messages);

    // The registry's one, made and registered on first use, on the registry's inbox (made on
    // the backend client when there is one).
    static BattleCompleteServices& EnsureRegistered();

    void PullMessages() override;
    bool GetBattleResults(const std::string& battleId, Rating& mine, Rating& enemy) override;
    void CompleteBattle() override;

    const RatingMessageListener& Ratings() const { return _ratings; }

private:
    IGameMessages* _messages; // the registry's, or none
    RatingMessageListener _ratings;
};

} // namespace qel
