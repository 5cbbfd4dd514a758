// The legal-move query against the rules' own answers, on states of random battles.

#include "rules/CardSetTestSupport.h"
#include "rules/board/Hero.h"
#include "rules/board/Turn.h"
#include "rules/cards/AvailableCards.h"
#include "rules/cards/Card.h"
#include "rules/cards/CardDescription.h"
#include "rules/cards/CardList.h"
#include "rules/cards/HandCardList.h"
#include "rules/cards/LegalMoves.h"
#include "rules/cards/PlayCard.h"
#include "rules/simulation/LocalBattle.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace qel::test {
namespace {

// Every (hand card, target) pair of the current hero, every board entity and no target tried:
// the query lists the pair exactly when the rules accept both the card and the target.
TEST(LegalMovesTest, ListsExactlyThePlaysTheRulesAccept) {
    AuthoredCardSet cards;
    std::vector<std::string> pool;
    const auto playable = AvailableCards::GetPlayableCards();
    for (const auto& card : playable->Cards()) pool.push_back(card->Description()->UniqueKind());
    ASSERT_FALSE(pool.empty());
    BattleHost host;
    long states = 0;
    long listed = 0;
    for (std::uint32_t battle = 1; battle <= 40; ++battle) {
        std::mt19937 random(battle);
        const auto deck0 = RandomDeck(random, pool);
        const auto deck1 = RandomDeck(random, pool);
        LocalAuthority authority(host, deck0, deck1, static_cast<int>(battle), static_cast<int>(battle % 2));
        RandomMoveDriver driver(authority, battle);
        LegalMoves legal;
        for (int moves = 0; moves < 400; ++moves) {
            Board& board = authority.GetBoard();
            Hero* hero = board.GetTurn().CurrentHero();
            if (board.GetTurn().Status() == Turn::TurnStatus::InProgress && hero != nullptr) {
                ++states;
                legal.Find(*hero, board.Entities());
                listed += static_cast<long>(legal.Plays().size());
                std::vector<GameEntity*> candidates(board.Entities().begin(), board.Entities().end());
                candidates.push_back(nullptr);
                for (const auto& card : hero->AttachedHand().Cards()) {
                    for (GameEntity* target : candidates) {
                        const bool accepted =
                            PlayCard::CanPlay(*card).IsNull() && PlayCard::CanPlayAt(*card, target).IsNull();
                        const bool aims = PlayCard::FindAbilityForTargeting(*card) != nullptr &&
                                          PlayCard::FindAbilityForTargeting(*card)->IsRequireSelection();
                        // A card that aims at nothing is listed once, for whichever place.
                        const bool expected = aims ? accepted : accepted && !PlayCard::CanPlayAt(*card, nullptr);
                        ASSERT_EQ(legal.Allows(*card, target), expected)
                            << "battle " << battle << " move " << moves << " card " << card->NetworkId() << " target "
                            << (target != nullptr ? target->NetworkId() : std::string("none"));
                    }
                }
            }
            if (!driver.Step()) break;
        }
    }
    EXPECT_GT(states, 100);
    EXPECT_GT(listed, states);
}

} // namespace
} // namespace qel::test
