#pragma once

// One battle run in process, as the battle server runs it: an authority board with its move log
// that echoes every accepted move to the attached mirrors, client mirrors of either seat, all
// on a fake clock that only moves when told; and a driver that plays random legal (and now and
// then refused) moves on it. The tests, the benchmarks and the fuzz targets drive battles with
// it. One thread at a time, like the boards it holds.

#include "foundation/time/ClockService.h"
#include "foundation/time/FakeClock.h"
#include "rules/abilities/AbilityExecutorProvider.h"
#include "rules/board/Board.h"
#include "rules/protocol/GameClientBase.h"
#include "rules/protocol/GameDataSerialization.h"
#include "rules/board/GameEnvironment.h"
#include "rules/cards/LegalMoves.h"
#include "rules/board/PlayerData.h"
#include "rules/protocol/RestoreLog.h"
#include "rules/simulation/DrawnTwister.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace qel {

// A clock that only moves when a test says so, driving a clock service, and the executor
// provider every board of the battle shares. The service takes no locks unless told that boards
// of the battle run on other threads too (Manual: they may arm and cancel timers from any).
struct BattleHost {
    explicit BattleHost(ClockService::Threading threading = ClockService::Threading::OwnerThread)
        : clockService(clock, threading)
    {
    }

    FakeClock clock;
    ClockService clockService;
    AbilityExecutorProvider provider;

    GameEnvironment Env(NetworkIdProvider ids = NetworkIdProvider());
    // Fires every timer due now.
    void RunTimers() { clockService.RunPass(); }
};

// A mirror together with the player data it was built for.
class LocalMirror {
public:
    LocalMirror(BattleHost& host, std::string name, std::string localId, std::string otherId);
    GameClientBase& Client() { return *_client; }
    Board* GetBoard() { return _client->GetClientBoard(); }
    // Drains every pending action and the whole queue (bounded).
    void Settle();

private:
    PlayerData _local;
    PlayerData _other;
    std::unique_ptr<GameClientBase> _client;
};

// The authority of one battle, in the battle server's seat terms: seat 0 is the board's
// Player1Hero. Every accepted move is logged and echoed to the attached mirrors the way the
// battle server answers its clients; a refused move goes nowhere. Nothing animates or prints
// the authority's board, so it keeps no ability records (Board::KeepsRecords).
class LocalAuthority {
public:
    LocalAuthority(BattleHost& host, std::vector<std::string> deck0, std::vector<std::string> deck1, int seed,
              int firstPlayer);
    ~LocalAuthority();

    Board& GetBoard() { return *_board; }
    const RestoreLog& Log() const { return _log; }
    int Seed() const { return _seed; }
    int FirstPlayer() const { return _firstPlayer; }
    const std::vector<std::string>& Deck(int seat) const { return seat == 0 ? _deck0 : _deck1; }
    std::string PlayerId(int seat) const { return seat == 0 ? "seat0" : "seat1"; }
    Hero& SeatHero(int seat);

    // The start or rejoin record of one seat, as the server sends it with "ready".
    GameDataSerialization::GameStateData State(int seat) const;
    // Sends `mirror` the seat's state through the wire (serialized, read back) as its start.
    void StartMirror(IClientInterface& mirror, int seat) const;
    void Attach(IClientInterface& mirror) { _mirrors.push_back(&mirror); }
    // The next echo skips this mirror (a missed message).
    void SkipNextEchoTo(IClientInterface& mirror) { _skip = &mirror; }
    void ClearSkip() { _skip = nullptr; }
    // false: the echoes and states leave out the turn lengths, as an older server does.
    void SendTurnTimes(bool send) { _sendTurnTimes = send; }
    bool SendsTurnTimes() const { return _sendTurnTimes; }

    GameError Mulligan(int seat, const std::string& cardId);
    GameError PlayCard(const std::string& cardId, const std::string& targetId);
    GameError EndTurn(int seat, int turnNum);
    // The seat gives up: the other seat wins by "Surrender". Refused once the battle is over.
    GameError Surrender(int seat);
    // Advances the clock to the armed timer and handles what fired, as the server does.
    // Returns whether a timer of the authority fired.
    bool RunOutTimer();

private:
    void Echo(const std::function<void(IClientInterface&)>& message);
    void EchoGameEndIfCompleted();
    // An accepted end of turn to the mirrors, with the next turn's length.
    void EchoTurnEnd(int turnNum);

    BattleHost& _host;
    std::vector<std::string> _deck0;
    std::vector<std::string> _deck1;
    int _seed;
    int _firstPlayer;
    PlayerData _seat0;
    PlayerData _seat1;
    std::unique_ptr<Board> _board;
    RestoreLog _log;
    std::vector<IClientInterface*> _mirrors;  // owned by the caller
    IClientInterface* _skip = nullptr;
    bool _endSent = false;
    bool _sendTurnTimes = true;
    bool _mulliganTimerFired = false;
    std::vector<int> _turnTimersFired;
};

// Plays random legal moves (and, now and then, refused ones) on an authority.
class RandomMoveDriver {
public:
    struct Options {
        double timerShare = 0.05;    // share of moves that let a timer run out
        double refusedShare = 0.05;  // share of moves that try something the rules refuse
        double endTurnShare = 0.15;  // chance to end the turn while cards could still be played
    };
    RandomMoveDriver(LocalAuthority& authority, std::uint32_t seed, Options options);
    RandomMoveDriver(LocalAuthority& authority, std::uint32_t seed) : RandomMoveDriver(authority, seed, Options()) {}

    // One move; false once the battle is over. `accepted` tells whether the rules took it.
    bool Step(bool* accepted = nullptr);
    DrawnTwister& Random() { return _random; }

private:
    bool TryRefusedMove();

    LocalAuthority& _authority;
    DrawnTwister _random;  // std::mt19937's numbers
    Options _options;
    LegalMoves _legal;
};

// A deck of ten catalogue ids drawn from `pool` (repeats allowed, at most `copies` of one card).
// Either generator gives the same deck from the same seed.
std::vector<std::string> RandomDeck(std::mt19937& random, const std::vector<std::string>& pool, int copies = 2);
std::vector<std::string> RandomDeck(DrawnTwister& random, const std::vector<std::string>& pool, int copies = 2);

}  // namespace qel
