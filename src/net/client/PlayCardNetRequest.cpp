#include "net/client/PlayCardNetRequest.h"

#include "foundation/core/GameError.h"
#include "foundation/core/Log.h"
#include "net/holder/Player.h"
#include "rules/cards/Card.h"
#include "rules/protocol/IBattleServerInterface.h"

namespace qel {

void PlayCardNetRequest::PerformPlayRequest(GameEntity* source, const std::vector<GameEntity*>& targets,
                                            std::function<void(std::any)> onComplete)
{
    _source = source;
    _targets = targets;
    _onComplete = std::move(onComplete);
    const auto* card = EntityAs<Card>(source);
    const auto server = Player::BattleServer();
    if (targets.size() != 1 || card == nullptr || !server) {
        if (_onComplete) _onComplete(std::any(GameError("Internal error")));
        return;
    }
    server->PlayCard(*card, targets[0], shared_from_this());
}

void PlayCardNetRequest::OnServerCall(const std::any& resultData)
{
    std::string answer = "null";
    if (const auto* error = std::any_cast<GameError>(&resultData)) answer = error->ToString();
    std::string targets;
    for (const GameEntity* target : _targets) {
        if (!targets.empty()) targets += ",";
        targets += target != nullptr ? target->ToString() : "null";
    }
    Log::Info("PlayRequestCompleted " + answer + " " + (_source != nullptr ? _source->ToString() : "null") + " " +
              targets);
    if (_onComplete) _onComplete(resultData);
}

}  // namespace qel
