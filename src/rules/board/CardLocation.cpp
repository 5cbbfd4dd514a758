/*
 * Turns locations and their enum values into text, and gives a location its ordering and its hash.
 * The free ToString functions map each enum value to a fixed literal, and the member ToString
 * joins the position and side texts with the index. No state is kept here.
 */
#include "rules/board/CardLocation.h"

#include "rules/board/GameEntity.h"

namespace qel {

std::string_view ToString(CardPosition position)
{
    switch (position) {
    case CardPosition::Hand: return "Hand";
    case CardPosition::TableLeft: return "TableLeft";
    case CardPosition::TableRight: return "TableRight";
    case CardPosition::HeroCastle: return "HeroCastle";
    case CardPosition::Undetermined: return "Undetermined";
    case CardPosition::TableAny: return "TableAny";
    case CardPosition::Any: return "Any";
    case CardPosition::Deck: return "Deck";
    case CardPosition::Graveyard: return "Graveyard";
    }
    // Reached only by a value outside the enumeration, such as one cast from a bad integer. The
    // switch has no default label, so a compiler can warn about an enumerator left out.
    return "?";
}

std::string_view ToString(CardSide side)
{
    switch (side) {
    case CardSide::Any: return "Any";
    case CardSide::Player1: return "Player1";
    case CardSide::Player2: return "Player2";
    }
    return "?";
}

std::string_view ToString(CardType type)
{
    switch (type) {
    case CardType::Hero: return "Hero";
    case CardType::Tower: return "Tower";
    case CardType::Minion: return "Minion";
    case CardType::Table: return "Table";
    case CardType::Any: return "Any";
    }
    return "?";
}

CardLocation::CardLocation(CardPosition position, CardSide side, CardType type)
    : CardLocation(position, side, type, -1)
{
}

CardLocation::CardLocation(CardPosition position, CardSide side, CardType type, std::int32_t index)
    : Position(position), Side(side), Type(type), Index(index)
{
}

std::int32_t CardLocation::CompareByIndex(const GameEntity& a, const GameEntity& b)
{
    // Index 1 against a tower's 4 gives -3, so a sorts first; equal indexes give 0. Position and
    // side play no part, so the result is a table order only within one line.
    return a.Location().Index - b.Location().Index;
}

std::string CardLocation::ToString() const
{
    // The qel:: is needed: inside the class, the member ToString hides the free functions of that
    // name.
    std::string text(qel::ToString(Position));
    text += ' ';
    text += qel::ToString(Side);
    text += ' ';
    text += std::to_string(Index);
    return text;
}

std::int32_t CardLocation::GetHashCode() const
{
    // Wrapping arithmetic, as the hash of a 32-bit value.
    const auto value = static_cast<std::uint32_t>(Position) + static_cast<std::uint32_t>(Side) * 10u +
                       static_cast<std::uint32_t>(Type) * 100u + static_cast<std::uint32_t>(Index) * 1000u;
    // TableRight, Player2, Minion, index 3 gives 2 + 20 + 200 + 3000 = 3222. An index of -1 wraps
    // and takes 1000 away, so the result can be negative.
    return static_cast<std::int32_t>(value);
}

}  // namespace qel
