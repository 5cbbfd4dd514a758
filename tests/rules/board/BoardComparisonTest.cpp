/*
 * Plays the same short battle on two authorities, changes one thing on one of the boards and
 * checks which comparison depth notices. Both are created with the same arguments and given the
 * same moves, so a difference can only come from the change. DebugCmpBoards runs beside the debug
 * depth and has to give the same verdict in each case.
 */
#include "rules/board/BoardComparison.h"

#include "rules/CardSetTestSupport.h"
#include "rules/board/DebugCmpBoards.h"
#include "rules/board/Hero.h"
#include "rules/board/ManaPool.h"
#include "rules/board/Tower.h"
#include "rules/cards/AvailableCards.h"
#include "rules/cards/Card.h"
#include "rules/cards/CardDescription.h"
#include "rules/cards/HandCardList.h"
#include "rules/support/BattleHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace qel::test {
namespace {

// Returns fewer than ten ids when the set holds fewer playable cards. The order is that of the
// set, so repeated calls give both players and both authorities equal decks.
std::vector<std::string> FirstTenPlayable() {
    std::vector<std::string> ids;
    const auto playable = AvailableCards::GetPlayableCards();
    for (const auto& card : playable->Cards())
        if (ids.size() < 10) ids.push_back(card->Description()->UniqueKind());
    return ids;
}

// Authorities of one battle, each played alike to turn two: equal until a case changes one.
class BoardComparisonTest : public ::testing::Test {
protected:
    std::unique_ptr<Authority> PlayedToTurnTwo() {
        auto played = std::make_unique<Authority>(host, FirstTenPlayable(), FirstTenPlayable(), 4711, 0);
        // A false result means the move was accepted. Both mulligans must be in before turn 1
        // exists to be ended. EXPECT is used because ASSERT cannot leave a function that returns a
        // value.
        EXPECT_FALSE(played->Mulligan(0, ""));
        EXPECT_FALSE(played->Mulligan(1, ""));
        EXPECT_FALSE(played->EndTurn(0, 1));
        return played;
    }

    AuthoredCardSet cards;
    BattleHost host;
    // Must stay below host: members are initialised in order of declaration, and this initialiser
    // already uses host. Destruction runs the other way round, so the authority goes first.
    std::unique_ptr<Authority> authority = PlayedToTurnTwo();
};

int Count(const Board& underTest, const Board& authority, BoardComparison::Depth depth) {
    return BoardComparison::Compare(underTest, authority, {depth, false});
}

TEST_F(BoardComparisonTest, EqualBoardsShowNoDifference) {
    const auto twin = PlayedToTurnTwo();
    EXPECT_EQ(Count(twin->GetBoard(), authority->GetBoard(), BoardComparison::Depth::Debug), 0);
    // The strict depth includes the random generator's state, so both battles must also have drawn
    // the same random numbers.
    EXPECT_EQ(Count(twin->GetBoard(), authority->GetBoard(), BoardComparison::Depth::Strict), 0);
    EXPECT_EQ(DebugCmpBoards::CmpBoards(twin->GetBoard(), authority->GetBoard()), 0);
}

// Each case changes one thing on the board under test: the debug depth sees only what the debug
// check names, the strict depth sees everything the hosts must share.
TEST_F(BoardComparisonTest, EachDepthSeesTheStateItNames) {
    struct Case {
        const char* name;
        std::function<void(Board&)> change;
        bool debugSees;
    };
    auto tower = [](Board& board) -> Tower& {
        // Takes the first tower in entity order, whichever side it is on; a reference has to be
        // returned, so finding none throws.
        for (GameEntity* entity : board.Entities())
            if (auto* found = EntityAs<Tower>(entity)) return *found;
        throw std::logic_error("no tower");
    };
    auto handCard = [](Board& board) -> Card& { return *board.Player1Hero()->AttachedHand().Cards().front(); };
    // The last column says whether the debug depth notices. It sees health and attack, but not
    // mana, statuses or the generator. Setting Destroyed leaves the tower's health alone, so that
    // case is strict only, unlike the one that lowers health by 1.
    const Case cases[] = {
        {"hero health", [](Board& b) { b.Player1Hero()->Health -= 1; }, true},
        {"tower health", [&](Board& b) { tower(b).Health -= 1; }, true},
        {"card attack", [&](Board& b) { handCard(b).AddToBonusAttack(1); }, true},
        {"hero mana", [](Board& b) { b.Player2Hero()->GetManaPool().SetMaximumMana(9); }, false},
        {"tower destroyed", [&](Board& b) { tower(b).Destroyed = true; }, false},
        {"card status", [&](Board& b) { handCard(b).AddStatus(Card::Status::DivineShield); }, false},
        {"generator state", [](Board& b) { b.Random.SetSeed(12345); }, false},
    };
    for (const Case& c : cases) {
        // A new twin for each case keeps the changes from adding up; the authority it is compared
        // with is left untouched throughout.
        const auto twin = PlayedToTurnTwo();
        Board& board = twin->GetBoard();
        c.change(board);
        std::vector<std::string> differences;
        EXPECT_GT(BoardComparison::Compare(board, authority->GetBoard(), {BoardComparison::Depth::Strict, false},
                                           &differences),
                  0)
            << c.name;
        EXPECT_EQ(differences.empty(), false) << c.name;
        EXPECT_EQ(Count(board, authority->GetBoard(), BoardComparison::Depth::Debug) > 0, c.debugSees) << c.name;
        EXPECT_EQ(DebugCmpBoards::CmpBoards(board, authority->GetBoard()) > 0, c.debugSees) << c.name;
    }
}

}  // namespace
}  // namespace qel::test
