#include "rules/targeting/TargetFilter.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace qel {

namespace {

bool IsTableLine(CardPosition position)
{
    return position == CardPosition::TableLeft || position == CardPosition::TableRight;
}

} // namespace

bool TargetFilter::CanTargetLocation(const CardLocation& sourceLocation,
                                     const CardLocation& targetLocation) const
{
    return CheckPositions(sourceLocation, targetLocation)
        && CheckSides(sourceLocation, targetLocation) && CheckType(targetLocation)
        && CheckIndexes(targetLocation);
}

bool TargetFilter::CheckPositions(const CardLocation& sourceLocation,
                                  const CardLocation& targetLocation) const
{
    if (Positions.empty())
        return true;
    return std::any_of(Positions.begin(), Positions.end(), [&](TargetPosition p) {
        return targetLocation.CheckPosition(GetCardPosition(p, sourceLocation));
    });
}

bool TargetFilter::CheckSides(const CardLocation& sourceLocation,
                              const CardLocation& targetLocation) const
{
    if (Sides.empty())
        return true;
    return std::any_of(Sides.begin(), Sides.end(), [&](TargetSide s) {
        return targetLocation.CheckSide(GetCardSide(s, sourceLocation));
    });
}

bool TargetFilter::CheckType(const CardLocation& targetLocation) const
{
    if (Types.empty())
        return true;
    return std::any_of(Types.begin(), Types.end(),
                       [&](TargetType t) { return targetLocation.CheckType(GetCardType(t)); });
}

bool TargetFilter::CheckIndexes(const CardLocation& targetLocation) const
{
    if (Indexes.empty())
        return true;
    return std::find(Indexes.begin(), Indexes.end(), targetLocation.Index + 1) != Indexes.end();
}

CardPosition TargetFilter::GetCardPosition(TargetPosition targetPosition,
                                           const CardLocation& sourceLocation)
{
    switch (targetPosition) {
    case TargetPosition::Hand:
        return CardPosition::Hand;
    case TargetPosition::TableSideSameAsCaster:
        return IsTableLine(sourceLocation.Position) ? sourceLocation.Position
                                                    : CardPosition::TableAny;
    case TargetPosition::HeroCastle:
        return CardPosition::HeroCastle;
    case TargetPosition::TableOpposingSideOfCaster:
        return IsTableLine(sourceLocation.Position)
            ? CardLocation::GetOppositePosition(sourceLocation.Position)
            : CardPosition::TableAny;
    case TargetPosition::Table:
        return CardPosition::TableAny;
    }
    throw std::invalid_argument("Can't convert TargetPosition: "
                                + std::to_string(static_cast<int>(targetPosition)));
}

CardSide TargetFilter::GetCardSide(TargetSide targetSide, const CardLocation& sourceLocation)
{
    switch (targetSide) {
    case TargetSide::Own:
        return sourceLocation.Side;
    case TargetSide::Opposing:
        return CardLocation::GetOppositeSide(sourceLocation.Side);
    }
    throw std::invalid_argument("Can't convert TargetSide: "
                                + std::to_string(static_cast<int>(targetSide)));
}

CardType TargetFilter::GetCardType(TargetType targetType)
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
    throw std::invalid_argument("Can't convert TargetType: "
                                + std::to_string(static_cast<int>(targetType)));
}

} // namespace qel
