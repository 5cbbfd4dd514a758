#pragma once

// An offline battle as the client runs it, without a window: a BotGame (the bot on Player2),
// a plain mirror of the local seat, and a second AIBotRandom that drives the local seat through
// the authority's IBattleServerInterface. Frame() is one frame of the battle loop: the mirror's
// pending moves applied, the authority's Update (timers and the bot's step), the local bot's
// step; a BoardInconsistencyException is answered as the battle loop answers it, by dropping
// the mirror's data and asking the authority to send the battle again.

#include "battle/offline/BotGame.h"
#include "bots/AIBotRandom.h"
#include "bots/TestCardWorld.h"
#include "foundation/core/GameException.h"
#include "foundation/async/IServerCallResult.h"
#include "net/holder/Player.h"
#include "rules/actions/ActionsQueue.h"
#include "rules/board/Board.h"
#include "rules/board/BoardComparison.h"
#include "rules/board/Hero.h"
#include "rules/board/Turn.h"
#include "rules/cards/CardDescription.h"
#include "rules/cards/DeckCardList.h"
#include "rules/protocol/GameClientBase.h"
#include "rules/simulation/LocalBattle.h"

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qel::test {

// A plain mirror that counts its rebuilds; `corrupt` (when set) may change the id of a
// confirmed play before it is queued, to put the mirror out of step.
class CountingMirror final : public GameClientBase {
public:
    CountingMirror(GameEnvironment env, PlayerData& me, PlayerData& enemy)
        : GameClientBase("TestMirror", std::move(env), me, enemy)
    {
    }
    void PlayCard(const std::string& cardId, const std::string& targetId) override
    {
        if (corrupt && corrupt())
            GameClientBase::PlayCard("_bogus_card", targetId);
        else
            GameClientBase::PlayCard(cardId, targetId);
    }
    void GameEnd(const std::string& winnerId, const std::string& reason) override
    {
        endWinner = winnerId;
        endReason = reason;
        GameClientBase::GameEnd(winnerId, reason);
    }

    int rebuilds = 0;
    std::function<bool()> corrupt;
    std::optional<std::string> endWinner;
    std::string endReason;

protected:
    void HandleNeedNewBoard() override { ++rebuilds; }
};

// Keeps what a call's result received.
struct ResultProbe final : IServerCallResult {
    void OnServerCall(const std::any& resultData) override
    {
        ++calls;
        const auto* error = std::any_cast<GameError>(&resultData);
        code = error && *error ? error->Code() : std::string();
    }
    int calls = 0;
    std::string code;  // empty: success
};

class OfflineBattle {
public:
    explicit OfflineBattle(const TestCardWorld& world) : _world(world)
    {
        me.SetId("me");
        enemy.SetId("ai");
        auto mirror = std::make_unique<CountingMirror>(host.Env(), me, enemy);
        this->mirror = mirror.get();
        game = std::make_shared<BotGame>(host.Env(), std::make_unique<AIBotRandom>(std::nullopt, false));
        game->Init(std::move(mirror));
        game->SetOnMirrorStarted([this](Board& board) { localBot.BotStartGame(&board, CardSide::Player1); });
    }
    ~OfflineBattle()
    {
        localBot.BotStartGame(nullptr, CardSide::Player1);
        game->Dispose();
        if (Player::BattleServer().get() == game.get())
            Player::SetBattleServer(nullptr);
    }
    OfflineBattle(const OfflineBattle&) = delete;
    OfflineBattle& operator=(const OfflineBattle&) = delete;

    std::vector<const CardDescription*> Cards(int offset = 0) const
    {
        std::vector<const CardDescription*> cards;
        const auto& all = _world.Cards();
        for (std::size_t i = 0; i < all.size() && cards.size() < 10; ++i)
            cards.push_back(all[(i + static_cast<std::size_t>(offset)) % all.size()].get());
        return cards;
    }

    // Starts the game; with `localBot` the second bot plays the local seat (its own ready is the
    // third one, which the authority ignores).
    void Start(int seed, int firstPlayer, bool isTutorial = false, bool withLocalBot = true)
    {
        game->SetSeed(seed);
        game->SetFirstPlayer(firstPlayer);
        game->Start(Cards(), isTutorial);
        if (withLocalBot)
            localBot.BotInit(*game, DeckCardList(Cards()));
    }

    // One frame of the battle loop.
    void Frame()
    {
        try {
            mirror->ProcessAllPendingActionsImmediately();
        } catch (const BoardInconsistencyException&) {
            ++resyncs;
            localBot.BotStartGame(nullptr, CardSide::Player1);
            mirror->DropData();
            game->Reconnect();
            return;
        }
        if (auto differences = game->DoDebugChecks(true, &debugDifferences)) {
            ++debugChecks;
            debugDifferenceCount += *differences;
        }
        game->Update();
        localBot.BotUpdate();
    }

    bool Over() const
    {
        const Board* check = game->CheckBoard();
        const Board* shown = mirror->GetClientBoard();
        return check && check->IsCompleted() && shown && shown->IsCompleted() && !mirror->HasPendingActions() &&
               shown->BattleQueue.IsEmpty();
    }

    // Plays to the end (bounded); true when both boards completed.
    bool PlayToEnd(int maxFrames = 20000)
    {
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (Over())
                return true;
            Frame();
        }
        return Over();
    }

    // The strict comparison of the mirror's board with the check board.
    int Compare(std::vector<std::string>* differences = nullptr) const
    {
        return BoardComparison::Compare(*mirror->GetClientBoard(), *game->CheckBoard(),
                                        {BoardComparison::Depth::Strict, mirror->rebuilds > 1}, differences);
    }

    // Applies every pending move and drains the mirror's queue (bounded).
    void Settle()
    {
        for (int i = 0; i < 1000; ++i) {
            Board* shown = mirror->GetClientBoard();
            if (!mirror->HasPendingActions() && (!shown || shown->BattleQueue.IsEmpty()))
                return;
            mirror->ProcessAllPendingActionsImmediately();
        }
    }

    // Finishes both mulligans (the local seat, then the bot's) without the bots.
    void FinishMulligans()
    {
        Board& check = *game->CheckBoard();
        game->Mulligan(*check.Player1Hero(), nullptr, nullptr);
        game->Mulligan(*check.Player2Hero(), nullptr, nullptr);
        Settle();
    }

    BattleHost host;
    PlayerData me;
    PlayerData enemy;
    CountingMirror* mirror = nullptr;  // owned by the game
    std::shared_ptr<BotGame> game;
    AIBotRandom localBot{std::nullopt, false};
    int resyncs = 0;
    int debugChecks = 0;
    int debugDifferenceCount = 0;
    std::vector<std::string> debugDifferences;

private:
    const TestCardWorld& _world;
};

}  // namespace qel::test
