#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace qel {

class Board;
class DeckCardList;
class RestoreLog;

// What an authority (battle connection, offline authority, in-process server) calls on a
// client's mirror of a battle. Ids are network ids; an empty text stands for none.
class IClientInterface {
public:
    virtual ~IClientInterface() = default;

    // Null before the first start.
    virtual Board* GetClientBoard() = 0;
    // restoreLog: the authority's move log; null counts as an empty log.
    virtual void GameStart(int index, int firstPlayerIndex, std::shared_ptr<DeckCardList> deck,
                           std::shared_ptr<DeckCardList> otherDeck, std::int64_t seed, int turnNum, int timeLeft,
                           const RestoreLog* restoreLog) = 0;
    // An empty heroId: the authority closed the mulligan phase.
    virtual void Mulligan(const std::string& heroId, const std::string& cardId) = 0;
    // Turn turnNum begins, so turn turnNum - 1 ended.
    virtual void StartTurn(int turnNum) = 0;
    // The authority's length in whole seconds of turn turnNum, told just before the StartTurn
    // that begins it or the GameStart that rejoins it. Authorities that do not know it never
    // call it, and a mirror that ignores it keeps its own rule.
    virtual void TurnTime(int turnNum, int seconds) { (void)turnNum, (void)seconds; }
    // reason: a GameCompleteReason name.
    virtual void GameEnd(const std::string& winnerId, const std::string& reason) = 0;
    virtual void PlayCard(const std::string& cardId, const std::string& targetId) = 0;
    virtual void MatchReady(const std::string& token) = 0;
    virtual void UserMessage(const std::string& heroId, const std::string& message) = 0;
};

}  // namespace qel
