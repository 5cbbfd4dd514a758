/*
 * Plays an online battle without waiting for the server: a local move is made on a local check
 * board, which forwards it to the mirror at once, and goes to the server only if accepted there.
 * The server's messages arrive through RemoteListener, which makes its card plays, mulligan
 * choices and turn ends on the same check board. The server's start message creates that board, so
 * earlier moves are refused. When the server refuses a card play or mulligan, the session
 * reconnects.
 */
#include "battle/online/CardsNetworkGameNoWait.h"

#include "battle/mirror/GameClientUI.h"
#include "battle/offline/GameWithCheckBoard.h"
#include "foundation/core/GameErrors.h"
#include "foundation/core/Log.h"
#include "net/client/CardsTcpClient.h"
#include "net/client/PingStats.h"
#include "net/holder/Player.h"
#include "rules/board/Board.h"
#include "rules/board/Hero.h"
#include "rules/cards/Card.h"
#include "rules/protocol/IClientInterface.h"

#include <chrono>
#include <utility>

namespace qel {

// The check board's game, started from the server's start data.
class CardsNetworkGameNoWait::CheckBoardGame final : public GameWithCheckBoard {
public:
    using GameWithCheckBoard::GameWithCheckBoard;
    using GameWithCheckBoard::StartGame;
    // The session answers these itself.
    void ClientReady(const DeckCardList&, std::shared_ptr<IServerCallResult>) override {}
    std::string GetBattleId() override { return {}; }
};

// Records whether the check board accepted a move and passes the answer on.
class CardsNetworkGameNoWait::CallResultWrapper final : public IServerCallResult {
public:
    explicit CallResultWrapper(std::shared_ptr<IServerCallResult> result) : _result(std::move(result)) {}
    void OnServerCall(const std::any& data) override
    {
        // The pointer form of any_cast yields null instead of throwing, so an empty answer, or one
        // of another type, counts as success. The flag is set before the answer is passed on.
        IsSuccess = std::any_cast<GameError>(&data) == nullptr;
        if (_result)
            _result->OnServerCall(data);
    }
    // Stays false until an answer comes, so a move that got none is not sent to the server.
    bool IsSuccess = false;

private:
    std::shared_ptr<IServerCallResult> _result;
};

// The server's answer to a forwarded move; a refusal forces a reconnect.
class CardsNetworkGameNoWait::RemoteCallResult final : public IServerCallResult {
public:
    // Holds the session weakly: a pending answer does not keep it alive, and one that arrives
    // after its end does nothing.
    explicit RemoteCallResult(std::weak_ptr<CardsNetworkGameNoWait> game)
        : CreateTime(std::chrono::system_clock::now()), _game(std::move(game))
    {
    }
    void OnServerCall(const std::any& data) override
    {
        IsCompleted = true;
        IsSuccess = std::any_cast<GameError>(&data) == nullptr;
        if (IsSuccess)
            return;
        if (auto game = _game.lock())
            game->OnRemoteRefused();
    }
    const std::chrono::system_clock::time_point CreateTime;
    bool IsCompleted = false;
    bool IsSuccess = false;

private:
    std::weak_ptr<CardsNetworkGameNoWait> _game;
};

// Takes the server's messages for the session.
class CardsNetworkGameNoWait::RemoteListener final : public IClientInterface {
public:
    // A plain reference is enough, as the session owns the listener; it must not be used after the
    // session is gone.
    explicit RemoteListener(CardsNetworkGameNoWait& game) : _game(game) {}

    Board* GetClientBoard() override { return nullptr; }
    void MatchReady(const std::string&) override
    {
        // Replies with the mirror's deck. No result is passed, as no one here waits for the
        // answer.
        _game.ClientReady(_game._gameClient->Deck(), nullptr);
    }
    // Each start message replaces the check board, which replays the server's log, and restarts
    // the mirror from it. The check board takes an int seed, so the 64-bit value is narrowed.
    void GameStart(int index, int firstPlayerIndex, std::shared_ptr<DeckCardList> deck,
                   std::shared_ptr<DeckCardList> otherDeck, std::int64_t seed, int turnNum, int timeLeft,
                   const RestoreLog* restoreLog) override
    {
        // The decks come in seat order, as the check board takes them.
        _game._checkBoardGame->StartGame(std::move(deck), std::move(otherDeck), index, firstPlayerIndex,
                                         static_cast<int>(seed), Player::Environment(), turnNum, timeLeft, restoreLog);
    }
    void PlayCard(const std::string& cardId, const std::string& targetId) override
    {
        Board* board = _game._checkBoardGame->CheckBoard();
        auto* card = board ? dynamic_cast<Card*>(board->FindByNetId(cardId)) : nullptr;
        if (!card)
            return;
        // Goes to the check board's game and not to the session's own PlayCard, which would send
        // the move back to the server. Without a result, a refusal here goes unheard.
        _game._checkBoardGame->PlayCard(*card, targetId.empty() ? nullptr : board->FindByNetId(targetId), nullptr);
    }
    void Mulligan(const std::string& heroId, const std::string& cardId) override
    {
        Board* board = _game._checkBoardGame->CheckBoard();
        if (!board)
            return;
        if (heroId.empty()) {
            // The server closed the phase (its timer, which the check board does not run).
            _game._gameClient->Mulligan(heroId, cardId);
            return;
        }
        // The id is looked up on the check board, so the hero passed on is that board's object and
        // not the mirror's.
        auto* hero = dynamic_cast<Hero*>(board->FindByNetId(heroId));
        if (!hero)
            return;
        _game._checkBoardGame->Mulligan(*hero, dynamic_cast<Card*>(board->FindByNetId(cardId)), nullptr);
    }
    // The server names the turn that begins, the check board the one that ends: StartTurn(6) asks
    // it to end turn 5. If the local player's own EndTurn has already ended turn 5 there, the
    // request is left to the apply rule, and no one hears its answer.
    void StartTurn(int turnNum) override { _game._checkBoardGame->EndTurn(turnNum - 1, nullptr); }
    void GameEnd(const std::string& winnerId, const std::string& reason) override
    {
        // The outcome is the server's: the mirror gets its winner and reason directly, not by way
        // of the check board.
        _game._gameClient->GameEnd(winnerId, reason);
    }
    void UserMessage(const std::string&, const std::string&) override {}

private:
    CardsNetworkGameNoWait& _game;
};

std::shared_ptr<CardsNetworkGameNoWait> CardsNetworkGameNoWait::Create(const CardsNetworkGame::Host& host,
                                                                       const std::string& myId,
                                                                       const MatchInfoData& matchInfo,
                                                                       std::function<void()> onStart,
                                                                       std::function<void()> onEnd)
{
    auto client = std::make_unique<GameClientUI>(host.engine, matchInfo, std::move(onStart), std::move(onEnd));
    // A shared_ptr has to own the session before the first forwarded move, since
    // NewRemoteCallResult depends on weak_from_this.
    std::shared_ptr<CardsNetworkGameNoWait> game(
        new CardsNetworkGameNoWait(CardsTcpClient::Create(true, host.clock, host.io), std::move(client), matchInfo));
    // The listener is set before Connect so that it hears the first message. The caller still has
    // to install the returned session as Player::BattleServer.
    game->_remote->Setup(game->_listener.get());
    game->_remote->Connect(myId, matchInfo.server, matchInfo.token);
    return game;
}

CardsNetworkGameNoWait::CardsNetworkGameNoWait(std::shared_ptr<CardsTcpClient> remote,
                                               std::unique_ptr<GameClientUI> gameClient, MatchInfoData matchInfo)
    : _remote(std::move(remote)), _gameClient(std::move(gameClient)),
      _checkBoardGame(std::make_unique<CheckBoardGame>(Player::Environment())), _matchInfo(std::move(matchInfo)),
      _listener(std::make_unique<RemoteListener>(*this))
{
    // Passed by reference, so the session keeps ownership and the check board's game must stop
    // using the mirror before it is destroyed.
    _checkBoardGame->Init(*_gameClient);
}

CardsNetworkGameNoWait::~CardsNetworkGameNoWait()
{
    Dispose();
}

std::shared_ptr<IServerCallResult> CardsNetworkGameNoWait::NewRemoteCallResult()
{
    return std::make_shared<RemoteCallResult>(weak_from_this());
}

void CardsNetworkGameNoWait::OnRemoteRefused()
{
    // Refusals can also arrive once the session is disposed or while the connection is down; they
    // then start no further reconnect.
    if (!_disposed && _remote->GetState() == ServerState::Connected) {
        Log::Warning("CardsNetworkGameNoWait: the server refused a move; reconnecting");
        _remote->Reconnect();
    }
}

void CardsNetworkGameNoWait::ClientReady(const DeckCardList& deck, std::shared_ptr<IServerCallResult> result)
{
    _remote->ClientReady(deck, std::move(result));
}

void CardsNetworkGameNoWait::PlayCard(const Card& card, const GameEntity* target,
                                      std::shared_ptr<IServerCallResult> result)
{
    Board* board = _checkBoardGame->CheckBoard();
    // The least turn time, in seconds, that must be left: 100 ms plus half the last ping. A ping
    // of 80 gives (100 + 40) / 1000 = 0.14. A card played later than that could reach the server
    // after the turn is over.
    const double margin = (100.0 + static_cast<double>(PingStats::LastTotalPing.load()) / 2.0) / 1000.0;
    // Refuses before the check board is touched, so neither the mirror nor the server sees the
    // card. With no board yet the test is skipped, and the check board's game gives the refusal
    // itself.
    if (board && board->GetTurn().GetRemainingTime() < margin) {
        if (result)
            result->OnServerCall(std::any(GameError::Make<WrongTurnError>()));
        return;
    }
    // The check board answers within the call, so IsSuccess is settled when PlayCard returns. The
    // caller's result hears that local answer; the server's goes to a RemoteCallResult.
    auto wrapper = std::make_shared<CallResultWrapper>(std::move(result));
    _checkBoardGame->PlayCard(card, target, wrapper);
    if (wrapper->IsSuccess)
        _remote->PlayCard(card, target, NewRemoteCallResult());
}

void CardsNetworkGameNoWait::EndTurn(int turnNumber, std::shared_ptr<IServerCallResult> result)
{
    auto wrapper = std::make_shared<CallResultWrapper>(std::move(result));
    _checkBoardGame->EndTurn(turnNumber, wrapper);
    // No RemoteCallResult here: unlike a card or a mulligan, a turn end refused by the server does
    // not cause a reconnect.
    if (wrapper->IsSuccess)
        _remote->EndTurn(turnNumber, nullptr);
}

void CardsNetworkGameNoWait::Mulligan(const Hero& hero, const Card* card, std::shared_ptr<IServerCallResult> result)
{
    auto wrapper = std::make_shared<CallResultWrapper>(std::move(result));
    _checkBoardGame->Mulligan(hero, card, wrapper);
    if (wrapper->IsSuccess)
        _remote->Mulligan(hero, card, NewRemoteCallResult());
}

void CardsNetworkGameNoWait::Surrender(std::shared_ptr<IServerCallResult> result)
{
    // The server is told whatever the check board answers, so giving up also works before the
    // start message has created a board. With a board in play, the mirror sees the end without
    // waiting for the server.
    _checkBoardGame->Surrender(std::move(result));
    _remote->Surrender(nullptr);
}

void CardsNetworkGameNoWait::SendUserMessage(const std::string& message, std::shared_ptr<IServerCallResult>)
{
    _remote->SendUserMessage(message, nullptr);
}

ServerState CardsNetworkGameNoWait::GetState()
{
    return _remote->GetState();
}

std::string CardsNetworkGameNoWait::GetBattleId()
{
    return _remote->GetBattleId();
}

void CardsNetworkGameNoWait::Dispose()
{
    // The destructor calls this again after an explicit Dispose, so a second call must do nothing.
    if (_disposed)
        return;
    _disposed = true;
    _checkBoardGame->Dispose();
    _remote->Dispose();
}

void CardsNetworkGameNoWait::Reconnect()
{
    // Only the connection is renewed; the check board and the mirror stay as they are until a new
    // start message reaches the listener.
    _remote->Reconnect();
}

} // namespace qel
