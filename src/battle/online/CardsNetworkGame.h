#pragma once

#include "battle/online/NetworkBattle.h"

#include <boost/asio/any_io_executor.hpp>

#include <memory>
#include <string>

namespace qel {

class CardsTcpClient;
class ClockService;
class Engine;
struct MatchInfoData;

// The starter of online battles: connects a battle connection to the battle server the match
// description names, makes the client mirror, installs the connection as Player::BattleServer
// and, later, resynchronises the battle when the mirror no longer agrees with the server.
// Holds no state: the battle's objects are the returned NetworkBattle's, and its connection is
// reached through Player::BattleServer. Main thread only.
class CardsNetworkGame {
public:
    CardsNetworkGame() = delete;

    // What a battle connection runs on: the engine the mirror loads its scene with, the timer
    // service of the reconnect loop and the executor of the sockets. All outlive the battle.
    struct Host {
        Engine& engine;
        ClockService& clock;
        boost::asio::any_io_executor io;
    };

    // Decks shuffled from the seed as on the server; the mirror's turn and mulligan timers end
    // nothing (the server's messages end turns and the mulligan).
    static void SetupEnv();
    // Connects as `myId` to matchInfo.server with matchInfo.token; the connection delivers every
    // server message on the main thread. The battle lives as long as the returned object.
    static std::unique_ptr<NetworkBattle> Start(const Host& host, const std::string& myId,
                                                const MatchInfoData& matchInfo, NetworkBattle::Callbacks callbacks);
    // The optimistic session, installed as Player::BattleServer (which owns it).
    static void StartNoWait(const Host& host, const std::string& myId, const MatchInfoData& matchInfo,
                            std::function<void()> onBattleStarted, std::function<void()> onBattleCompleted);

    // The battle connection behind Player::BattleServer: the authority itself, the one inside an
    // optimistic session, none for any other authority.
    static std::shared_ptr<CardsTcpClient> TcpClient();
    // After a board inconsistency: the card play in progress is canceled, the view detached, the
    // mirror's board and log dropped and the connection rejoined, so the server's start data
    // rebuild the board from the whole move log. Needs Start's connection with its mirror;
    // otherwise the authority's own Reconnect.
    static void Resync();
    // A forced reconnect of TcpClient, when there is one.
    static void Debug_Reconnect();
    static void OnConnectedToRemote() {}
};

} // namespace qel
