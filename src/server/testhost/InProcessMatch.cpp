/*
 * Plays one bot-against-bot match by running the authority and carrying its records to two
 * mirrors, then checks that the boards agree. The constructor builds the game and both bots; Start
 * or Run then enters ThreadLoop or LockStepLoop, depending on whether the match owns its clock
 * service. Within a pass, accepted moves go through SendToSeat and Mirror, which raise
 * _compareDue, and the loop answers that flag with CompareBoards. Both loops close through Finish,
 * which stores the result and ends or stops the bots, and set _finished last. Stop may cut a
 * running worker short, and the destructor calls it.
 */
#include "server/testhost/InProcessMatch.h"

#include "foundation/time/ClockService.h"
#include "foundation/core/EngineLog.h"
#include "foundation/core/Log.h"
#include "foundation/data/DataObjectDatabase.h"
#include "rules/abilities/AbilityExecutorProvider.h"
#include "rules/cards/AvailableCards.h"
#include "rules/board/Board.h"
#include "rules/cards/Card.h"
#include "rules/cards/CardDescription.h"
#include "rules/cards/CardList.h"
#include "rules/board/BoardComparison.h"
#include "rules/cards/DeckCardList.h"
#include "rules/board/GameEnvironment.h"
#include "rules/protocol/RestoreLog.h"
#include "rules/protocol/SerializationUtils.h"
#include "rules/board/Turn.h"
#include "bots/AIBotRandom.h"
#include "bots/BotNetworkPlayer.h"
#include "bots/PacedSleeper.h"
#include "server/match/ServerGame.h"
#include "server/match/ServerGameServerInterface.h"
#include "server/testhost/IMatchObserver.h"

#include <chrono>
#include <cstdint>
#include <thread>

namespace qel {

using namespace GameDataSerialization;

namespace {

// The test bots play the first ten playable cards of the catalogue, picked once a catalogue
// set-up (every match of a run asks).
struct TestDeck {
    Mutex mutex;
    std::uint64_t generation QEL_GUARDED_BY(mutex) = 0;  // 0: none picked yet
    std::vector<const CardDescription*> cards QEL_GUARDED_BY(mutex);
};

std::vector<const CardDescription*> TestDeckCards()
{
    // The list is shared by all matches of the process, which may be built on several threads, so
    // it is read and replaced under its mutex and handed out as a copy.
    static TestDeck deck;
    // Read before the cards are fetched: if the catalogue is set up again in between, the older
    // number is stored and the next call picks afresh.
    const std::uint64_t generation = DataObjectDatabase::Generation();
    MutexLock lock(deck.mutex);
    if (deck.generation == 0 || deck.generation != generation) {
        deck.cards = AvailableCards::GetPlayableDescriptions();
        // Cut only when too long, because resizing a shorter list would pad it with null cards.
        if (deck.cards.size() > static_cast<std::size_t>(DeckCardList::MaxCards))
            deck.cards.resize(static_cast<std::size_t>(DeckCardList::MaxCards));
        deck.generation = generation;
    }
    return deck.cards;
}

// Puts a comma before each id but the first: "a" and "b" give "a,b", and an empty list gives an
// empty string.
std::string JoinIds(const std::vector<CardDescriptionData>& cards)
{
    std::string ids;
    for (std::size_t i = 0; i < cards.size(); ++i)
        ids += (i ? "," : "") + cards[i].cardId;
    return ids;
}

} // namespace

ClockService& InProcessMatch::SharedClockService()
{
    // Built once on first call, even when several threads call together, as the language
    // guarantees for a local static.
    static ClockService clockService;
    return clockService;
}

InProcessMatch::InProcessMatch(std::string token, std::optional<AIBotConfig> config, LogFunction logFunction)
    : InProcessMatch(std::move(token), std::move(config), std::move(logFunction), SharedClockService())
{
}

// The initialisers rely on the members' declaration order: _ownClock comes before _clockService,
// which binds to it when pacing is 0 or less and to the caller's service otherwise. Swapping the
// two declarations would make the reference read an unset pointer.
InProcessMatch::InProcessMatch(std::string token, std::optional<AIBotConfig> config, LogFunction logFunction,
                               ClockService& clockService, double pacing, LogFunction onMove)
    : _token(std::move(token)), _config(std::move(config)), _log(std::move(logFunction)), _onMove(std::move(onMove)),
      _ownClock(pacing <= 0 ? std::make_unique<ClockService>(clockService.Clock(), ClockService::Threading::OwnerThread)
                            : nullptr),
      _clockService(_ownClock ? *_ownClock : clockService), _pacing(pacing)
{
    // Made before the bots, because each bot's proxy takes a reference to the game.
    _game = std::make_unique<ServerGame>(static_cast<IServerGameListener&>(*this), _clockService, _pacing);
    _game->SetBoardName(_token);
    // Both bots play the same cards, each from a deck of its own.
    const std::vector<const CardDescription*> deck = TestDeckCards();
    AddBot(_token + "::bot1", deck);
    AddBot(_token + "::bot2", deck);
}

InProcessMatch::~InProcessMatch()
{
    // Joins the worker before any member goes away; destroying a std::thread that is still
    // joinable would end the process.
    Stop();
}

// Adds one entry to each per-bot vector, so one index finds everything belonging to a bot, and the
// listener calls use the seat number as that index. The parts refer to each other by address;
// holding them through unique_ptr keeps those addresses fixed when the vectors grow.
void InProcessMatch::AddBot(const std::string& id, const std::vector<const CardDescription*>& deck)
{
    _executorProviders.push_back(std::make_unique<AbilityExecutorProvider>());
    GameEnvironment environment(&_clockService, NetworkIdProvider(), _executorProviders.back().get());
    PlayerData player;
    player.SetId(id);
    player.SetName("Bot: " + id);
    player.SetDeck(std::make_shared<DeckCardList>(deck));
    _serverProxies.push_back(std::make_unique<ServerGameServerInterface>(*_game, player));
    _bots.push_back(std::make_unique<AIBotRandom>(_config, false));
    _sleepers.push_back(std::make_unique<PacedSleeper>(_clockService, _pacing));
    _clients.push_back(std::make_unique<BotNetworkPlayer>(environment, *_serverProxies.back(), *_bots.back(), player,
                                                          *_sleepers.back()));
    _clients.back()->SetDriven(LockStep());
}

void InProcessMatch::Start()
{
    // In lock-step the loop itself sends the bots to find the match, so that everything touching
    // the private clock service stays on one thread.
    if (LockStep()) {
        _worker = std::thread([this] { LockStepLoop(); });
        return;
    }
    _worker = std::thread([this] { ThreadLoop(); });
    for (auto& proxy : _serverProxies)
        proxy->FindMatch();
}

void InProcessMatch::Run()
{
    if (!LockStep()) {
        Start();
        WaitForEnd();
        return;
    }
    // No thread is created here, so a later WaitForEnd finds nothing to join and returns at once.
    LockStepLoop();
}

void InProcessMatch::ThreadLoop()
{
    try {
        while (!_game->Completed() && !_stopping) {
            _game->ProcessQueue();
            // The flag is cleared before comparing, and one comparison covers the whole pass:
            // three moves accepted in one pass add 1 to _comparisons, not 3. The check sits inside
            // the loop, so the pass that completes the match is compared too.
            if (_compareDue && _comparison == Comparison::EveryMove) {
                _compareDue = false;
                CompareBoards();
            }
        }
        // Must come before Finish, which tells the mirrors that the match is over.
        if (_game->Completed()) {
            if (_comparison == Comparison::MatchEnd)
                CompareBoards();
            if (Log::Keeps(Log::Severity::Info))
                Log::Trace("GAME COMPLETED " + _token);
        }
    } catch (const std::exception& e) {
        Log::Warning(std::string("EXCEPTION ") + e.what());
        _failed = true;
    }
    // Runs after an exception too. It ends or stops the bots first, so that the wait for their
    // loops below can return.
    Finish();
    for (auto& client : _clients)
        client->WaitForLoopEnd();
    // Set last, so whoever sees Finished() return true knows that the result is stored and the bot
    // loops have ended.
    _finished = true;
}

void InProcessMatch::LockStepLoop()
{
    // A bot's step that queues nothing leaves it idle; a match where every side is idle waits
    // for its timers (a real clock's turn timer), a millisecond at a time.
    constexpr int kMaxIdleSpins = 300000;
    try {
        for (auto& proxy : _serverProxies)
            proxy->FindMatch();
        int idle = 0;
        while (!_game->Completed() && !_stopping) {
            // Busy gathers whether the authority or either bot did anything in this round.
            bool busy = _game->ProcessPending();
            // Step stands left of the "or" on purpose: with busy first, a busy authority would
            // keep the bots from stepping at all.
            for (auto& client : _clients)
                busy = client->Step() || busy;
            // Placed after the bots' steps, because that is when the mirrors apply the moves the
            // authority has just handed out.
            if (_compareDue && _comparison == Comparison::EveryMove) {
                _compareDue = false;
                CompareBoards();
            }
            _ownClock->RunPass();
            // The queue length is asked as well, since the bots' steps and the timers may have
            // queued work after the authority's turn.
            if (busy || _game->QueueLength() > 0) {
                idle = 0;
            } else if (++idle > kMaxIdleSpins) {
                // Thrown on idle round 300001 in a row. Each earlier one slept at least a
                // millisecond, so that is five minutes or more without progress; the catch below
                // marks the match failed.
                throw std::runtime_error("the match makes no progress");
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        if (_game->Completed()) {
            // The pass that completed the match was followed by the bots' steps: the mirrors
            // have applied every move.
            if (_compareDue || _comparison == Comparison::MatchEnd)
                CompareBoards();
            // With MatchEnd the loop above never clears the flag, so it is still raised here after
            // any move.
            _compareDue = false;
            if (Log::Keeps(Log::Severity::Info))
                Log::Trace("GAME COMPLETED " + _token);
        }
    } catch (const std::exception& e) {
        Log::Warning(std::string("EXCEPTION ") + e.what());
        _failed = true;
    }
    Finish();
    // The mirrors apply the end and dispose their boards.
    for (int pass = 0; pass < 1000; ++pass) {
        // Steps until a round finds both bots idle. The limit of 1000 rounds keeps a bot that
        // always reports work from holding the thread forever.
        bool busy = false;
        for (auto& client : _clients)
            busy = client->Step() || busy;
        if (!busy)
            break;
    }
    // There are no bot loop threads to wait for in this mode, so the clients are disposed
    // directly.
    for (auto& client : _clients)
        client->Dispose();
    _finished = true;
}

void InProcessMatch::Finish()
{
    if (_game->Completed()) {
        auto result = _game->BuildGameCompleteData(_token);
        {
            // Held only for the store. The observer and the move line below use the local copy, so
            // their code runs without this lock and may call Result().
            MutexLock lock(_resultMutex);
            _result = result;
        }
        if (result && _observer)
            _observer->Completed(*result);
        if (result)
            Move("result winner=" + (result->winner.empty() ? std::string("none") : result->winner) + " reason=" +
                 result->reason + " turn=" + std::to_string(result->turnNum) + " score=" + std::to_string(result->p1Score) +
                 ":" + std::to_string(result->p2Score));
        // The mirrors learn the end as a client learns it from "gamecomplete"; a mirror whose
        // board already ended by the rules keeps its own outcome.
        for (auto& client : _clients)
            client->GameEnd(result ? result->winner : std::string(), result ? result->reason : std::string("Default"));
    } else {
        // A stopped or failed match stores no result, so Completed() stays false, and its bots are
        // told to stop instead of hearing an outcome.
        for (auto& client : _clients)
            client->Stop();
    }
}

void InProcessMatch::WaitForEnd()
{
    // The test makes a second call harmless, as well as a call on a match that never had a worker.
    if (_worker.joinable())
        _worker.join();
}

// Can be called repeatedly, and on a match that has already ended, but not from the worker itself,
// which would then try to join itself.
void InProcessMatch::Stop()
{
    if (_worker.joinable()) {
        // Raised before the wake-up, so that the woken worker finds it set when it tests its loop
        // condition.
        _stopping = true;
        _game->WakeWorker();
        // The bots are stopped before the join because the threaded worker waits for their loops
        // before it ends.
        for (auto& client : _clients)
            client->Stop();
        _worker.join();
    }
    // Reaches the bots of a match that was never started or ran on the caller's thread, where the
    // branch above is skipped.
    for (auto& client : _clients)
        client->Stop();
}

bool InProcessMatch::Completed() const
{
    MutexLock lock(_resultMutex);
    // Judged by the stored result, not by the game, so it turns true only once Finish has run its
    // store.
    return _result.has_value();
}

std::optional<SrvGameCompleteData> InProcessMatch::Result() const
{
    MutexLock lock(_resultMutex);
    return _result;
}

std::vector<std::string> InProcessMatch::DifferenceMessages() const
{
    MutexLock lock(_resultMutex);
    return _differenceMessages;
}

void InProcessMatch::Move(const std::string& line)
{
    // Puts the token in front, so lines of matches running side by side can be told apart: "sgt3:
    // end of turn 4". The level passed is 0.
    if (_onMove)
        _onMove(_token + ": " + line, 0);
}

void InProcessMatch::Log(const std::string& text, int level)
{
    // The level is not filtered here; IsLogged makes that test.
    if (_log)
        _log(text, level);
}

void InProcessMatch::OnMatchReady()
{
    for (auto& client : _clients)
        client->MatchReady(_token);
}

void InProcessMatch::OnPlayersReady()
{
    // The observer gets the board before StartMatch, so it can attach itself before the first move
    // changes anything.
    if (_observer)
        _observer->BoardMade(*_game->GetBoard());
    _game->StartMatch();
}

void InProcessMatch::OnMatchStarted()
{
    if (_observer)
        _observer->Started(_game->FirstPlayerId());
    Move("started, first player " + _game->FirstPlayerId());
}

void InProcessMatch::OnMoveProcessed(int /*senderSeat*/, const ServerGameMessage& message)
{
    if (_observer)
        NotifyMoveProcessed(*_observer, message);
}

void InProcessMatch::OnMatchContinue(int seat)
{
    // A started match has sent the seat its state; before that the player hears "matchready".
    if (!_game->Started() && _game->IsReady())
        _clients[static_cast<std::size_t>(seat)]->MatchReady(_token);
}

void InProcessMatch::StartMirror(int seat, const GameStateData& sent)
{
    // Comparing after every move, through the wire form, as a client receives it. Comparing at
    // the match end only (the load mode) takes the record as the match built it: both ends
    // are in this process.
    std::optional<GameStateData> read;
    // The round trip lets anything the wire form loses show up as a board difference; without it
    // the mirror would start from data no remote client could have.
    if (_comparison == Comparison::EveryMove) {
        read = SerializationUtils::Deserialize<GameStateData>(SerializationUtils::Serialize(sent));
        if (!read)
            throw std::runtime_error("no game state for " + _serverProxies[static_cast<std::size_t>(seat)]->PlayerId());
    }
    // Refers to whichever record is in use, without copying it.
    const GameStateData& state = read ? *read : sent;
    if (EngineLog::IsListened()) {
        EngineLog::Log("OnMatchStarted " + std::to_string(seat) + " " + JoinIds(state.startData.myDeck));
        EngineLog::Log("OnMatchStarted " + std::to_string(seat) + " " + JoinIds(state.startData.otherDeck));
    }
    DeliverGameState(*_clients[static_cast<std::size_t>(seat)], state);
}

// A refused move reaches only its sender's answer, never the mirrors: a mirror replays every
// move it is given.
void InProcessMatch::SendToSeat(int seat, const ServerGameMessage& message)
{
    using Kind = ServerGameMessage::Kind;
    const std::size_t index = static_cast<std::size_t>(seat);
    const NetRequestData& base = message.Base();
    // A Ready that carries a game state starts the mirror and ends here. One with any other record
    // goes on: Mirror ignores it, but its request is still answered.
    if (message.kind == Kind::Ready) {
        if (const auto* state = std::get_if<GameStateData>(&message.record)) {
            StartMirror(seat, *state);
            return;
        }
    }
    if (message.IsRefusal()) {
        Move(std::string("refused ") + base.error + " to " + _serverProxies[index]->PlayerId());
    } else {
        // Handed over before the answer below, so a bot that goes on after its answer already has
        // the move on its way to its mirror.
        Mirror(seat, message);
    }
    // The sender's own copy answers its request; a refusal also wakes its bot to choose again.
    if (base.id >= 0) {
        // Only a record with an id of 0 or more belongs to a request; a negative id has nobody
        // waiting for it.
        _serverProxies[index]->Answer(base.id, base.error);
        if (message.IsRefusal())
            _clients[index]->Wake();
    }
}

void InProcessMatch::Mirror(int seat, const ServerGameMessage& message)
{
    using Kind = ServerGameMessage::Kind;
    BotNetworkPlayer& client = *_clients[static_cast<std::size_t>(seat)];
    // Both seats hear every confirmed move: note it once (the move line only when moves are
    // printed).
    const bool first = seat == 0;
    const bool describe = first && _onMove;
    switch (message.kind) {
    case Kind::Card: {
        const auto& record = std::get<CardPlayData>(message.record);
        client.PlayCard(record.cardId, record.targetId);
        if (first && _comparison == Comparison::EveryMove)
            _playChecks.push_back({record.cardId, record.targetId});
        if (describe)
            Move("card " + record.cardId + (record.targetId.empty() ? std::string() : " -> " + record.targetId));
        _compareDue = true;
        return;
    }
    case Kind::TurnEnd: {
        const auto& record = std::get<TurnEndData>(message.record);
        DeliverTurnEnd(client, record);
        if (describe)
            Move("end of turn " + std::to_string(record.turnNum));
        _compareDue = true;
        return;
    }
    case Kind::Mulligan: {
        const auto& record = std::get<MulliganData>(message.record);
        client.Mulligan(record.heroId, record.cardId);
        if (describe)
            Move("mulligan " + record.heroId + (record.cardId.empty() ? " keeps the hand" : " returns " + record.cardId));
        _compareDue = true;
        return;
    }
    case Kind::MulliganEnd:
        // The end of the mulligan phase reaches the mirror as a mulligan with both ids empty.
        client.Mulligan(std::string(), std::string());
        _compareDue = true;
        return;
    // Does not raise _compareDue, so a chat line alone causes no comparison.
    case Kind::UserMessage: {
        const auto& record = std::get<UserMessageData>(message.record);
        client.UserMessage(record.playerId, record.message);
        return;
    }
    case Kind::Ready:
    case Kind::Surrender:
    case Kind::Ping:
        return;
    }
}

void InProcessMatch::CompareBoards()
{
    Board* authoritative = _game->GetBoard();
    // Without an authoritative board there is nothing to compare, and the attempt is not counted.
    if (!authoritative)
        return;
    const int turnNumber = authoritative->GetTurn().TurnNumber();
    std::vector<std::string> messages;
    int failed = 0;
    auto fail = [&](const std::string& what) {
        ++failed;
        messages.push_back(what);
        EngineLog::Log("TurnNumber:" + std::to_string(turnNumber));
    };
    // Each mirror is checked against the same authority, so a fault found on the server's card is
    // counted once per mirror: one such card adds 2 when both mirrors have a board.
    for (auto& client : _clients) {
        client->WithSettledBoard([&](Board* mirror) {
            if (!mirror)
                return;
            // Looks up each card played since the last comparison on both boards by its net id.
            for (const PlayCheck& play : _playChecks) {
                auto* serverCard = EntityAs<Card>(authoritative->FindByNetId(play.cardId));
                GameEntity* serverTarget = authoritative->FindByNetId(play.targetId);
                auto* clientCard = EntityAs<Card>(mirror->FindByNetId(play.cardId));
                GameEntity* clientTarget = mirror->FindByNetId(play.targetId);
                // A target missing from both boards passes, as for a play without a target; only a
                // one-sided find is a difference.
                if ((clientTarget != nullptr) != (serverTarget != nullptr))
                    fail("target " + play.targetId + " found on one board only");
                // A card missing from either board counts as differing, and the null tests keep
                // Description() from being called on it.
                if (!serverCard || !clientCard || serverCard->Description() != clientCard->Description())
                    fail("card " + play.cardId + " differs");
                if (clientCard && clientCard->GetBoard() != mirror)
                    fail("client card " + play.cardId + " is not on the client board");
                if (serverCard && serverCard->GetBoard() != authoritative)
                    fail("server card " + play.cardId + " is not on the server board");
            }
            std::vector<std::string> differences;
            const int count = BoardComparison::Compare(*mirror, *authoritative,
                                                       {BoardComparison::Depth::Strict, false}, &differences);
            if (count > 0) {
                // Adds the number Compare returns: one failed play check plus a count of 2 makes
                // 3.
                failed += count;
                for (auto& difference : differences) {
                    Log::Warning(mirror->Name() + ": " + difference);
                    messages.push_back(mirror->Name() + ": " + difference);
                }
            }
        });
    }
    // Cleared after both mirrors have used the list, so the next comparison checks only newer
    // plays.
    _playChecks.clear();
    ++_comparisons;
    if (failed > 0) {
        _differences += failed;
        // Taken only when something differed, and only around the shared message list; the
        // counters are atomic and need no lock.
        MutexLock lock(_resultMutex);
        for (auto& message : messages)
            _differenceMessages.push_back(std::move(message));
    }
}

} // namespace qel
