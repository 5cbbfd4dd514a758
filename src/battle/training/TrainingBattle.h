#pragma once

#include "battle/view/BattleCustomization.h"
#include "bots/AIBotConfig.h"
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
// calls Start the same way): the offline authority (BotGame) installed as Player::BattleServer,
// its client mirror (GameClientUI) that loads the battle scene and shows the battle, the bot on
// the opponent's seat. With botPlaysLocalSeat a second bot plays the local seat through
// Player::BattleServer, as a person would through the player-action gate (the soak). One seed
// is one battle: the decks, the first player and the deal follow from it.
//
// The battle's clock is the engine's scaled time: each frame the authority's timers run on it,
// then the authority's Update (the bot's step). A board inconsistency on the mirror is answered
// by the authority sending the battle again (the mirror rebuilds through its replay).
//
// Owns the authority (which owns the mirror) and the local bot; ending it detaches the view from
// the mirror's board, disposes the authority and clears Player::BattleServer. Main thread only.
class TrainingBattle {
public:
    struct Options {
        std::optional<std::int64_t> seed; // 0..999999; none: drawn
        bool botPlaysLocalSeat = false;
        // The local seat's cards (catalogue ids) in deck order; empty: drawn from the seed.
        std::vector<std::string> localDeck;
        // The bot's configuration; none: the bot's defaults.
        std::optional<AIBotConfig> botConfig;
        // The local seat's look; none: the player's name only. An empty name is the player's.
        std::optional<BattleCustomization> look;
    };

    static std::unique_ptr<TrainingBattle> Start(Engine& engine, Options options);
    ~TrainingBattle();
    TrainingBattle(const TrainingBattle&) = delete;
    TrainingBattle& operator=(const TrainingBattle&) = delete;

    std::int64_t Seed() const { return _seed; }
    GameClientUI& Client() { return *_client; }
    // The authority's board says the battle is over.
    bool AuthorityCompleted();
    // The debug board check while the battle has settled (nothing pending on the mirror or the
    // view, both queues empty, the mirror's board not complete): the number of differences
    // between the shown board and the authority's; none when the check could not run.
    std::optional<int> CompareBoards(std::string* differences = nullptr);
    // How often the mirror was sent the battle (the first start included).
    int MirrorStarts() const;

private:
    struct Parts;
    explicit TrainingBattle(std::unique_ptr<Parts> parts);
    void Update();

    std::unique_ptr<Parts> _parts;
    GameClientUI* _client = nullptr; // owned by the authority
    std::int64_t _seed = 0;
    VantorMainThreadDispatcher::UpdateToken _update = 0;
};

} // namespace qel
