#include "bots/AIBotRandom.h"

#include "bots/BotTestBoard.h"
#include "rules/abilities/kinds/Attack.h"
#include "rules/cards/HandCardList.h"

#include <gtest/gtest.h>

#include <set>

namespace qel {
namespace {

using test::BotTestBoard;
using test::RecordingBattleServer;

class AIBotRandomTest : public ::testing::Test {
protected:
    void Attach(AIBotRandom& bot)
    {
        bot.BotInit(server, p1().Deck());
        server.calls.clear();
        bot.BotStartGame(game.board.get(), CardSide::Player1);
    }
    Hero& p1() { return *game.p1; }
    // One decision and the request it sends.
    std::string Decide(AIBotRandom& bot)
    {
        server.calls.clear();
        bot.TryDoMove();
        bot.ProcessQueue();
        return server.calls.empty() ? std::string() : server.calls.back();
    }

    // The card id of a "card <id> [<target>]" request.
    static std::string PlayedCard(const std::string& request)
    {
        const auto first = request.find(' ');
        const auto second = request.find(' ', first + 1);
        return request.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    }

    BotTestBoard game;
    RecordingBattleServer server;
};

TEST_F(AIBotRandomTest, ManaThresholdsDecideWhetherAndWhatIsWeighed)
{
    Card& strong = game.PutInHand(game.FaceSpell("strong", 1, 5), p1()); // 1 + 2 x 5 = 11
    AIBotRandom bot(std::nullopt, false);
    Attach(bot);
    struct Case { int mana; bool plays; };
    // 4 or less: nothing is weighed; 5: only moves above 10; 6 and more: no filter.
    for (const Case c : {Case{4, false}, Case{5, true}, Case{6, true}}) {
        game.SetMana(p1(), c.mana);
        const std::string sent = Decide(bot);
        EXPECT_EQ(sent.rfind("card " + strong.NetworkId(), 0) == 0, c.plays) << c.mana << ": " << sent;
    }
}

TEST_F(AIBotRandomTest, AtFiveManaOnlyMovesAboveTheThresholdArePlayed)
{
    game.PutInHand(game.FaceSpell("weak", 1, 4), p1()); // 1 + 2 x 4 = 9
    AIBotRandom bot(std::nullopt, false);
    Attach(bot);
    game.SetMana(p1(), 5);
    EXPECT_EQ(Decide(bot), "end 1");
    game.SetMana(p1(), 6);
    EXPECT_NE(Decide(bot).rfind("card ", 0), std::string::npos);
}

TEST_F(AIBotRandomTest, AMoveThatDestroysTheEnemyCastleAlwaysWins)
{
    game.PutInHand(game.FaceSpell("poke", 1, 2), p1());
    Card& finisher = game.PutInHand(game.FaceSpell("finisher", 1, 3), p1());
    game.p2->Health = 3;
    AIBotRandom bot(std::nullopt, false);
    Attach(bot);
    game.SetMana(p1(), 10);
    bot.TryDoMove();
    double best = 0;
    for (const auto& move : bot.PossibleMoves())
        if (move.source == &finisher)
            best = std::max(best, move.weight);
    EXPECT_GE(best, 1000000000.0);
    bot.ProcessQueue();
    ASSERT_FALSE(server.calls.empty());
    EXPECT_EQ(server.calls.back().rfind("card " + finisher.NetworkId(), 0), 0u);
}

TEST_F(AIBotRandomTest, MaxWeightAlwaysTakesTheHeaviestWeightedRandomTakesBoth)
{
    Card& light = game.PutInHand(game.FaceSpell("light", 1, 5), p1()); // 11
    Card& heavy = game.PutInHand(game.FaceSpell("heavy", 1, 10), p1()); // 21
    AIBotConfig random;
    random.moveChoosingMethod = AIBotConfig::MoveChoosingMethod::RandomByWeight;
    AIBotRandom maxBot(std::nullopt, false);
    AIBotRandom randomBot(random, false);
    Attach(maxBot);
    Attach(randomBot);
    game.SetMana(p1(), 10);
    std::set<std::string> maxPlays, randomPlays;
    for (int i = 0; i < 200; ++i) {
        maxPlays.insert(PlayedCard(Decide(maxBot)));
        randomPlays.insert(PlayedCard(Decide(randomBot)));
    }
    EXPECT_EQ(maxPlays, (std::set<std::string>{heavy.NetworkId()}));
    EXPECT_EQ(randomPlays, (std::set<std::string>{heavy.NetworkId(), light.NetworkId()}));
}

TEST_F(AIBotRandomTest, NoIterationsMeansEveryDecisionEndsTheTurn)
{
    game.PutInHand(game.FaceSpell("strong", 1, 5), p1());
    AIBotConfig none;
    none.moveIterationsNum = 0;
    AIBotRandom bot(none, false);
    Attach(bot);
    game.SetMana(p1(), 10);
    EXPECT_EQ(Decide(bot), "end 1");
}

// A decision keeps the affected lists it worked out (a global spell's list is the same for every
// quarter); the next decision works them out again on the state it finds.
TEST_F(AIBotRandomTest, EachDecisionWeighsTheBoardAsItIsThen)
{
    auto sweep = game.FaceSpell("sweep", 1, 1);
    sweep->applyOnCast.front().TargetFilter.Types = {TargetType::Hero, TargetType::Minion};
    Card& spell = game.PutInHand(sweep, p1());
    AIBotRandom bot(std::nullopt, false);
    Attach(bot);
    game.SetMana(p1(), 10);
    auto bestWeight = [&] {
        bot.TryDoMove();
        double best = 0;
        for (const auto& move : bot.PossibleMoves())
            if (move.source == &spell)
                best = std::max(best, move.weight);
        return best;
    };
    const double alone = bestWeight();
    game.PutOnTable(game.Creature("victim", 1, 1, 5), *game.p2, CardPosition::TableLeft);
    const double withMinion = bestWeight();
    EXPECT_GT(alone, 0);
    EXPECT_GT(withMinion, alone);
    // The weighing helpers called outside a decision keep nothing between calls.
    const int before = bot.GetAbilitiesWeight(spell, nullptr, 0);
    game.PutOnTable(game.Creature("second", 1, 3, 1), *game.p2, CardPosition::TableRight); // dies to it
    EXPECT_GT(bot.GetAbilitiesWeight(spell, nullptr, 0), before);
}

// Copies of one card share their slots but not their state: a blow needs the copy's own attack,
// so a copy weakened to none must not hand its (empty) list to the copy behind it in the hand.
TEST_F(AIBotRandomTest, EachCopyOfACardIsWeighedOnItsOwnState)
{
    auto strike = game.FaceSpell("strike", 1, 1);
    auto blow = std::make_shared<Attack>();
    blow->uniqueKind = "Attack";
    CardAbility slot = test::Slot(blow, AreaOfEffect::Global);
    slot.TargetFilter.Types = {TargetType::Tower};
    slot.TargetFilter.Sides = {TargetSide::Opposing};
    strike->applyOnAttackTarget.push_back(slot);
    strike->attack = 2;
    AIBotRandom bot(std::nullopt, false);
    Attach(bot);
    game.SetMana(p1(), 10);
    auto bestWeight = [&](const Card& source) {
        bot.TryDoMove();
        double best = 0;
        for (const auto& move : bot.PossibleMoves())
            if (move.source == &source)
                best = std::max(best, move.weight);
        return best;
    };
    Card& strong = game.PutInHand(strike, p1());
    const double alone = bestWeight(strong);
    // The weakened copy goes first in the hand: it is weighed first.
    HandCardList& hand = p1().AttachedHand();
    hand.Remove(&strong);
    Card& weak = game.PutInHand(strike, p1());
    weak.bonusAttack = -2;
    Card& again = game.PutInHand(strike, p1());
    ASSERT_EQ(weak.CurrentAttack(), 0);
    EXPECT_GT(alone, 0);
    EXPECT_EQ(bestWeight(again), alone);
    EXPECT_LT(bestWeight(weak), alone);
}

TEST_F(AIBotRandomTest, DefendingTheFaceCountsOnlyLinesWhoseTowerIsDown)
{
    AIBotRandom bot(std::nullopt, false);
    Attach(bot);
    Card& card = game.PutInHand(game.FaceSpell("any", 1, 1), p1());
    auto enemy = game.Creature("enemy", 1, 1, 3);
    for (int i = 0; i < 3; ++i)
        game.PutOnTable(enemy, *game.p2, CardPosition::TableLeft);
    // Enemy next turn: 0 mana + 10 gained -> a quarter is 2; threat 3 + 2 = 5 against the
    // castle's (25 - 1) / 5 + 1 = 5.
    game.SetMana(*game.p2, 0);
    game.p1->TowerLeft()->Health = 1;
    EXPECT_EQ(bot.GetHeroSaveWeight(card, game.p1->TableLeft()), 0);
    game.p1->TowerLeft()->Health = 0;
    game.p1->TowerLeft()->Destroyed = true;
    EXPECT_EQ(bot.GetHeroSaveWeight(card, game.p1->TableLeft()), 100000);
    EXPECT_EQ(bot.GetHeroSaveWeight(card, game.p2->TableLeft()), 100000);
    EXPECT_EQ(bot.GetHeroSaveWeight(card, game.p1->TableRight()), 0);
    EXPECT_EQ(bot.GetHeroSaveWeight(card, nullptr), 0);
    // One own defender of 6 health adds (6 - 1) / 5 + 1 = 2 to the defence.
    game.PutOnTable(game.Creature("wall", 1, 0, 6), *game.p1, CardPosition::TableLeft);
    EXPECT_EQ(bot.GetHeroSaveWeight(card, game.p1->TableLeft()), 0);
}

TEST_F(AIBotRandomTest, SecondPlayersNextManaIncludesItsBonusColumns)
{
    auto mana = std::make_shared<ManaPoolData>();
    mana->roundGainTable = {ManaGainRound{1, 1, 1, 1}, ManaGainRound{2, 2, 3, 4}};
    GameInfo info;
    info.manaPoolData = mana;
    AIBotRandom bot(std::nullopt, false);
    Attach(bot);
    // The pools keep the table they were made with, so read the rule on a fresh board.
    GameInfo::SetCurrent(&info);
    test::AbilityTestBoard fresh;
    GameInfo::SetCurrent(&info);
    auto board = std::make_unique<Board>(fresh.MakeEnvironment(), fresh.MakePlayer("a"), fresh.MakePlayer("b"));
    board->GetTurn().Init(*board->Player1Hero());
    board->GetTurn().Start();  // round 1, player 1's turn
    bot.BotStartGame(board.get(), CardSide::Player1);
    int next = 0, nextMax = 0, gain = 0;
    Hero& first = *board->Player1Hero();
    Hero& second = *board->Player2Hero();
    second.GetManaPool().SetMaximumMana(5);
    second.GetManaPool().SetCurrentMana(5);
    bot.GetNextTurnMana(second, next, nextMax, gain);  // round 1 row for the second player: 1 + 1
    EXPECT_EQ(gain, 2);
    EXPECT_EQ(next, 7);
    EXPECT_EQ(nextMax, 5 + 1 + 1);
    bot.GetNextTurnMana(first, next, nextMax, gain);  // first hero: the next round's row, no bonus
    EXPECT_EQ(gain, 2);
    board->Dispose();
}

} // namespace
} // namespace qel
