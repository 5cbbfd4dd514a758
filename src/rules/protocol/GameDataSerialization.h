#pragma once

#include <boost/describe/class.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qel {

class Board;
class Card;
class DeckCardList;
class GameEntity;
class IClientInterface;
enum class GameCompleteReason : std::int32_t;

// The name of a reason as the wire and the match reports carry it ("Surrender").
std::string ToString(GameCompleteReason reason);
// The reason of that name (any letter case) or number; `fallback` when the text names none.
GameCompleteReason GameCompleteReasonFromString(std::string_view text, GameCompleteReason fallback);

// The payload records of the battle protocol and of the battle server's match reports. Field
// names are the JSON keys, declared in wire order, base fields first.
namespace GameDataSerialization {

// One card of a deck on the wire: its catalogue id.
struct CardDescriptionData {
    std::string cardId;

    CardDescriptionData() = default;
    explicit CardDescriptionData(std::string cardId) : cardId(std::move(cardId)) {}

    // A new card of the catalogue entry; an id the catalogue does not know is broken data and
    // throws GameException "No available card `<id>` not found".
    std::shared_ptr<Card> GetCard() const;

    static CardDescriptionData FromCard(const Card& card);
    static std::vector<CardDescriptionData> ToCardList(const DeckCardList& deck);
    static std::unique_ptr<DeckCardList> FromCardList(const std::vector<CardDescriptionData>& records);
    static std::unique_ptr<DeckCardList> FromCardList(const std::vector<std::string>& ids);
};
BOOST_DESCRIBE_STRUCT(CardDescriptionData, (), (cardId))

// Base of every request and answer. `id` is the client's request number (negative = answers no
// request); `error` a refusal code; `playerId` the sender as the server saw it.
struct NetRequestData {
    std::int32_t id = 0;
    std::string error;
    std::string playerId;
};
BOOST_DESCRIBE_STRUCT(NetRequestData, (), (id, error, playerId))

struct PlayerJoinData : NetRequestData {
    std::string token;

    PlayerJoinData() = default;
    PlayerJoinData(std::string token, std::string playerId) : token(std::move(token)) {
        this->playerId = std::move(playerId);
    }
};
BOOST_DESCRIBE_STRUCT(PlayerJoinData, (NetRequestData), (token))

struct PlayerReadyData : NetRequestData {
    std::vector<CardDescriptionData> cards;

    PlayerReadyData() = default;
    explicit PlayerReadyData(const DeckCardList& deck);
    std::unique_ptr<DeckCardList> GetDeck() const;
};
BOOST_DESCRIBE_STRUCT(PlayerReadyData, (NetRequestData), (cards))

struct CardPlayData : NetRequestData {
    std::string cardId;
    std::string targetId;  // empty = no target

    CardPlayData() = default;
    CardPlayData(std::string cardId, std::string targetId, std::string error = {})
        : cardId(std::move(cardId)), targetId(std::move(targetId)) {
        this->error = std::move(error);
    }
    // Resolves both ids on `board`; card is null unless the id names a card.
    void GetObjects(const Board& board, Card*& card, GameEntity*& target) const;
};
BOOST_DESCRIBE_STRUCT(CardPlayData, (NetRequestData), (cardId, targetId))

struct MulliganData : NetRequestData {
    std::string heroId;
    std::string cardId;  // empty = the player finished

    MulliganData() = default;
    MulliganData(std::string heroId, std::string cardId) : heroId(std::move(heroId)), cardId(std::move(cardId)) {}
};
BOOST_DESCRIBE_STRUCT(MulliganData, (NetRequestData), (heroId, cardId))

struct TurnEndData : NetRequestData {
    std::int32_t turnNum = 0;  // the turn being ended
    // In the authority's echo: the length in whole seconds of the turn that begins now; 0 (a
    // request, or an authority that does not send it): the mirror's own rule.
    std::int32_t nextTurnTime = 0;

    TurnEndData() = default;
    explicit TurnEndData(std::int32_t turnNum) : turnNum(turnNum) {}
};
BOOST_DESCRIBE_STRUCT(TurnEndData, (NetRequestData), (turnNum, nextTurnTime))

struct MulliganEndData : NetRequestData {};
BOOST_DESCRIBE_STRUCT(MulliganEndData, (NetRequestData), ())

struct SurrenderData : NetRequestData {};
BOOST_DESCRIBE_STRUCT(SurrenderData, (NetRequestData), ())

struct PingData : NetRequestData {
    std::int64_t queueTime = 0;
    std::int64_t receiveTime = 0;
};
BOOST_DESCRIBE_STRUCT(PingData, (NetRequestData), (queueTime, receiveTime))

struct UserMessageData : NetRequestData {
    std::string message;

    UserMessageData() = default;
    explicit UserMessageData(std::string message) : message(std::move(message)) {}
};
BOOST_DESCRIBE_STRUCT(UserMessageData, (NetRequestData), (message))

struct GameCompleteData : NetRequestData {
    std::string winner;  // player id
    std::string reason;  // a GameCompleteReason name

    GameCompleteData() = default;
    GameCompleteData(std::string winner, std::string reason) : winner(std::move(winner)), reason(std::move(reason)) {}
    GameCompleteData(std::string winner, GameCompleteReason reason)
        : winner(std::move(winner)), reason(ToString(reason)) {}
};
BOOST_DESCRIBE_STRUCT(GameCompleteData, (NetRequestData), (winner, reason))

// The start of a battle as one player sees it.
struct GameStartData {
    std::int32_t index = 0;
    std::int32_t firstPlayer = 0;
    std::int64_t seed = 0;
    std::vector<CardDescriptionData> myDeck;
    std::vector<CardDescriptionData> otherDeck;

    GameStartData() = default;
    GameStartData(const DeckCardList& myDeck, const DeckCardList& otherDeck, std::int32_t index,
                  std::int32_t firstPlayer, std::int64_t seed);
};
BOOST_DESCRIBE_STRUCT(GameStartData, (), (index, firstPlayer, seed, myDeck, otherDeck))

// A (re)joining player's full state: start data, where the battle stands and the move log.
struct GameStateData : NetRequestData {
    GameStartData startData;
    std::int32_t turnNum = 0;   // 0 during the mulligan
    std::int32_t timeLeft = 0;  // whole seconds
    std::vector<std::string> restoreLog;
    // The running turn's length in whole seconds; 0 (the mulligan, or an authority that does
    // not send it): the mirror's own rule.
    std::int32_t turnTime = 0;
};
BOOST_DESCRIBE_STRUCT(GameStateData, (NetRequestData), (startData, turnNum, timeLeft, restoreLog, turnTime))

struct SrvGameStartData {
    std::string p1;
    std::string p2;
    std::string token;
    std::string gameData;  // JSON text of the first player's GameStartData
};
BOOST_DESCRIBE_STRUCT(SrvGameStartData, (), (p1, p2, token, gameData))

struct SrvGameCompleteData {
    std::string winner;
    std::string reason;
    std::string p1;
    std::string p2;
    std::int32_t turnNum = 0;
    std::int32_t duration = 0;  // whole seconds
    std::int32_t p1Score = 0;
    std::int32_t p2Score = 0;
    std::string token;
};
BOOST_DESCRIBE_STRUCT(SrvGameCompleteData, (), (winner, reason, p1, p2, turnNum, duration, p1Score, p2Score, token))

struct SrvGameErrorCompleteData {
    std::string p1;
    std::string p2;
    std::string error;
    std::string token;
};
BOOST_DESCRIBE_STRUCT(SrvGameErrorCompleteData, (), (p1, p2, error, token))

// What a mirror hears of an authority's records, the same from every authority: the start or
// rejoin state, and an echoed end of turn; each with the turn length it carries, when it does.
void DeliverGameState(IClientInterface& mirror, const GameStateData& state);
void DeliverTurnEnd(IClientInterface& mirror, const TurnEndData& echo);
// The running turn's length in whole seconds as an authority reports it; 0 while no turn runs
// (before the first, during the mulligan, once the battle is over).
std::int32_t RunningTurnTime(const Board& board);

}  // namespace GameDataSerialization
}  // namespace qel
