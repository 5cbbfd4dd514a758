#pragma once

#include "bots/AIBotConfig.h"
#include "server/testhost/InProcessMatch.h"

#include <boost/asio/any_io_executor.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qel {

class ClockService;
class IMatchObserver;

// Developer load tests without human players: in-process bot-against-bot matches.
class ClientSpawner {
public:
    // What a run of several matches came to.
    struct Summary {
        int games = 0;
        int p1Wins = 0;  // p1: the player who moved first
        int p2Wins = 0;
        int draws = 0;
        int failed = 0;  // matches that did not complete by the rules
        int boardDifferences = 0;
        int comparisons = 0;
        double seconds = 0;
    };

    // `clockService` outlives the spawner and its matches; `pacing` scales every wait.
    ClientSpawner(std::optional<AIBotConfig> config, ClockService& clockService, double pacing);

    // Every match made from now on is followed by `observer` (outliving them; one match at a time).
    void SetObserver(IMatchObserver* observer) { _observer = observer; }

    // Matches "sgt" + i for i = 0 .. count - 1, each started at once.
    std::vector<std::unique_ptr<InProcessMatch>> SpawnTestGames(int count, InProcessMatch::LogFunction log,
                                                                InProcessMatch::LogFunction onMove = nullptr);

    // How the matches compare their mirrors (every move unless set; before running them).
    void SetComparison(InProcessMatch::Comparison comparison) { _comparison = comparison; }
    // The lowest level of the matches' own log (see InProcessMatch::SetLogMinimum); 0 unless set.
    void SetLogMinimum(int level) { _logMinimum = level; }

    // Plays `count` matches, at most `concurrency` at a time, and waits for all of them. At
    // pacing 0 each runner thread plays its matches lock-step, one after the other.
    Summary RunTestGames(int count, int concurrency, InProcessMatch::LogFunction log,
                         InProcessMatch::LogFunction onMove = nullptr);

    // The spawner's start once the game data is loaded: waits 5 (paced) seconds, writes
    // "Starting" to the engine log and plays one match to its end.
    Summary Start(InProcessMatch::LogFunction serverLog, InProcessMatch::LogFunction onMove);

    // The connection load: `count` matches, each of two bots that join over TCP the battle server
    // at `address` (host:port) with a token of `tokenPrefix` + its number, at most `concurrency`
    // matches at a time. `io` runs the connections. A match that has not ended within
    // `timeoutSeconds` counts as failed.
    Summary SpawnBots(const std::string& address, const std::string& tokenPrefix, int count, int concurrency,
                      boost::asio::any_io_executor io, int timeoutSeconds = 120);

    // The battle server's join secret: the bots of SpawnBots and SpawnPassiveBots join with
    // tokens signed for their ids. None (the default): the match tokens as they are.
    void SetJoinSecret(std::optional<std::string> secret) { _joinSecret = std::move(secret); }

    // The passive connection load: `count` bots that each join a match of their own token
    // (`tokenPrefix` + its number) at a uniform random moment within `spreadSeconds`, never
    // play, and stay until `holdSeconds` have passed since the first was started. A bot whose
    // connection is not up at the end counts as failed.
    Summary SpawnPassiveBots(const std::string& address, const std::string& tokenPrefix, int count,
                             boost::asio::any_io_executor io, double spreadSeconds = 80, double holdSeconds = 90);

    // 42 random lowercase letters.
    static std::string NewTokenPrefix();

private:
    std::unique_ptr<InProcessMatch> MakeGame(int index, InProcessMatch::LogFunction log, InProcessMatch::LogFunction onMove);
    static void Count(const InProcessMatch& game, Summary& summary);
    std::string JoinToken(const std::string& matchToken, const std::string& playerId) const;

    std::optional<AIBotConfig> _config;
    ClockService& _clockService;
    double _pacing;
    InProcessMatch::Comparison _comparison = InProcessMatch::Comparison::EveryMove;
    IMatchObserver* _observer = nullptr;
    int _logMinimum = 0;
    std::optional<std::string> _joinSecret;
};

} // namespace qel
