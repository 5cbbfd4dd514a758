#pragma once

#include "foundation/async/IServerCallResult.h"
#include "rules/presentation/IPlayRequest.h"

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qel {

class GameEntity;

// The battle view's card play as a request to the battle server (Player::BattleServer): the
// card and its one target go out as "card"; the answer (none when accepted, a GameError when
// refused) goes to the completion. Runs on the board's thread; the answer arrives where the
// battle connection delivers it.
class PlayCardNetRequest final : public IPlayRequest,
                                 public IServerCallResult,
                                 public std::enable_shared_from_this<PlayCardNetRequest> {
public:
    // Anything but exactly one target answers "Internal error" at once without sending; so does
    // a source that is no card or a missing battle server.
    void PerformPlayRequest(GameEntity* source, const std::vector<GameEntity*>& targets,
                            std::function<void(std::any)> onComplete) override;
    void OnServerCall(const std::any& resultData) override;

private:
    std::function<void(std::any)> _onComplete;
    std::string _sent; // the card and its targets as sent, for the answer's log line
};

}  // namespace qel
