#pragma once

#include "foundation/async/VantorMainThreadDispatcher.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qel {

class AIBotRandom;
class Board;
class Engine;
class GameClientUI;
class IBattleServerInterface;

// A training battle against the bot, started straight from the client (the application flow
// calls Start the same way): the in-process authority installed as Player::BattleServer, the
// client mirror that loads the battle scene and shows the battle, the bot on the opponent's
// seat. With botPlaysLocalSeat a second bot plays the local seat through Player::BattleServer,
// as a person would through the player-action gate (the soak).
//
// Owns the authority, the mirror and the bots; ending it detaches the view from the mirror's
// board and clears Player::BattleServer. The per-frame bot steps run from the main-thread
// dispatcher. Main thread only.
class TrainingBattle {
public:
    struct Options {
        std::optional<std::int64_t> seed; // 0..999999; none: drawn
        bool botPlaysLocalSeat = false;
        // The local seat's cards (catalogue ids) in deck order; empty: drawn from the seed.
        std::vector<std::string> localDeck;
    };

    static std::unique_ptr<TrainingBattle> Start(Engine& engine, Options options);
    ~TrainingBattle();
    TrainingBattle(const TrainingBattle&) = delete;
    TrainingBattle& operator=(const TrainingBattle&) = delete;

    std::int64_t Seed() const { return _seed; }
    GameClientUI& Client() { return *_client; }
    // The authority's own board, which decides the battle.
    Board& CheckBoard();
    // The authority's board says the battle is over.
    bool AuthorityCompleted();
    // Both boards have settled (nothing pending, queued or shown) and the view shows the same
    // board as the authority's: the number of differences (0: none).
    int CompareBoards(std::string* firstDifference = nullptr);

private:
    struct Parts;
    explicit TrainingBattle(std::unique_ptr<Parts> parts);
    void Update();

    std::unique_ptr<Parts> _parts;
    GameClientUI* _client = nullptr; // _parts'
    std::int64_t _seed = 0;
    VantorMainThreadDispatcher::UpdateToken _update = 0;
};

} // namespace qel
