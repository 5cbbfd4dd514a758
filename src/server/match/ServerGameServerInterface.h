#pragma once

#include "foundation/core/ThreadSafety.h"
#include "rules/protocol/IBattleServerInterface.h"
#include "rules/board/PlayerData.h"

#include <map>
#include <memory>
#include <string>

namespace qel {

class ServerGame;

// The in-process counterpart of a bot's battle connection: every request becomes a record,
// stamped with the bot's player id and the next request number, and goes straight to the
// match's entry operation. The match answers a request through Answer (the load-test host
// calls it with the processed record), so no caller waits for an answer that never comes.
class ServerGameServerInterface final : public IBattleServerInterface {
public:
    // `game` outlives this interface.
    ServerGameServerInterface(ServerGame& game, PlayerData playerData);

    const std::string& PlayerId() const { return _playerData.Id(); }
    PlayerData& GetPlayerData() { return _playerData; }

    void FindMatch();

    void ClientReady(const DeckCardList& deck, std::shared_ptr<IServerCallResult> result) override;
    void PlayCard(const Card& card, const GameEntity* target, std::shared_ptr<IServerCallResult> result) override;
    void EndTurn(int turnNumber, std::shared_ptr<IServerCallResult> result) override;
    void Mulligan(const Hero& hero, const Card* card, std::shared_ptr<IServerCallResult> result) override;
    void Surrender(std::shared_ptr<IServerCallResult> result) override;
    void SendUserMessage(const std::string& message, std::shared_ptr<IServerCallResult> result) override;
    ServerState GetState() override { return ServerState::Connected; }
    std::string GetBattleId() override { return {}; }
    void Dispose() override {}
    void Reconnect() override {}

    // Answers request `id`: an empty error is an accepted move (no answer data), else the
    // GameError of that code. Unknown ids are ignored.
    void Answer(int id, const std::string& error);

private:
    template <class Record>
    void FillRequest(Record& record, std::shared_ptr<IServerCallResult> result);

    ServerGame& _game;
    PlayerData _playerData;
    // Requests come from the bot's loop, answers from the match; a leaf.
    Mutex _mutex;
    int _netId QEL_GUARDED_BY(_mutex) = 0;
    std::map<int, std::shared_ptr<IServerCallResult>> _waiting QEL_GUARDED_BY(_mutex);
};

} // namespace qel
