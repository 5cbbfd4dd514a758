/*
 * Feeds the same starting-hand choices to a MatchPrinter in three arrival orders and expects
 * identical printed lines from each. A fresh board and printer serve each order; a choice is
 * applied to the board first and then reported to the printer, whose callback collects the lines.
 * Comparison waits until the loop is done, because the expected text holds a card name learned
 * from the dealt hand.
 */
#include "server/testhost/MatchPrinter.h"

#include "rules/CoreTestSupport.h"
#include "rules/board/BoardHelper.h"
#include "rules/board/Hero.h"
#include "rules/cards/HandCardList.h"
#include "rules/protocol/RestoreLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qel {
namespace {

using GameDataSerialization::MulliganData;

// A board whose two players are still choosing their starting hands; p1 moves first.
class MatchPrinterTest : public ::testing::Test {
protected:
    MatchPrinterTest()
    {
        for (const auto& description : world.descriptions)
            if (description->uniqueKind.starts_with("c_")) {
                // The text table is keyed by the card name set here, so a kind "c_x" gets the key
                // "Card.c_x" and the text "Name of c_x".
                description->cardName = "Card." + description->uniqueKind;
                texts[description->cardName] = "Name of " + description->uniqueKind;
            }
    }

    std::unique_ptr<Board> NewBoard()
    {
        return BoardHelper::InitializeBoard("Test", world.Env(), world.MakePlayer("p1"), world.MakePlayer("p2"), 1234,
                                            0, true);
    }

    test::CoreWorld world;
    MatchPrinter::TextTable texts;
};

struct HandChoice {
    std::string player; // "p1" or "p2"
    bool change;        // change the first card of the hand, or keep the hand
};

TEST_F(MatchPrinterTest, StartingHandChoicesArePrintedByPlayerWhateverOrderTheyArriveIn)
{
    // Only p1's place moves between the rows. The change by p2 stays ahead of its keep, since that
    // order is p2's own and shows in the output.
    const std::vector<std::vector<HandChoice>> arrivals = {
        {{"p1", false}, {"p2", true}, {"p2", false}},
        {{"p2", true}, {"p2", false}, {"p1", false}},
        {{"p2", true}, {"p1", false}, {"p2", false}},
    };
    std::vector<std::vector<std::string>> printed;
    std::string changedName;
    for (const std::vector<HandChoice>& arrival : arrivals) {
        std::vector<std::string> lines;
        // The callback holds a reference to lines, so lines is declared first and outlives the
        // printer.
        MatchPrinter printer(texts, [&lines](const std::string& line) { lines.push_back(line); });
        const std::unique_ptr<Board> board = NewBoard();
        printer.BoardMade(*board);
        printer.Started("p1");
        // Drops anything printed for the new board and the start, leaving only the choices to
        // compare.
        lines.clear();
        for (const HandChoice& choice : arrival) {
            MulliganData record;
            record.playerId = choice.player;
            record.heroId = choice.player == "p1" ? "1_Hero_0" : "2_Hero_0";
            Hero* hero = EntityAs<Hero>(board->FindByNetId(record.heroId));
            ASSERT_NE(hero, nullptr);
            if (choice.change) {
                // Id and name are read before the choice is applied, while this card is still the
                // first in the hand. A keep leaves cardId unset.
                const Card& first = *hero->AttachedHand().Cards().front();
                record.cardId = first.NetworkId();
                changedName = texts.at(first.Description()->cardName);
            }
            ASSERT_FALSE(RestoreLog::ApplyMulligan(*board, record.heroId, record.cardId)) << record.cardId;
            printer.Mulliganed(record);
        }
        EXPECT_EQ(board->GetTurn().Status(), Turn::TurnStatus::InProgress);
        printed.push_back(lines);
    }
    // The same hand is dealt on every board, so the changed card is the same one each time.
    const std::vector<std::string> expected = {"P1 keeps the starting hand", "P2 changes " + changedName,
                                               "P2 keeps the starting hand"};
    for (std::size_t i = 0; i < printed.size(); ++i)
        EXPECT_EQ(printed[i], expected) << "arrival order " << i;
}

} // namespace
} // namespace qel
