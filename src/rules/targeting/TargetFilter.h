/*
 * Decides whether an ability may aim at a board location, given the location its source stands at.
 * The static converters turn each relative term into a concrete position, side or type, which the
 * target's CardLocation is then compared with. The four lists must all accept the target, while
 * the entries inside one list are alternatives. The struct keeps no source of its own, so a caller
 * can ask from a place the source has yet to reach by passing that location instead.
 */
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
// An enumerator added above has to be listed here too, or code that works from the described names
// will not know it.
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

    // Inline: every legal-move search asks them for each card and candidate target.
    bool CanTargetLocation(const CardLocation& sourceLocation, const CardLocation& targetLocation) const
    {
        // Stops at the first check that fails, so an unknown value in a later list throws only
        // when the earlier lists have accepted the target.
        return CheckPositions(sourceLocation, targetLocation) && CheckSides(sourceLocation, targetLocation)
            && CheckType(targetLocation) && CheckIndexes(targetLocation);
    }
    bool CheckPositions(const CardLocation& sourceLocation, const CardLocation& targetLocation) const
    {
        if (Positions.empty())
            return true;
        for (TargetPosition p : Positions)
            if (targetLocation.CheckPosition(GetCardPosition(p, sourceLocation)))
                return true;
        return false;
    }
    bool CheckSides(const CardLocation& sourceLocation, const CardLocation& targetLocation) const
    {
        if (Sides.empty())
            return true;
        for (TargetSide s : Sides)
            if (targetLocation.CheckSide(GetCardSide(s, sourceLocation)))
                return true;
        return false;
    }
    bool CheckType(const CardLocation& targetLocation) const
    {
        if (Types.empty())
            return true;
        for (TargetType t : Types)
            if (targetLocation.CheckType(GetCardType(t)))
                return true;
        return false;
    }
    bool CheckIndexes(const CardLocation& targetLocation) const
    {
        if (Indexes.empty())
            return true;
        // With Indexes {1, 4}, a target at Index 0 passes because 0 + 1 is 1, while one at Index 1
        // fails because 2 is not listed.
        for (std::int32_t index : Indexes)
            if (index == targetLocation.Index + 1)
                return true;
        return false;
    }

    // Values outside the enumerations are broken data: these throw std::invalid_argument
    // ("Can't convert TargetPosition: " + value, and alike).
    static CardPosition GetCardPosition(TargetPosition targetPosition, const CardLocation& sourceLocation)
    {
        switch (targetPosition) {
        case TargetPosition::Hand:
            return CardPosition::Hand;
        case TargetPosition::TableSideSameAsCaster:
            // Without a line under the source there is nothing to be "same" as, so the term widens
            // to the whole table.
            return CardLocation::IsLine(sourceLocation.Position) ? sourceLocation.Position : CardPosition::TableAny;
        case TargetPosition::HeroCastle:
            return CardPosition::HeroCastle;
        case TargetPosition::TableOpposingSideOfCaster:
            // This picks a line, not a player: with Sides empty, locations of either player on the
            // opposite line pass. Restricting the owner is the job of Sides.
            return CardLocation::IsLine(sourceLocation.Position)
                ? CardLocation::GetOppositePosition(sourceLocation.Position)
                : CardPosition::TableAny;
        case TargetPosition::Table:
            return CardPosition::TableAny;
        }
        ThrowUnknown("TargetPosition", static_cast<int>(targetPosition));
    }
    static CardSide GetCardSide(TargetSide targetSide, const CardLocation& sourceLocation)
    {
        switch (targetSide) {
        case TargetSide::Own:
            return sourceLocation.Side;
        case TargetSide::Opposing:
            return CardLocation::GetOppositeSide(sourceLocation.Side);
        }
        ThrowUnknown("TargetSide", static_cast<int>(targetSide));
    }
    static CardType GetCardType(TargetType targetType)
    {
        switch (targetType) {
        case TargetType::Hero:
            return CardType::Hero;
        case TargetType::Tower:
            return CardType::Tower;
        case TargetType::Minion:
            return CardType::Minion;
        case TargetType::Table:
            return CardType::Table;
        }
        ThrowUnknown("TargetType", static_cast<int>(targetType));
    }

private:
    // [[noreturn]] is what lets the three converters end on this call without a return statement.
    // If it ever returned, they would run off their end, which is undefined behaviour.
    [[noreturn]] static void ThrowUnknown(const char* enumName, int value);
};
// A field missing from this list still works in the checks but stays invisible to code that walks
// the described members.
BOOST_DESCRIBE_STRUCT(TargetFilter, (), (Positions, Sides, Types, Indexes))

} // namespace qel
