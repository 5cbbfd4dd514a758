#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qel {

class GameEntity;

// Values are fixed: they appear in logs, records and the rules.
enum class CardPosition : std::int32_t {
    Hand = 0,
    TableLeft = 1,
    TableRight = 2,
    HeroCastle = 3,
    Undetermined = 4,
    TableAny = 5,  // query wildcard: either table line
    Any = 6,       // query wildcard
    Deck = 7,
    Graveyard = 8,
};

enum class CardSide : std::int32_t { Any = 0, Player1 = 1, Player2 = 2 };

enum class CardType : std::int32_t { Hero = 0, Tower = 1, Minion = 2, Table = 3, Any = 4 };

std::string_view ToString(CardPosition position);
std::string_view ToString(CardSide side);
std::string_view ToString(CardType type);

// Where one entity stands. Each entity has its own location; it is never shared.
class CardLocation {
public:
    static constexpr std::int32_t TOWER_INDEX = 4;
    static constexpr std::int32_t CASTLE_INDEX = 5;

    CardLocation() = default;  // Undetermined, side Any, type Hero, index 0
    CardLocation(CardPosition position, CardSide side, CardType type);  // index -1
    CardLocation(CardPosition position, CardSide side, CardType type, std::int32_t index);

    // Either side of each comparison may be a wildcard.
    // Inline: the target checks of every legal-move search run through them.
    constexpr bool CheckPosition(CardPosition referencePosition) const
    {
        if (Position == CardPosition::Any || referencePosition == CardPosition::Any || Position == referencePosition)
            return true;
        if (Position == CardPosition::TableAny)
            return IsLine(referencePosition);
        if (referencePosition == CardPosition::TableAny)
            return IsLine(Position);
        return false;
    }
    constexpr bool CheckSide(CardSide side) const { return Side == side || Side == CardSide::Any || side == CardSide::Any; }
    constexpr bool CheckType(CardType type) const { return Type == type || Type == CardType::Any || type == CardType::Any; }

    static CardPosition GetOppositePosition(CardPosition position)
    {
        if (position == CardPosition::TableLeft)
            return CardPosition::TableRight;
        if (position == CardPosition::TableRight)
            return CardPosition::TableLeft;
        return position;
    }
    static CardSide GetOppositeSide(CardSide side)
    {
        if (side == CardSide::Player1)
            return CardSide::Player2;
        if (side == CardSide::Player2)
            return CardSide::Player1;
        return side;
    }
    static constexpr bool IsLine(CardPosition p) { return p == CardPosition::TableLeft || p == CardPosition::TableRight; }
    // Ascending by index: a's Index minus b's Index.
    static std::int32_t CompareByIndex(const GameEntity& a, const GameEntity& b);

    // Position, side and index; the type is not printed.
    std::string ToString() const;
    std::int32_t GetHashCode() const;
    bool operator==(const CardLocation& other) const = default;

    CardPosition Position = CardPosition::Undetermined;
    CardSide Side = CardSide::Any;
    CardType Type = CardType::Hero;
    std::int32_t Index = 0;  // -1 = no slot
};

}  // namespace qel
