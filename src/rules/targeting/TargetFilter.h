#pragma once

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "rules/board/CardLocation.h"

#include <cstdint>
#include <vector>

namespace qel {

// Positions, sides and types are relative to the ability's source.
enum class TargetPosition : int {
    Hand = 0,
    TableSideSameAsCaster = 1,
    HeroCastle = 2,
    TableOpposingSideOfCaster = 3,
    Table = 4,
};
BOOST_DESCRIBE_ENUM(TargetPosition, Hand, TableSideSameAsCaster, HeroCastle,
                    TableOpposingSideOfCaster, Table)

enum class TargetSide : int {
    Own = 0,
    Opposing = 1,
};
BOOST_DESCRIBE_ENUM(TargetSide, Own, Opposing)

enum class TargetType : int {
    Hero = 0,
    Tower = 1,
    Minion = 2,
    Table = 3,
};
BOOST_DESCRIBE_ENUM(TargetType, Hero, Tower, Minion, Table)

// Which board locations an ability slot may aim at, seen from where its source stands.
// Authored inside each slot; an empty list accepts anything for its check.
struct TargetFilter {
    std::vector<TargetPosition> Positions;
    std::vector<TargetSide> Sides;
    std::vector<TargetType> Types;
    std::vector<std::int32_t> Indexes; // slot index + 1

    bool CanTargetLocation(const CardLocation& sourceLocation,
                           const CardLocation& targetLocation) const;
    bool CheckPositions(const CardLocation& sourceLocation,
                        const CardLocation& targetLocation) const;
    bool CheckSides(const CardLocation& sourceLocation, const CardLocation& targetLocation) const;
    bool CheckType(const CardLocation& targetLocation) const;
    bool CheckIndexes(const CardLocation& targetLocation) const;

    // Values outside the enumerations are broken data: these throw std::invalid_argument
    // ("Can't convert TargetPosition: " + value, and alike).
    static CardPosition GetCardPosition(TargetPosition targetPosition,
                                        const CardLocation& sourceLocation);
    static CardSide GetCardSide(TargetSide targetSide, const CardLocation& sourceLocation);
    static CardType GetCardType(TargetType targetType);
};
BOOST_DESCRIBE_STRUCT(TargetFilter, (), (Positions, Sides, Types, Indexes))

} // namespace qel
