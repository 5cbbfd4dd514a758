#pragma once

#include "bots/BotEmoteEvent.h"
#include "bots/IBotInterface.h"

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qel {

class GameEntity;
class Hero;
class PacedSleeper;

// The base bot: watches one board from one side like a human client watches its mirror, keeps
// a queue of decided moves and sends one per step through the battle-server interface. A
// plain AIBot only sends its ready; deciding subclasses fill the queue in UpdateAI. Owns none
// of the objects it refers to. Takes no locks: the host runs its steps on one thread at a time,
// on a board no other thread changes meanwhile.
class AIBot : public IBotInterface {
public:
    enum class MoveType { Mulligan = 0, End = 1, Card = 2 };

    struct Move {
        MoveType moveType = MoveType::End;
        GameEntity* source = nullptr;  // owned by the board
        GameEntity* target = nullptr;
        int turn = 0;
    };

    AIBot() = default;
    ~AIBot() override = default;

    void BotInit(IBattleServerInterface& serverInterface, const DeckCardList& deck) override;
    void BotStartGame(Board* board, CardSide botSide) override;
    void BotUpdate() override;

    void AddMove(MoveType move, GameEntity* source, GameEntity* target);
    void ProcessQueue();

    void EmoteReactionOnUpdate();
    bool ShowEmote(BotEmoteEvent emoteEvent);

    // The waits of the emotes (and of deciding subclasses) go through `sleeper`, which the host
    // owns; without one the bot never waits.
    void SetSleeper(PacedSleeper* sleeper) override { _sleeper = sleeper; }

    // For hosts that pace their loop by what the bot has left to do.
    bool HasQueuedMoves() const override { return !_moves.empty(); }
    int SentMoves() const { return _sentMoves; }

protected:
    virtual void OnBotStartGame() {}
    virtual void UpdateAI() {}

    // The bot's own hero on its board (a board keeps its heroes for its life); null without a
    // board.
    Hero* OwnHero() const { return _ownHero; }
    void Wait(std::int64_t milliseconds);

    IBattleServerInterface* _serverInterface = nullptr;
    Board* _gameBoard = nullptr;
    CardSide _mySide = CardSide::Any;
    Hero* _ownHero = nullptr;  // of _gameBoard, on _mySide
    // Every table quarter of the board in entity order, then null for "no target".
    std::vector<GameEntity*> _quarters;
    std::deque<Move> _moves;

private:
    // What the emote reactions compare between two idle moments of the board.
    struct BoardState {
        int towers[2] = {0, 0};  // standing towers of Player1, Player2
        int tableCards[2] = {0, 0};
    };
    BoardState TakeBoardState() const;

    std::optional<BoardState> _boardState;
    std::map<BotEmoteEvent, int> _emoteReactionsCount;
    std::vector<std::string> _emotionsUsed;
    bool _movesCountReacted = false;
    bool _startGameReacted = false;
    PacedSleeper* _sleeper = nullptr;
    int _sentMoves = 0;
};

} // namespace qel
