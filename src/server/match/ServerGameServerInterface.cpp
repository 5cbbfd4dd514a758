/*
 * Pairs each request sent to the match with the callback that waits for its answer. A request
 * method builds its record, has FillRequest number it and store the callback, and only then hands
 * it to the match. Answer later finds the callback by that number and runs it on the answering
 * thread.
 */
#include "server/match/ServerGameServerInterface.h"

#include "foundation/core/GameError.h"
#include "foundation/async/IServerCallResult.h"
#include "rules/cards/Card.h"
#include "rules/cards/DeckCardList.h"
#include "rules/protocol/GameDataSerialization.h"
#include "rules/board/Hero.h"
#include "server/match/ServerGame.h"

#include <any>

namespace qel {

using namespace GameDataSerialization;

ServerGameServerInterface::ServerGameServerInterface(ServerGame& game, PlayerData playerData)
    : _game(game), _playerData(std::move(playerData))
{
}

template <class Record>
void ServerGameServerInterface::FillRequest(Record& record, std::shared_ptr<IServerCallResult> result)
{
    // One lock covers numbering and storing, so concurrent requests cannot share an id; it is
    // released before the match is called.
    MutexLock lock(_mutex);
    record.playerId = PlayerId();
    record.id = _netId++;
    // A null callback still uses up a number: after FindMatch takes 0, ClientReady gets 1 and
    // _waiting holds only key 1.
    if (result)
        _waiting[record.id] = std::move(result);
}

void ServerGameServerInterface::FindMatch()
{
    PlayerJoinData record("", "");
    FillRequest(record, nullptr);
    _game.JoinPlayer(record);
}

void ServerGameServerInterface::ClientReady(const DeckCardList& deck, std::shared_ptr<IServerCallResult> result)
{
    PlayerReadyData record(deck);
    _playerData.SetDeck(std::shared_ptr<DeckCardList>(record.GetDeck()));
    // Must precede the queueing call, since the match's worker may answer before that call
    // returns.
    FillRequest(record, result);
    _game.PlayerReady(record);
}

void ServerGameServerInterface::PlayCard(const Card& card, const GameEntity* target, std::shared_ptr<IServerCallResult> result)
{
    // A null target travels as an empty id.
    CardPlayData record(card.NetworkId(), target ? target->NetworkId() : std::string());
    FillRequest(record, result);
    _game.PlayCard(record);
}

void ServerGameServerInterface::EndTurn(int turnNumber, std::shared_ptr<IServerCallResult> result)
{
    TurnEndData record(turnNumber);
    FillRequest(record, result);
    _game.TurnEnd(record);
}

void ServerGameServerInterface::Mulligan(const Hero& hero, const Card* card, std::shared_ptr<IServerCallResult> result)
{
    MulliganData record(hero.NetworkId(), card ? card->NetworkId() : std::string());
    FillRequest(record, result);
    _game.Mulligan(record);
}

void ServerGameServerInterface::Surrender(std::shared_ptr<IServerCallResult> result)
{
    SurrenderData record;
    FillRequest(record, result);
    _game.Surrender(record);
}

void ServerGameServerInterface::SendUserMessage(const std::string& message, std::shared_ptr<IServerCallResult> result)
{
    UserMessageData record(message);
    FillRequest(record, result);
    _game.UserMessage(record);
}

void ServerGameServerInterface::Answer(int id, const std::string& error)
{
    std::shared_ptr<IServerCallResult> result;
    {
        MutexLock lock(_mutex);
        auto found = _waiting.find(id);
        if (found == _waiting.end())
            return;
        result = std::move(found->second);
        // Erasing the entry makes a repeated answer a no-op, so a callback runs at most once.
        _waiting.erase(found);
    }
    // Runs unlocked, because a callback that sends another request takes _mutex again in
    // FillRequest.
    if (error.empty())
        result->OnServerCall(std::any());
    else
        result->OnServerCall(std::any(GameError::BuildError(error)));
}

} // namespace qel
