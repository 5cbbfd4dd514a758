#pragma once

#include "rules/protocol/GameDataSerialization.h"

#include <string>
#include <variant>

namespace qel {

// One record a match sends to one seat: the payload of one battle frame. The match has
// already routed it (who gets what) and stamped it:
// - an accepted move ("card", "mulligan", "endturn") goes to both seats; the sender's copy
//   carries its request `id`, the other seat's copy `id` -1; `playerId` is empty;
// - a refused move (any record whose `error` is set, "ready" included) goes to its sender
//   only, with the sender's `id` and `playerId`;
// - "endmulligan" goes to both seats, "ping" back to its sender, "usermessage" to the other
//   seat only (`id` -1, the sender's `playerId` kept), "ready" (the seat's game state) to the
//   seat that starts or rejoins.
struct ServerGameMessage {
    enum class Kind {
        Ready,       // "ready": to a (re)joining seat its GameStateData; as an answer, a refused deck
        TurnEnd,     // "endturn"
        Card,        // "card"
        Mulligan,    // "mulligan"
        MulliganEnd, // "endmulligan"
        Surrender,   // "surrender": only ever a refusal
        Ping,        // "ping"
        UserMessage, // "usermessage"
    };
    using Record = std::variant<GameDataSerialization::GameStateData, GameDataSerialization::PlayerReadyData,
                                GameDataSerialization::TurnEndData, GameDataSerialization::CardPlayData,
                                GameDataSerialization::MulliganData, GameDataSerialization::MulliganEndData,
                                GameDataSerialization::SurrenderData, GameDataSerialization::PingData,
                                GameDataSerialization::UserMessageData>;

    Kind kind;
    Record record;

    // The record's common fields.
    const GameDataSerialization::NetRequestData& Base() const;
    // An answer that tells its sender the move was refused.
    bool IsRefusal() const { return !Base().error.empty(); }
};

// What a match tells its owner (the battle server's match instance, the in-process test host).
// Every call comes on the match's worker thread (the thread that calls ProcessQueue), inside a
// pass, with no lock of the match held: an implementation may call the match's entry
// operations and read its state, and must not block on another match's worker. Log is the
// exception: it may also come from any thread that calls an entry operation, under the
// match's queue lock, so it only writes the text.
class IServerGameListener {
public:
    virtual ~IServerGameListener() = default;

    // Send `message` to seat 0 or 1 (the seat's player id: ServerGame::GetPlayerState).
    virtual void SendToSeat(int seat, const ServerGameMessage& message) = 0;

    // Both seats joined: the owner tells both players the match is ready ("matchready").
    virtual void OnMatchReady() = 0;
    // Both decks accepted and the board built: the owner calls StartMatch.
    virtual void OnPlayersReady() = 0;
    // The mulligan phase began; both seats were sent their "ready" state just before.
    virtual void OnMatchStarted() = 0;
    // A seat's player joined again. Once the match started it was sent its "ready" state just
    // before; a match not started yet leaves the answer ("matchready" when IsReady) to the owner.
    virtual void OnMatchContinue(int seat) = 0;
    // A join found both seats taken by other players: the joiner gets no seat and the owner
    // closes its connection. The default ignores it.
    virtual void OnJoinRefused(const std::string& playerId) { (void)playerId; }
    // The match completed (Completed() is true): the owner builds the complete record.
    virtual void OnMatchCompleted() = 0;
    // A card, end of turn or mulligan was processed, once per move before its answers go out:
    // the record as the match judged it (`playerId` of the sender, `error` set when refused).
    // `senderSeat` is -1 for a move the match made itself (a turn ended by its timer). For
    // followers of the match (printers, recorders); the default ignores it.
    virtual void OnMoveProcessed(int senderSeat, const ServerGameMessage& message)
    {
        (void)senderSeat;
        (void)message;
    }

    // level 0 debug, 1 trace, 2 warning. The match builds a text only when IsLogged says so.
    // An action was queued (an entry operation, a timer, the board's end). Comes from any thread,
    // under the match's queue lock: an owner that drives ProcessQueue from a task queue only
    // schedules a pass here. The default does nothing (an owner whose worker waits in
    // ProcessQueue needs no wake-up).
    virtual void OnActionQueued() {}

    virtual void Log(const std::string& text, int level) = 0;
    virtual bool IsLogged(int level) const = 0;
};

} // namespace qel
