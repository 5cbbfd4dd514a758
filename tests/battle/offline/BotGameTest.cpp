#include "battle/offline/OfflineBattleHarness.h"

#include "foundation/core/GameErrors.h"
#include "rules/cards/Card.h"
#include "rules/cards/HandCardList.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <random>

namespace qel::test {
namespace {

class BotGameTest : public ::testing::Test {
protected:
    TestCardWorld world;
};

// The descriptions of a hero's hand, then its deck, top first.
std::vector<const CardDescription*> DealtOrder(const Hero& hero)
{
    std::vector<const CardDescription*> order = hero.AttachedHand().CardDescriptions();
    for (const CardDescription* description : hero.Deck().CardDescriptions())
        order.push_back(description);
    return order;
}

TEST_F(BotGameTest, TheGameStartsOnceWithTheFirstTwoReadies)
{
    OfflineBattle battle(world);
    battle.Start(7, 0);  // the local bot's ready is the third one
    ASSERT_NE(battle.game->CheckBoard(), nullptr);
    EXPECT_EQ(battle.game->MirrorStarts(), 1);
    EXPECT_EQ(Player::BattleServer().get(), battle.game.get());
    const Board* check = battle.game->CheckBoard();
    battle.game->ClientReady(DeckCardList(battle.Cards(3)), nullptr);
    EXPECT_EQ(battle.game->CheckBoard(), check);
    EXPECT_EQ(battle.game->MirrorStarts(), 1);
    EXPECT_EQ(battle.game->MyDeck()->CardDescriptions(), battle.Cards());
    EXPECT_EQ(battle.mirror->rebuilds, 1);
    // Both boards deal alike: the same ids for the same cards.
    EXPECT_EQ(battle.Compare(), 0);
    EXPECT_EQ(battle.game->GetBattleId().rfind("ai", 0), 0u);
}

TEST_F(BotGameTest, RefusedMovesAreAnsweredAndNeverForwarded)
{
    OfflineBattle battle(world);
    battle.Start(11, 0, false, false);
    battle.FinishMulligans();
    Board& check = *battle.game->CheckBoard();
    ASSERT_EQ(check.GetTurn().Status(), Turn::TurnStatus::InProgress);
    const int turn = check.GetTurn().TurnNumber();
    const int logLength = battle.game->MoveLog().LogLength();

    struct Case {
        const char* what;
        std::function<void(std::shared_ptr<ResultProbe>)> move;
        std::string code;
    };
    const Card& enemyCard = *check.Player2Hero()->AttachedHand().Cards().front();
    const Case cases[] = {
        {"a stale end of turn", [&](auto r) { battle.game->EndTurn(turn - 1, r); }, std::string(WrongTurnError::ID)},
        {"a later end of turn", [&](auto r) { battle.game->EndTurn(turn + 1, r); }, std::string(WrongTurnError::ID)},
        {"a mulligan after the phase", [&](auto r) { battle.game->Mulligan(*check.Player1Hero(), nullptr, r); },
         std::string()},
        {"the opponent's card out of its turn",
         [&](auto r) { battle.game->PlayCard(enemyCard, nullptr, r); }, std::string()},
    };
    for (const Case& c : cases) {
        auto probe = std::make_shared<ResultProbe>();
        c.move(probe);
        EXPECT_EQ(probe->calls, 1) << c.what;
        EXPECT_FALSE(probe->code.empty()) << c.what;
        if (!c.code.empty()) {
            EXPECT_EQ(probe->code, c.code) << c.what;
        }
        EXPECT_FALSE(battle.mirror->HasPendingActions()) << c.what;
        EXPECT_EQ(battle.game->MoveLog().LogLength(), logLength) << c.what;
    }

    // The right end of turn is accepted, logged and forwarded.
    auto accepted = std::make_shared<ResultProbe>();
    battle.game->EndTurn(turn, accepted);
    EXPECT_EQ(accepted->calls, 1);
    EXPECT_EQ(accepted->code, "");
    EXPECT_TRUE(battle.mirror->HasPendingActions());
    EXPECT_EQ(battle.game->MoveLog().LogLength(), logLength + 1);
    battle.Settle();
    EXPECT_EQ(battle.Compare(), 0);
}

TEST_F(BotGameTest, SurrenderGivesTheBotTheWinAndEndsEveryMove)
{
    OfflineBattle battle(world);
    battle.Start(5, 1, false, false);
    battle.FinishMulligans();
    auto surrender = std::make_shared<ResultProbe>();
    battle.game->Surrender(surrender);
    EXPECT_EQ(surrender->code, "");
    Board& check = *battle.game->CheckBoard();
    EXPECT_TRUE(check.IsCompleted());
    EXPECT_EQ(check.Winner(), check.Player2Hero());
    EXPECT_EQ(battle.mirror->endWinner, std::optional<std::string>("ai"));
    EXPECT_EQ(battle.mirror->endReason, "Surrender");
    battle.Settle();
    Board& shown = *battle.mirror->GetClientBoard();
    EXPECT_TRUE(shown.IsCompleted());
    EXPECT_EQ(shown.Winner(), shown.Player2Hero());

    // Every later move gets the silent refusal and nothing reaches the mirror.
    const int logLength = battle.game->MoveLog().LogLength();
    for (int i = 0; i < 3; ++i) {
        auto probe = std::make_shared<ResultProbe>();
        if (i == 0)
            battle.game->EndTurn(check.GetTurn().TurnNumber(), probe);
        else if (i == 1)
            battle.game->Surrender(probe);
        else
            battle.game->PlayCard(*check.Player1Hero()->AttachedHand().Cards().front(), nullptr, probe);
        EXPECT_EQ(probe->code, GameError::DEFAULT_ERROR.Code());
    }
    EXPECT_EQ(battle.game->MoveLog().LogLength(), logLength);
    EXPECT_FALSE(battle.mirror->HasPendingActions());
}

// In the mulligan no hero's turn is in progress: an end of turn then is a wrong turn, like any
// stale one, and reaches neither board.
TEST_F(BotGameTest, AnEndOfTurnInTheMulliganIsTheWrongTurn)
{
    OfflineBattle battle(world);
    battle.Start(13, 0, false, false);
    battle.Settle();
    ASSERT_EQ(battle.game->CheckBoard()->GetTurn().Status(), Turn::TurnStatus::Mulligan);
    for (const int turn : {0, 1}) {
        auto probe = std::make_shared<ResultProbe>();
        battle.game->EndTurn(turn, probe);
        EXPECT_EQ(probe->code, WrongTurnError::ID) << turn;
    }
    EXPECT_EQ(battle.game->MoveLog().LogLength(), 0);
    EXPECT_FALSE(battle.mirror->HasPendingActions());
}

// An emote of an offline battle goes nowhere, but its caller still hears the call succeed, as
// from the battle server: nothing is logged or forwarded.
TEST_F(BotGameTest, AUserMessageGoesNowhereAndIsAnsweredOnce)
{
    OfflineBattle battle(world);
    battle.Start(17, 0, false, false);
    battle.Settle();
    auto probe = std::make_shared<ResultProbe>();
    battle.game->SendUserMessage(R"({"emote":"hello"})", probe);
    battle.game->SendUserMessage("not even json", nullptr);
    EXPECT_EQ(probe->calls, 1);
    EXPECT_EQ(probe->code, "");
    EXPECT_EQ(battle.game->MoveLog().LogLength(), 0);
    EXPECT_FALSE(battle.mirror->HasPendingActions());
}

// A surrender is not a move of the log: a mirror rebuilt after it (a resync, also one that came
// while the mirror had no board to end) still ends with the bot as winner by "Surrender".
TEST_F(BotGameTest, AMirrorRebuiltAfterASurrenderEndsAgain)
{
    for (const bool droppedBeforeTheSurrender : {false, true}) {
        OfflineBattle battle(world);
        battle.Start(5, 0, false, false);
        battle.FinishMulligans();
        if (droppedBeforeTheSurrender)
            battle.mirror->DropData();
        battle.game->Surrender(nullptr);
        battle.Settle();
        battle.mirror->DropData();
        battle.game->Reconnect();
        battle.Settle();
        const Board* shown = battle.mirror->GetClientBoard();
        ASSERT_NE(shown, nullptr) << droppedBeforeTheSurrender;
        EXPECT_TRUE(shown->IsCompleted()) << droppedBeforeTheSurrender;
        EXPECT_EQ(shown->Winner(), shown->Player2Hero()) << droppedBeforeTheSurrender;
        EXPECT_EQ(shown->CompleteReason(), GameCompleteReason::Surrender) << droppedBeforeTheSurrender;
        EXPECT_EQ(battle.mirror->endWinner, std::optional<std::string>("ai")) << droppedBeforeTheSurrender;
    }
}

// A tutorial battle deals the decks in their given order and no timer ends the mulligan or a
// turn; a training battle shuffles and its timers run.
TEST_F(BotGameTest, ATutorialNeitherShufflesNorTimes)
{
    struct Case {
        bool tutorial;
        bool dealtInOrder;
        bool timersRun;
    };
    for (const Case c : {Case{true, true, false}, Case{false, false, true}}) {
        OfflineBattle battle(world);
        battle.Start(3, 0, c.tutorial, false);
        Board& check = *battle.game->CheckBoard();
        battle.Settle();
        Board& shown = *battle.mirror->GetClientBoard();
        EXPECT_EQ(DealtOrder(*check.Player1Hero()) == battle.Cards(), c.dealtInOrder) << c.tutorial;
        EXPECT_EQ(DealtOrder(*shown.Player1Hero()), DealtOrder(*check.Player1Hero()));

        // Ten minutes pass, frame after frame.
        for (int i = 0; i < 600; ++i) {
            battle.host.clock.AdvanceSeconds(1);
            battle.host.RunTimers();
            battle.game->GameWithCheckBoard::Update();
            battle.Settle();
        }
        const bool stillInMulligan = check.GetTurn().Status() == Turn::TurnStatus::Mulligan;
        EXPECT_EQ(!stillInMulligan, c.timersRun) << c.tutorial;
        if (c.timersRun) {
            EXPECT_GT(check.GetTurn().TurnNumber(), 1);
        }
        EXPECT_EQ(battle.Compare(), 0) << c.tutorial;
    }
}

TEST_F(BotGameTest, TrainingSetUpDrawsTheFirstPlayerEvenlyAndSeedsInRange)
{
    std::mt19937 random(1234);
    const std::vector<std::string> avatars = {"avatar_a", "avatar_b", "avatar_c"};
    int localFirst = 0;
    for (int i = 0; i < 2000; ++i) {
        const BotGame::TrainingSetup setup = BotGame::DrawTrainingSetup(random, avatars);
        localFirst += setup.firstPlayer == 0 ? 1 : 0;
        EXPECT_GE(setup.seed, 0);
        EXPECT_LE(setup.seed, BotGame::MAX_SEED);
        EXPECT_EQ(setup.opponentName, "AI");
        EXPECT_NE(std::find(avatars.begin(), avatars.end(), setup.opponentAvatar), avatars.end());
    }
    EXPECT_GT(localFirst, 900);
    EXPECT_LT(localFirst, 1100);
    EXPECT_EQ(BotGame::DrawTrainingSetup(random, {}).opponentAvatar, "");
}

TEST_F(BotGameTest, StartBotGameInstallsATrainingGameAgainstTheAI)
{
    BattleHost host;
    PlayerData me;
    PlayerData enemy;
    std::optional<BotGame::TrainingSetup> seen;
    const std::vector<std::string> avatars = {"avatar_x"};
    std::vector<const CardDescription*> cards;
    for (const auto& card : world.Cards())
        cards.push_back(card.get());
    auto game = BotGame::StartBotGame(cards, std::nullopt, host.Env(), avatars,
                                      [&](const std::vector<const CardDescription*>&, const BotGame::TrainingSetup& s) {
                                          seen = s;
                                          return std::make_unique<CountingMirror>(host.Env(), me, enemy);
                                      });
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->opponentAvatar, "avatar_x");
    EXPECT_EQ(Player::BattleServer().get(), game.get());
    ASSERT_NE(game->CheckBoard(), nullptr);
    EXPECT_EQ(game->FirstPlayer(), seen->firstPlayer);
    EXPECT_EQ(game->Me()->Seed(), seen->seed);
    EXPECT_EQ(game->MyDeck()->CardDescriptions(), cards);
    EXPECT_EQ(game->BotDeck()->Count(), DeckCardList::MaxCards);
    EXPECT_EQ(game->GetBattleId().rfind("ai", 0), 0u);
    game->Dispose();
    Player::SetBattleServer(nullptr);
}

// The loop answers an inconsistency with a resync: the offline authority sends the dropped
// mirror the battle again, the mirror rebuilds once from the log and the battle goes on to its
// end, the mirror's board equal to the check board's.
TEST_F(BotGameTest, AMirrorOutOfStepIsRebuiltOnceAndTheBattleEnds)
{
    OfflineBattle battle(world);
    int plays = 0;
    battle.mirror->corrupt = [&plays] { return ++plays == 3; };
    battle.Start(21, 0);
    ASSERT_TRUE(battle.PlayToEnd());
    ASSERT_GE(plays, 3);
    EXPECT_EQ(battle.resyncs, 1);
    EXPECT_EQ(battle.mirror->rebuilds, 2);  // the first start, then the one rebuild
    EXPECT_EQ(battle.game->MirrorStarts(), 2);
    std::vector<std::string> differences;
    EXPECT_EQ(battle.Compare(&differences), 0) << (differences.empty() ? "" : differences.front());
    EXPECT_EQ(battle.debugDifferenceCount, 0) << (battle.debugDifferences.empty() ? "" : battle.debugDifferences.front());
}

// Between the mirror's drop and the authority's new start the bot plays on no board; the
// restart (with an unchanged log, but no board left) rebuilds once and the battle ends.
TEST_F(BotGameTest, TheBotWaitsWhileTheMirrorHasNoBoard)
{
    OfflineBattle battle(world);
    battle.Start(9, 1);
    for (int i = 0; i < 40; ++i)
        battle.Frame();
    const int logLength = battle.game->MoveLog().LogLength();
    battle.localBot.BotStartGame(nullptr, CardSide::Player1);
    battle.mirror->DropData();
    for (int i = 0; i < 5; ++i)
        battle.game->Update();
    EXPECT_EQ(battle.game->MoveLog().LogLength(), logLength);
    battle.game->Reconnect();
    EXPECT_EQ(battle.mirror->rebuilds, 2);
    ASSERT_TRUE(battle.PlayToEnd());
    EXPECT_EQ(battle.mirror->rebuilds, 2);
    EXPECT_EQ(battle.Compare(), 0);
}

// The check board is the authority of the turn lengths, as the battle server is online: the
// mirror takes the length the check board gives each new turn, and on a resend the running one.
TEST_F(BotGameTest, TheMirrorTakesEachTurnsLengthFromTheCheckBoard)
{
    OfflineBattle battle(world);
    battle.Start(11, 0, false, false);
    battle.FinishMulligans();
    Board& check = *battle.game->CheckBoard();
    ASSERT_TRUE(check.GetTurn().IsCurrentTurnFor(check.Player1Hero()));
    // The bot's next turn is shorter on the check board only (as if its clock had judged
    // an earlier idle turn differently).
    check.Player2Hero()->turnTimeIndex = 2;
    battle.game->EndTurn(check.GetTurn().TurnNumber(), nullptr);
    battle.Settle();
    const Turn& shown = battle.mirror->GetClientBoard()->GetTurn();
    ASSERT_EQ(shown.TurnNumber(), check.GetTurn().TurnNumber());
    EXPECT_EQ(shown.CurrentHeroTurnTime(), Turn::TURN_TIME_STEPS[2]);
    EXPECT_NEAR(shown.GetRemainingTime(), check.GetTurn().GetRemainingTime(), 0.01f);

    battle.mirror->DropData();
    battle.game->Reconnect();
    battle.Settle();
    EXPECT_EQ(battle.mirror->GetClientBoard()->GetTurn().CurrentHeroTurnTime(), Turn::TURN_TIME_STEPS[2]);
}

// The check board decides when a turn runs out: when both boards' timers fall due together,
// the mirror stays in the turn until the authority's end reaches it, so nothing the authority
// still accepts in that turn can land in the next one on the mirror.
TEST_F(BotGameTest, TheMirrorLeavesATimedOutTurnOnlyWithTheCheckBoard)
{
    OfflineBattle battle(world);
    battle.Start(11, 0, false, false);
    battle.FinishMulligans();
    Board& check = *battle.game->CheckBoard();
    ASSERT_TRUE(check.GetTurn().IsCurrentTurnFor(check.Player1Hero()));
    const int turn = check.GetTurn().TurnNumber();
    const Turn& shown = battle.mirror->GetClientBoard()->GetTurn();
    ASSERT_EQ(shown.TurnNumber(), turn);

    battle.host.clock.AdvanceSeconds(static_cast<int>(std::ceil(check.GetTurn().GetRemainingTime())) + 1);
    battle.host.RunTimers();
    battle.Settle(); // the battle loop's step comes first in the frame
    EXPECT_EQ(shown.TurnNumber(), turn) << "the mirror ended a turn the check board still holds";

    battle.Frame(); // the authority's step carries out its own timer
    battle.Settle();
    EXPECT_EQ(check.GetTurn().TurnNumber(), turn + 1);
    EXPECT_EQ(shown.TurnNumber(), turn + 1);
    EXPECT_EQ(battle.Compare(), 0);
}

}  // namespace
}  // namespace qel::test
