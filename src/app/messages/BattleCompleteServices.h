#pragma once

#include "app/messages/RatingMessageListener.h"
#include "battle/complete/IBattleCompleteServices.h"

#include <memory>

namespace qel {

class IGameMessages;

// The application's side of the battle-complete panel: the player's inbox for the pulls, a
// rating listener on that inbox for the battle's rating result, and the flow's CompleteBattle
// for the continue button. The inbox is shared with the registry and held here as long as the
// listener on it lives, so the two go in either order when the registry is torn down (none
// without a backend: no pulls and no ratings); the listener is this object's. Main thread only.
class BattleCompleteServices final : public IBattleCompleteServices {
public:
    explicit BattleCompleteServices(std::shared_ptr<IGameMessages> messages);

    // The registry's one, made and registered on first use, on the registry's inbox (made on
    // the backend client when there is one).
    static BattleCompleteServices& EnsureRegistered();

    void PullMessages() override;
    bool GetBattleResults(const std::string& battleId, Rating& mine, Rating& enemy) override;
    void CompleteBattle() override;

    const RatingMessageListener& Ratings() const { return _ratings; }

private:
    std::shared_ptr<IGameMessages> _messages; // shared with the registry, or none
    RatingMessageListener _ratings;          // on _messages: declared after it, so it goes first
};

} // namespace qel
