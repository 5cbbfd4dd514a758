// The bit-table form of a table line query against CardLocation's own checks, over every value a
// card's and a query's position and side can hold (wildcards and broken values included), dying
// or not, counted or not.

#include "rules/CoreTestSupport.h"

#include "rules/board/LineQuery.h"
#include "rules/cards/Card.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace qel {
namespace {

// One value before and one past each enumeration stand for broken data.
constexpr int FIRST = -1;
constexpr int POSITIONS = 10;
constexpr int SIDES = 4;

TEST(LineQueryTest, TakesExactlyTheCardsTheLocationChecksTake)
{
    test::CoreWorld world;
    Card card(*world.TenCards()[0]);
    for (int queryPosition = FIRST; queryPosition < POSITIONS; ++queryPosition)
        for (int querySide = FIRST; querySide < SIDES; ++querySide)
            for (const bool getDead : {false, true}) {
                const auto pos = static_cast<CardPosition>(queryPosition);
                const auto side = static_cast<CardSide>(querySide);
                const LineQuery query(pos, side, getDead);
                for (int position = FIRST; position < POSITIONS; ++position)
                    for (int cardSide = FIRST; cardSide < SIDES; ++cardSide)
                        for (const bool dying : {false, true}) {
                            card.Location().Position = static_cast<CardPosition>(position);
                            card.Location().Side = static_cast<CardSide>(cardSide);
                            card.isDieing = dying;
                            const bool expected = card.Location().CheckPosition(pos) && card.Location().CheckSide(side)
                                && (getDead || !dying);
                            ASSERT_EQ(query.Takes(card), expected)
                                << "query (" << queryPosition << " " << querySide << " dead " << getDead << ") card ("
                                << position << " " << cardSide << " dying " << dying << ")";
                        }
            }
}

} // namespace
} // namespace qel
