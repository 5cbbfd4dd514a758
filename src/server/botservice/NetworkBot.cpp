/*
 * Runs one bot through one online match. Start builds the player, hooks it to a new battle
 * connection and connects; from then on incoming messages drive the player, and its loop plays
 * with the chosen bot. Atomic flags set by the player's callbacks, together with the state of its
 * loop, let the owner ask from outside how far the match has come. Stop ends the connection before
 * the loop, and the result can still be read afterwards.
 */
#include "server/botservice/NetworkBot.h"

#include "net/client/CardsTcpClient.h"
#include "rules/abilities/AbilityExecutorProvider.h"
#include "rules/board/Board.h"
#include "rules/board/GameEnvironment.h"
#include "rules/board/Hero.h"
#include "rules/cards/AvailableCards.h"
#include "rules/cards/CardDescription.h"
#include "rules/cards/DeckCardList.h"
#include "rules/cards/Card.h"
#include "rules/cards/CardList.h"
#include "bots/AIBot.h"
#include "bots/AIBotRandom.h"
#include "bots/BotNetworkPlayer.h"
#include "bots/PacedSleeper.h"

#include <chrono>
#include <thread>

namespace qel {

// With fewer playable cards than DeckCardList::MaxCards the deck is simply shorter.
std::shared_ptr<DeckCardList> FirstPlayableDeck()
{
    const auto playable = AvailableCards::GetPlayableCards();
    std::vector<const CardDescription*> first;
    for (const auto& card : playable->Cards()) {
        if (first.size() == static_cast<std::size_t>(DeckCardList::MaxCards))
            break;
        first.push_back(card->Description());
    }
    return std::make_shared<DeckCardList>(first);
}

// The network bot, noting its seat and whether the match announced itself.
class NetworkBot::BotPlayer final : public BotNetworkPlayer {
public:
    using BotNetworkPlayer::BotNetworkPlayer;

    void MatchReady(const std::string& token) override
    {
        // Set before the base handles the message, so an owner polling the flag sees the match as
        // announced even while that work is going on.
        matchReady.store(true);
        BotNetworkPlayer::MatchReady(token);
    }
    void GameStart(int index, int firstPlayerIndex, std::shared_ptr<DeckCardList> deck,
                   std::shared_ptr<DeckCardList> otherDeck, std::int64_t seed, int turnNum, int timeLeft,
                   const RestoreLog* restoreLog) override
    {
        movedFirst.store(index == firstPlayerIndex);
        BotNetworkPlayer::GameStart(index, firstPlayerIndex, std::move(deck), std::move(otherDeck), seed, turnNum,
                                    timeLeft, restoreLog);
        // Stored last on purpose: Finished and Ended read "started and no loop running" as the
        // end, so an earlier store could make a match that is just beginning look over.
        started.store(true); // the loop runs from here on until the match ends
    }

    std::atomic<bool> matchReady{false};
    std::atomic<bool> started{false};
    std::atomic<bool> movedFirst{false};
};

NetworkBot::NetworkBot(ClockService& clock, boost::asio::any_io_executor io, double pacing, bool passive,
                       std::optional<AIBotConfig> config)
    : _clock(clock), _io(std::move(io)), _sleeper(std::make_unique<PacedSleeper>(clock, pacing)),
      _executors(std::make_unique<AbilityExecutorProvider>())
{
    // A passive bot gets the plain AIBot and `config` is not used. Otherwise AIBotRandom is also
    // told whether there is any pacing at all.
    if (passive)
        _bot = std::make_unique<AIBot>();
    else
        _bot = std::make_unique<AIBotRandom>(config, pacing > 0);
}

NetworkBot::~NetworkBot()
{
    Stop();
}

void NetworkBot::Start(const std::string& myId, const std::string& srvAddr, const std::string& token,
                       std::shared_ptr<DeckCardList> deck, std::string name)
{
    // Kept for GetResult, which compares it with the winner's id.
    _myId = myId;
    PlayerData botPlayer;
    botPlayer.SetId(myId);
    botPlayer.SetName(std::move(name));
    if (deck)
        botPlayer.SetDeck(std::move(deck));
    GameEnvironment env(&_clock, NetworkIdProvider(), _executors.get());
    _srv = CardsTcpClient::Create(false, _clock, _io);
    _player = std::make_unique<BotPlayer>(env, *_srv, *_bot, botPlayer, *_sleeper);
    // The player is attached before Connect, so it is in place when the first message arrives.
    _srv->Setup(_player.get());
    _srv->Connect(myId, srvAddr, token);
}

void NetworkBot::Stop()
{
    // The exchange lets one caller through; the destructor's call after an explicit Stop returns
    // here.
    if (_stopped.exchange(true))
        return;
    // The connection goes first, so nothing is delivered to the player while its loop is being
    // ended.
    if (_srv)
        _srv->Dispose(); // detaches the mirror and waits for a delivery in progress
    if (_player)
        _player->Stop();
    _sleeper->Interrupt();
}

bool NetworkBot::Finished() const
{
    // Before GameStart the loop is not running either, so `started` is needed to tell "not yet"
    // from "over".
    if (!_player || !_player->started.load() || _player->LoopRunning())
        return false;
    bool completed = false;
    _player->WithSettledBoard([&](Board* board) { completed = board && board->IsCompleted(); });
    // The authority's "gamecomplete" ends the match whatever the mirror's board holds.
    return completed || _player->EndOfMatch().has_value();
}

bool NetworkBot::Connected() const
{
    return _srv && _srv->GetState() == ServerState::Connected;
}

bool NetworkBot::MatchReadyReceived() const
{
    return _player && _player->matchReady.load();
}

bool NetworkBot::Ended() const
{
    // Covers a failed step as well, which Finished does not report unless the match itself
    // completed.
    return _player && _player->started.load() && !_player->LoopRunning() && (_player->Failed() || Finished());
}

bool NetworkBot::WaitForEnd(int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // Tested ahead of the deadline, so a timeout of 0 still gives one true answer if the bot
        // has already ended.
        if (Ended())
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

NetworkBot::Result NetworkBot::GetResult() const
{
    Result result;
    if (!_player)
        return result;
    result.movedFirst = _player->movedFirst.load();
    // The lambda's early returns leave only the lambda; `result` keeps what was filled in so far,
    // and before the end that is just movedFirst.
    _player->WithSettledBoard([&](Board* board) {
        // The authority's word decides: the end may have come without the moves that led to it
        // (their echo lost with a connection), and the mirror's board ends wherever it stood.
        if (const auto end = _player->EndOfMatch()) {
            result.completed = true;
            // An empty winner id means a draw, so it must not be compared with _myId.
            result.draw = end->winnerId.empty();
            result.won = !result.draw && end->winnerId == _myId;
            return;
        }
        if (!board || !board->IsCompleted())
            return;
        result.completed = true;
        if (Hero* winner = board->Winner()) {
            // The mirror shows the match from this bot's side, with its own seat as Player1.
            result.won = winner->Side() == CardSide::Player1;
        } else {
            result.draw = true;
        }
    });
    return result;
}

} // namespace qel

namespace qel {
// Null before Start; the bot keeps ownership. Defined here because the conversion to the base
// needs the complete BotPlayer.
BotNetworkPlayer* NetworkBot::Mirror() const
{
    return _player.get();
}
} // namespace qel
