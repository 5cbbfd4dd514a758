// Peer records into the match: every move any seat may send, with ids taken from the
// authority's board (or broken ones), in any order and at any time. After every message the
// match processed, both mirrors (fed only what the match routed to their seat) must equal the
// authority; a difference, a crash or undefined behaviour is a finding.
#include "bots/TestCardWorld.h"

#include "foundation/time/ClockService.h"
#include "foundation/time/FakeClock.h"
#include "rules/abilities/AbilityExecutorProvider.h"
#include "rules/board/Board.h"
#include "rules/board/DebugCmpBoards.h"
#include "rules/board/GameEntity.h"
#include "rules/board/Hero.h"
#include "rules/board/Turn.h"
#include "rules/cards/DeckCardList.h"
#include "rules/protocol/GameClientBase.h"
#include "rules/protocol/RestoreLog.h"
#include "server/match/ServerGame.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace qel;
using namespace qel::GameDataSerialization;

// Turns the fuzzer's bytes into choices. Reading past the end gives 0 instead of failing, so a
// step may ask for more bytes than are left. The main loop tests Empty() only between steps, and a
// step cut short finishes on zeros.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : _data(data), _size(size) {}
    bool Empty() const { return _at >= _size; }
    std::uint8_t Byte() { return _at < _size ? _data[_at++] : 0; }

private:
    const std::uint8_t* _data;
    std::size_t _size;
    std::size_t _at = 0;
};

// The match's owner: hands each seat's records to that seat's mirror, as a client would.
class Host final : public IServerGameListener {
public:
    Host()
    {
        for (int seat = 0; seat < 2; ++seat) {
            _local[seat].SetId(PlayerId(seat));
            // Each mirror sees the match from its own seat: mirror 0 has "p0" as local and "p1" as
            // other, mirror 1 the reverse.
            _other[seat].SetId(PlayerId(1 - seat));
            _mirrors[seat] = std::make_unique<GameClientBase>("Mirror" + std::to_string(seat),
                                                              GameEnvironment(&clockService, NetworkIdProvider(), &_provider),
                                                              _local[seat], _other[seat]);
        }
        game = std::make_unique<ServerGame>(*this, clockService, 0);
        game->SetBoardName("Board");
    }
    // Dispose runs in the destructor body, while the mirrors that SendToSeat writes to still
    // exist. The members go afterwards in reverse order of declaration, the mirrors before `game`.
    ~Host() override { game->Dispose(); }

    static std::string PlayerId(int seat) { return seat == 0 ? "p0" : "p1"; }

    void SendToSeat(int seat, const ServerGameMessage& message) override
    {
        GameClientBase& mirror = *_mirrors[seat];
        // A refused request changes nothing on the mirror, so it is dropped before the record is
        // looked at.
        if (message.IsRefusal())
            return;
        switch (message.kind) {
        case ServerGameMessage::Kind::Ready:
            // A Ready message starts the mirror only when it carries the full state; with another
            // record it is ignored, hence get_if here and std::get in the cases below.
            if (const auto* state = std::get_if<GameStateData>(&message.record)) {
                RestoreLog log;
                log.FillFromSerializedData(state->restoreLog);
                mirror.GameStart(state->startData.index, state->startData.firstPlayer,
                                 std::shared_ptr<DeckCardList>(CardDescriptionData::FromCardList(state->startData.myDeck)),
                                 std::shared_ptr<DeckCardList>(CardDescriptionData::FromCardList(state->startData.otherDeck)),
                                 state->startData.seed, state->turnNum, state->timeLeft, &log);
            }
            return;
        case ServerGameMessage::Kind::Card: {
            const auto& record = std::get<CardPlayData>(message.record);
            mirror.PlayCard(record.cardId, record.targetId);
            return;
        }
        case ServerGameMessage::Kind::Mulligan: {
            const auto& record = std::get<MulliganData>(message.record);
            mirror.Mulligan(record.heroId, record.cardId);
            return;
        }
        case ServerGameMessage::Kind::MulliganEnd:
            // The end of the mulligan reaches the mirror as a mulligan call with both ids empty.
            mirror.Mulligan("", "");
            return;
        case ServerGameMessage::Kind::TurnEnd:
            // The record names the turn that ended and the mirror is told the one that begins:
            // turnNum 3 becomes StartTurn(4).
            mirror.StartTurn(std::get<TurnEndData>(message.record).turnNum + 1);
            return;
        default:
            return;
        }
    }
    void OnMatchReady() override {}
    void OnPlayersReady() override { game->StartMatch(); }
    void OnMatchStarted() override {}
    void OnMatchContinue(int) override {}
    void OnMatchCompleted() override {}
    void Log(const std::string&, int) override {}
    bool IsLogged(int) const override { return false; }

    // Runs the authority's queue first, then lets both mirrors work off what that sent them. At
    // most 64 passes are made, so a queue that keeps refilling cannot hang the run; what is left
    // waits for the next step.
    void Pump()
    {
        for (int i = 0; i < 64 && game->QueueLength() > 0; ++i)
            game->ProcessQueue();
        for (auto& mirror : _mirrors)
            Settle(*mirror);
    }

    // Both mirrors must equal the authority once they applied what they were sent.
    void Compare()
    {
        Board* authority = game->GetBoard();
        // Before the match has started there is nothing the mirrors have to agree with.
        if (!authority || !game->Started())
            return;
        for (auto& mirror : _mirrors) {
            Board* board = mirror->GetClientBoard();
            // A mirror gets its board through GameStart, so one that has none yet is passed over.
            if (!board)
                continue;
            std::vector<std::string> differences;
            if (DebugCmpBoards::CmpBoards(*board, *authority, &differences) > 0) {
                std::fprintf(stderr, "%s differs from the authority: %s\n", board->Name().c_str(),
                             differences.empty() ? "" : differences.front().c_str());
                std::abort();
            }
        }
    }

    // Declaration order matters: the service takes the clock by reference and the game takes the
    // service, so each must be built before its user and outlive it.
    FakeClock clock;
    ClockService clockService{clock, ClockService::Threading::Manual};
    std::unique_ptr<ServerGame> game;

private:
    static void Settle(GameClientBase& mirror)
    {
        // The cap ends the wait for a mirror that never comes to rest; Compare then judges it as
        // it stands.
        for (int i = 0; i < 10'000; ++i) {
            Board* board = mirror.GetClientBoard();
            if (!board || (!mirror.HasPendingActions() && board->BattleQueue.IsEmpty()))
                return;
            mirror.ProcessAllPendingActionsImmediately();
        }
    }

    AbilityExecutorProvider _provider;
    PlayerData _local[2];
    PlayerData _other[2];
    std::unique_ptr<GameClientBase> _mirrors[2];
};

// An id of the authority's board picked by `pick`, or none, or one that names nothing.
std::string PickId(const Host& host, std::uint8_t pick)
{
    // 0xff gives no id and 0xfe a fixed one; other values wrap around the entity list. With 40
    // entities, pick 85 gives index 5.
    Board* board = host.game->GetBoard();
    if (pick == 0xff || !board)
        return {};
    if (pick == 0xfe)
        return "1_Card_9999";
    const auto& entities = board->Entities();
    // An empty list must leave here, as the modulo below would divide by zero.
    if (entities.empty())
        return {};
    return entities[pick % entities.size()]->NetworkId();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Built on the first input and kept for the process, so the raw card pointers collected below
    // stay valid. The host is new for each input, and no match state carries over.
    static test::TestCardWorld world;
    std::vector<const CardDescription*> cards;
    for (const auto& card : world.Cards())
        cards.push_back(card.get());

    Host host;
    Input input(data, size);
    int requestId = 0;
    // 400 steps bound the time one input can take; a completed match ends the run early.
    for (int step = 0; step < 400 && !input.Empty() && !host.game->Completed(); ++step) {
        // The lowest bit picks the seat, the other seven the move: 11 gives seat 1 and 5 % 9 = 5,
        // a mulligan. Changing this layout changes what saved inputs mean.
        const std::uint8_t head = input.Byte();
        const int seat = head & 1;
        // Takes the record by value and returns it with the sender's seat id and a request id that
        // rises by one across both seats, so ids do not repeat within a run.
        auto stamp = [&](auto record) {
            record.playerId = Host::PlayerId(seat);
            record.id = ++requestId;
            return record;
        };
        switch ((head >> 1) % 9) {
        case 0:
            host.game->JoinPlayer(stamp(PlayerJoinData("token", Host::PlayerId(seat))));
            break;
        case 1: {
            PlayerReadyData ready{DeckCardList(cards)};
            // When the first byte is a multiple of 3, a second one sets a deck size from 0 to 11:
            // bytes 3 and 17 give 5 cards. Otherwise the size is kept. front() is evaluated either
            // way, so the card world must not be empty.
            ready.cards.resize(input.Byte() % 3 == 0 ? input.Byte() % 12 : ready.cards.size(), ready.cards.front());
            host.game->PlayerReady(stamp(ready));
            break;
        }
        case 2:
        case 3: {
            // Two statements fix the order in which the bytes are read; as arguments of one call
            // they could be evaluated either way round, and an input would not replay the same
            // everywhere.
            const std::string cardId = PickId(host, input.Byte());
            const std::string targetId = PickId(host, input.Byte());
            host.game->PlayCard(stamp(CardPlayData(cardId, targetId)));
            break;
        }
        case 4: {
            const int turn = host.game->GetBoard() ? host.game->GetBoard()->GetTurn().TurnNumber() : 0;
            // Names the turn before, the current one or the one after: on turn 7 the remainders 0,
            // 1 and 2 give 6, 7 and 8.
            host.game->TurnEnd(stamp(TurnEndData(turn + static_cast<int>(input.Byte() % 3) - 1)));
            break;
        }
        case 5: {
            const std::string heroId = PickId(host, input.Byte());
            const std::string cardId = PickId(host, input.Byte());
            host.game->Mulligan(stamp(MulliganData(heroId, cardId)));
            break;
        }
        case 6:
            // Time passes: the turn or mulligan timer may run out on every host.
            host.clock.AdvanceSeconds(input.Byte() % 70);
            // The service runs in manual mode, so the pass is made by hand, after the clock has
            // moved by 0 to 69 seconds.
            host.clockService.RunPass();
            break;
        case 7:
            host.game->Ping(stamp(PingData()));
            break;
        case 8:
            // Only one byte value in eight surrenders, which leaves more inputs to play on; the
            // others send the join again. An exhausted input reads 0 and surrenders.
            if (input.Byte() % 8 == 0)
                host.game->Surrender(stamp(SurrenderData()));
            else
                host.game->JoinPlayer(stamp(PlayerJoinData("token", Host::PlayerId(seat))));  // a rejoin
            break;
        }
        // Pumping comes before comparing, since mirrors that have not yet applied their messages
        // would differ from the authority without any fault in the rules.
        host.Pump();
        host.Compare();
    }
    return 0;
}
