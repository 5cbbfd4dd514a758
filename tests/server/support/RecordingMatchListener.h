#pragma once

#include "server/match/IServerGameListener.h"
#include "server/match/ServerGame.h"

#include <functional>
#include <string>
#include <vector>

namespace qel::test {

// A match owner for tests on one thread: notes every lifecycle event and, per kind of move,
// one entry per processed move with the seat that got the answer to its request (-1: none,
// as for a turn the timer ended).
class RecordingMatchListener : public IServerGameListener {
public:
    template <class Record>
    struct Heard {
        Record record;
        int answeredSeat = -1;
    };

    void SendToSeat(int seat, const ServerGameMessage& message) override
    {
        using namespace GameDataSerialization;
        sent.push_back({seat, message});
        switch (message.kind) {
        case ServerGameMessage::Kind::TurnEnd: Note(turnEnds, seat, message); break;
        case ServerGameMessage::Kind::Card: Note(plays, seat, message); break;
        case ServerGameMessage::Kind::Mulligan: Note(mulligans, seat, message); break;
        case ServerGameMessage::Kind::MulliganEnd:
            if (seat == 0)
                events.push_back("mulliganend");
            break;
        default: break;
        }
    }
    void OnMatchReady() override { events.push_back("matchready"); }
    void OnPlayersReady() override
    {
        events.push_back("playersready");
        if (game)
            game->StartMatch();
    }
    void OnMatchStarted() override { events.push_back("started"); }
    void OnMatchContinue(int seat) override { events.push_back("continue " + std::to_string(seat)); }
    void OnMatchCompleted() override { events.push_back("completed"); }
    void OnJoinRefused(const std::string& playerId) override { events.push_back("refused " + playerId); }
    void Log(const std::string& text, int level) override
    {
        if (level == 2)
            warnings.push_back(text);
    }
    bool IsLogged(int) const override { return true; }

    struct Sent {
        int seat;
        ServerGameMessage message;
    };

    ServerGame* game = nullptr;  // the match, to start it when both are ready
    std::vector<Sent> sent;
    std::vector<std::string> events, warnings;
    std::vector<Heard<GameDataSerialization::TurnEndData>> turnEnds;
    std::vector<Heard<GameDataSerialization::CardPlayData>> plays;
    std::vector<Heard<GameDataSerialization::MulliganData>> mulligans;

private:
    // An echo reaches seat 0 first, then seat 1; a refusal only its sender.
    template <class Record>
    static void Note(std::vector<Heard<Record>>& list, int seat, const ServerGameMessage& message)
    {
        const Record& record = std::get<Record>(message.record);
        if (message.IsRefusal() || seat == 0) {
            list.push_back({record, record.id >= 0 ? seat : -1});
        } else if (record.id >= 0 && !list.empty()) {
            list.back().record.id = record.id;
            list.back().answeredSeat = seat;
        }
    }
};

} // namespace qel::test
