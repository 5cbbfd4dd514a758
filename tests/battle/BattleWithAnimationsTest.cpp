#include "battle/support/BattleViewFixture.h"

#include "bots/AIBotRandom.h"
#include "rules/board/BoardComparison.h"
#include "rules/cards/DeckCardList.h"
#include "rules/protocol/IBattleServerInterface.h"

#include <gtest/gtest.h>

namespace qel::test {
namespace {

// Whole seeded battles of random moves on both seats (the rules' random driver plays each side
// in turn), seat 0's mirror shown by a headless board view with the runner: every move's
// animations run on the engine's clock, the battle ends by the rules with nothing left playing,
// and the shown board ends exactly as the same battle's board without a view.
class BattleWithAnimationsTest : public BattleViewFixture {};

// A bot's line to the in-process authority for its seat.
class SeatLine final : public IBattleServerInterface {
public:
    SeatLine(LocalAuthority& authority, int seat) : _authority(authority), _seat(seat) {}
    void ClientReady(const DeckCardList&, std::shared_ptr<IServerCallResult>) override {}
    void PlayCard(const Card& card, const GameEntity* target, std::shared_ptr<IServerCallResult>) override
    {
        _authority.PlayCard(card.NetworkId(), target ? target->NetworkId() : std::string());
    }
    void EndTurn(int turnNumber, std::shared_ptr<IServerCallResult>) override { _authority.EndTurn(_seat, turnNumber); }
    void Mulligan(const Hero&, const Card* card, std::shared_ptr<IServerCallResult>) override
    {
        _authority.Mulligan(_seat, card ? card->NetworkId() : std::string());
    }
    void Surrender(std::shared_ptr<IServerCallResult>) override {}
    void SendUserMessage(const std::string&, std::shared_ptr<IServerCallResult>) override {}
    ServerState GetState() override { return ServerState::Connected; }
    std::string GetBattleId() override { return "local"; }
    void Dispose() override {}
    void Reconnect() override {}

private:
    LocalAuthority& _authority;
    int _seat;
};

TEST_F(BattleWithAnimationsTest, TwoRandomBotsPlayAShownBattleToTheEndAsTheyWouldWithoutAnimations)
{
    for (const int seed : {3, 8}) {
        StartBattle(seed, seed % 2);
        // The opponent's bot plays from a mirror of its own seat; the same battle without a view
        // is a second mirror of seat 0.
        LocalMirror opponent(host, "Opponent", authority->PlayerId(1), authority->PlayerId(0));
        authority->StartMirror(opponent.Client(), 1);
        authority->Attach(opponent.Client());
        LocalMirror plain(host, "Plain", authority->PlayerId(0), authority->PlayerId(1));
        authority->StartMirror(plain.Client(), 0);
        authority->Attach(plain.Client());
        SeatLine line0(*authority, 0);
        SeatLine line1(*authority, 1);
        AIBotRandom bot0(std::nullopt, false);
        AIBotRandom bot1(std::nullopt, false);
        DeckCardList deck;
        bot0.BotInit(line0, deck);
        bot1.BotInit(line1, deck);
        bot0.BotStartGame(&board(), CardSide::Player1);
        bot1.BotStartGame(opponent.GetBoard(), CardSide::Player1);

        int frames = 0;
        int idleFrames = 0;
        std::size_t mostPlaying = 0;
        const std::size_t logBefore = authority->Log().Entries().size();
        std::size_t logSeen = logBefore;
        while (frames < 200000 && !(authority->GetBoard().IsCompleted() && view->Idle() && runner().Count() == 0)) {
            engine->Step(1.0f / 60);
            ++frames;
            mostPlaying = std::max(mostPlaying, runner().Count());
            opponent.Settle();
            plain.Settle();
            bot0.BotUpdate();
            bot1.BotUpdate();
            // A seat that has nothing it will do lets its turn time run out, as the server would.
            idleFrames = authority->Log().Entries().size() == logSeen && view->Idle() ? idleFrames + 1 : 0;
            logSeen = authority->Log().Entries().size();
            if (idleFrames > 600 && !authority->GetBoard().IsCompleted()) {
                authority->RunOutTimer();
                idleFrames = 0;
            }
        }
        opponent.Settle();
        plain.Settle();
        ASSERT_TRUE(authority->GetBoard().IsCompleted()) << "seed " << seed << " after " << frames << " frames";
        EXPECT_TRUE(board().IsCompleted()) << "seed " << seed;
        EXPECT_EQ(runner().Count(), 0u) << "seed " << seed;
        EXPECT_GT(mostPlaying, 0u) << "seed " << seed;
        EXPECT_GT(authority->Log().Entries().size(), logBefore + 10) << "seed " << seed << ": the bots hardly played";
        std::vector<std::string> differences;
        EXPECT_EQ(BoardComparison::Compare(board(), *plain.GetBoard(), {}, &differences), 0)
            << "seed " << seed << ": " << (differences.empty() ? "" : differences.front());
        bot0.BotStartGame(nullptr, CardSide::Player1);
        bot1.BotStartGame(nullptr, CardSide::Player1);
        view->Dispose();
        view->Owner().Destroy();
        engine->Step(1.0f / 60);
    }
}

TEST_F(BattleWithAnimationsTest, AShownBattleEndsByTheRulesAsTheSameBattleWithoutAnimations)
{
    for (const int seed : {5, 21}) {
        StartBattle(seed, seed % 2);
        // The same battle without a view: a mirror of the same seat fed the same moves.
        LocalMirror plain(host, "Plain", authority->PlayerId(0), authority->PlayerId(1));
        authority->StartMirror(plain.Client(), 0);
        authority->Attach(plain.Client());
        RandomMoveDriver driver(*authority, static_cast<std::uint32_t>(seed));
        int frames = 0;
        int moves = 0;
        std::size_t mostPlaying = 0;
        auto settle = [&] {
            for (int i = 0; i < 20000 && (!view->Idle() || runner().Count() > 0); ++i) {
                engine->Step(1.0f / 60);
                mostPlaying = std::max(mostPlaying, runner().Count());
                ++frames;
            }
        };
        while (moves < 2000 && driver.Step()) {
            ++moves;
            settle();
            plain.Settle();
            ASSERT_TRUE(view->Idle()) << "seed " << seed << ": the shown board did not settle after move " << moves;
        }
        settle();
        ASSERT_TRUE(authority->GetBoard().IsCompleted()) << "seed " << seed;
        EXPECT_TRUE(board().IsCompleted()) << "seed " << seed;
        EXPECT_EQ(runner().Count(), 0u) << "seed " << seed;
        EXPECT_GT(mostPlaying, 0u) << "seed " << seed << ": nothing was animated";
        EXPECT_GT(frames, moves) << "seed " << seed;

        std::vector<std::string> differences;
        EXPECT_EQ(BoardComparison::Compare(board(), *plain.GetBoard(), {}, &differences), 0)
            << "seed " << seed << ": " << (differences.empty() ? "" : differences.front());
        differences.clear();
        EXPECT_EQ(BoardComparison::Compare(board(), authority->GetBoard(), {}, &differences), 0)
            << "seed " << seed << ": " << (differences.empty() ? "" : differences.front());

        view->Dispose();
        view->Owner().Destroy();
        engine->Step(1.0f / 60);
    }
}

} // namespace
} // namespace qel::test
