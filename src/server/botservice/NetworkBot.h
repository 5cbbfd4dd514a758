#pragma once

#include "rules/board/PlayerData.h"
#include "bots/AIBotConfig.h"

#include <boost/asio/any_io_executor.hpp>

#include <atomic>
#include <memory>
#include <optional>
#include <string>

namespace qel {

class AbilityExecutorProvider;
class AIBot;
class BotNetworkPlayer;
class CardsTcpClient;
class ClockService;
class DeckCardList;
class PacedSleeper;


// The first ten playable cards of the catalogue, in catalogue order.
std::shared_ptr<DeckCardList> FirstPlayableDeck();

// One bot sent into an online match over its own battle connection: a network bot mirror fed by
// a CardsTcpClient, with a bot that plays from it (or, passive, only joins and waits).
//
// Threads: Start and Stop from any one owner thread; the connection's strand and the bot's loop
// thread do the rest. The owner keeps the bot until Finished() or Stop().
class NetworkBot {
public:
    struct Result {
        bool completed = false;
        bool won = false;
        bool draw = false;
        bool movedFirst = false; // this bot's seat moved first
    };

    // `clock` and `io` outlive the bot; `pacing` scales its waits (0: none).
    NetworkBot(ClockService& clock, boost::asio::any_io_executor io, double pacing, bool passive = false,
               std::optional<AIBotConfig> config = std::nullopt);
    ~NetworkBot();
    NetworkBot(const NetworkBot&) = delete;
    NetworkBot& operator=(const NetworkBot&) = delete;

    // Joins match `token` at `srvAddr` (host, or host:port) as player `myId` with `deck`.
    void Start(const std::string& myId, const std::string& srvAddr, const std::string& token,
               std::shared_ptr<DeckCardList> deck, std::string name = {});
    // Ends the loop and the connection; idempotent.
    void Stop();

    // The match completed on this bot's mirror.
    bool Finished() const;
    // The battle connection is up now.
    bool Connected() const;
    // Whether the match announced itself ("matchready" arrived).
    bool MatchReadyReceived() const;
    // The loop ended for good: the match completed on the mirror, or a step failed.
    bool Ended() const;
    // Blocks until Ended(); false after `timeoutMs`.
    bool WaitForEnd(int timeoutMs);
    Result GetResult() const;
    BotNetworkPlayer* Mirror() const;

private:
    class BotPlayer;

    ClockService& _clock;
    boost::asio::any_io_executor _io;
    std::unique_ptr<PacedSleeper> _sleeper;
    std::unique_ptr<AIBot> _bot;
    std::unique_ptr<AbilityExecutorProvider> _executors;
    std::shared_ptr<CardsTcpClient> _srv;
    std::unique_ptr<BotPlayer> _player;
    std::atomic<bool> _stopped{false};
    std::string _myId;  // set by Start
};

} // namespace qel
