#include "bots/AIBotRandom.h"

#include "rules/board/Board.h"
#include "rules/board/Hero.h"
#include "rules/board/TableEntity.h"
#include "rules/board/Turn.h"
#include "rules/cards/AvailableCards.h"
#include "rules/cards/Card.h"
#include "rules/cards/CardDescription.h"
#include "rules/cards/CardList.h"
#include "rules/cards/HandCardList.h"
#include "rules/cards/PlayCard.h"
#include "rules/simulation/LocalBattle.h"
#include "server/support/PackedGameDataTest.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

namespace qel {
namespace {

using AIBotRandomDecisionTest = test::PackedGameDataTest;

// A decision works out the values its candidates share once; it must still keep the candidates
// that weighing each hand card at each target on its own keeps, in the same order and of the
// same weight, on the packed card set's real mix of
// auras, attacks, spells and statuses, all along random battles.
TEST_F(AIBotRandomDecisionTest, EveryCandidateWeighsWhatItsOwnWeighingGives)
{
    std::vector<std::string> pool;
    const auto playable = AvailableCards::GetPlayableCards();
    for (const auto& card : playable->Cards())
        pool.push_back(card->Description()->UniqueKind());
    ASSERT_FALSE(pool.empty());

    // No threshold and one iteration: the decision keeps every candidate of positive weight.
    AIBotConfig config;
    config.maxManaForMovesFilter = -1;
    config.moveIterationsNum = 1;
    // Every decision weighs its candidates, whatever the mana.
    config.minManaForMoveIteration = -1;
    int candidates = 0;
    std::set<std::string> weighedCards;
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        std::mt19937 random(seed);
        const auto deck0 = RandomDeck(random, pool);
        const auto deck1 = RandomDeck(random, pool);
        BattleHost host;
        LocalAuthority authority(host, deck0, deck1, static_cast<int>(seed), static_cast<int>(seed % 2));
        Board& board = authority.GetBoard();
        AIBotRandom first(config, false);
        AIBotRandom second(config, false);
        first.BotStartGame(&board, CardSide::Player1);
        second.BotStartGame(&board, CardSide::Player2);
        RandomMoveDriver driver(authority, seed);
        std::vector<GameEntity*> scratch;
        for (int move = 0; move < 400 && driver.Step(); ++move) {
            Hero* current = board.GetTurn().CurrentHero();
            if (board.GetTurn().Status() != Turn::TurnStatus::InProgress || !current)
                continue;
            AIBotRandom& bot = current->Side() == CardSide::Player1 ? first : second;
            bot.TryDoMove();
            // The candidates weighed one by one: each hand card that may be played now, in hand
            // order, against each table quarter in board order, then no target, keeping those
            // of positive weight.
            std::vector<GameEntity*> targets;
            for (GameEntity* entity : board.Entities())
                if (EntityAs<TableEntity>(entity) != nullptr)
                    targets.push_back(entity);
            targets.push_back(nullptr);
            std::vector<AIBotRandom::MoveInfo> expected;
            for (const auto& inHand : current->AttachedHand().Cards()) {
                if (PlayCard::CheckPlay(*inHand) != PlayRefusal::None)
                    continue;
                for (GameEntity* target : targets) {
                    const double weight = bot.GetMoveWeight(*inHand, EntityAs<TableEntity>(target), scratch, 0);
                    if (weight > 0)
                        expected.push_back(AIBotRandom::MoveInfo{target, inHand.get(), weight});
                }
            }
            const auto& found = bot.PossibleMoves();
            ASSERT_EQ(found.size(), expected.size()) << "seed " << seed << " move " << move;
            for (std::size_t i = 0; i < found.size(); ++i) {
                EXPECT_EQ(found[i].source, expected[i].source) << "seed " << seed << " move " << move << " #" << i;
                EXPECT_EQ(found[i].target, expected[i].target) << "seed " << seed << " move " << move << " #" << i;
                EXPECT_EQ(found[i].weight, expected[i].weight) << "seed " << seed << " move " << move << " #" << i;
            }
            for (const auto& candidate : bot.PossibleMoves()) {
                Card* card = EntityAs<Card>(candidate.source);
                ASSERT_NE(card, nullptr);
                EXPECT_EQ(candidate.weight, bot.GetMoveWeight(*card, EntityAs<TableEntity>(candidate.target), scratch, 0))
                    << "seed " << seed << " move " << move << ": " << card->Description()->UniqueKind() << " at "
                    << (candidate.target ? candidate.target->NetworkId() : std::string("no target"));
                ++candidates;
                weighedCards.insert(card->Description()->UniqueKind());
            }
        }
    }
    EXPECT_GT(candidates, 1000);
    EXPECT_GT(weighedCards.size(), pool.size() / 2);
}

} // namespace
} // namespace qel
