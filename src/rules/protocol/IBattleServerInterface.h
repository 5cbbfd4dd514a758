#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace qel {

class Card;
class DeckCardList;
class GameEntity;
class Hero;
class IServerCallResult;

enum class ServerState : std::int32_t { Connected = 0, Disconnected = 1, Closed = 2 };

// What the owner of a mirror calls on its authority. Each result (may be null) later receives
// the authority's answer record or a GameError, possibly on another thread, so the call keeps
// it alive until then.
class IBattleServerInterface {
public:
    virtual ~IBattleServerInterface() = default;

    virtual void ClientReady(const DeckCardList& deck, std::shared_ptr<IServerCallResult> result) = 0;
    // target may be null.
    virtual void PlayCard(const Card& card, const GameEntity* target, std::shared_ptr<IServerCallResult> result) = 0;
    virtual void EndTurn(int turnNumber, std::shared_ptr<IServerCallResult> result) = 0;
    // card: the card to exchange, or null to finish.
    virtual void Mulligan(const Hero& hero, const Card* card, std::shared_ptr<IServerCallResult> result) = 0;
    virtual void Surrender(std::shared_ptr<IServerCallResult> result) = 0;
    virtual void SendUserMessage(const std::string& message, std::shared_ptr<IServerCallResult> result) = 0;
    virtual ServerState GetState() = 0;
    virtual std::string GetBattleId() = 0;
    virtual void Dispose() = 0;
    virtual void Reconnect() = 0;
};

}  // namespace qel
