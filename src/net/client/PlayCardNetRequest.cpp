/*
 * Sends one card play to the battle server and hands the outcome to a completion callback.
 * PerformPlayRequest stores the callback and a text of the play, then passes the object itself as
 * the receiver; OnServerCall uses both when the answer comes. The two fields hold a single play,
 * so an object carries one pending request at a time.
 */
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
    // Named now: the answer may come after the board that holds them is gone (a
    // resynchronisation drops it while the request waits).
    _sent = source != nullptr ? source->ToString() : "null";
    _sent += " ";
    for (std::size_t i = 0; i < targets.size(); ++i) {
        if (i > 0) _sent += ",";
        _sent += targets[i] != nullptr ? targets[i]->ToString() : "null";
    }
    _onComplete = std::move(onComplete);
    const auto* card = EntityAs<Card>(source);
    const auto server = Player::BattleServer();
    // Guards targets[0] below. These refusals run the completion before this method returns and
    // bypass OnServerCall, so they leave no log line.
    if (targets.size() != 1 || card == nullptr || !server) {
        if (_onComplete) _onComplete(std::any(GameError("Internal error")));
        return;
    }
    // shared_from_this() requires that a shared_ptr already owns this object; otherwise it throws
    // std::bad_weak_ptr.
    server->PlayCard(*card, targets[0], shared_from_this());
}

void PlayCardNetRequest::OnServerCall(const std::any& resultData)
{
    std::string answer = "null";
    if (const auto* error = std::any_cast<GameError>(&resultData)) answer = error->ToString();
    Log::Info("PlayRequestCompleted " + answer + " " + _sent);
    if (_onComplete) _onComplete(resultData);
}

}  // namespace qel
