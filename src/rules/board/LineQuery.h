#pragma once

#include "rules/board/CardLocation.h"
#include "rules/cards/Card.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace qel {
namespace line_query {

inline constexpr std::size_t POSITION_VALUES = 9;  // CardPosition::Hand .. Graveyard
inline constexpr std::size_t SIDE_VALUES = 3;      // CardSide::Any .. Player2

// For each query value of a location part, the card values its check takes (bit i: value i),
// worked out through CardLocation's own checks.
template <class Part, std::size_t N, class Check>
constexpr std::array<std::uint16_t, N> Takers(Check check)
{
    std::array<std::uint16_t, N> table{};
    for (std::size_t query = 0; query < N; ++query)
        for (std::size_t value = 0; value < N; ++value)
            if (check(static_cast<Part>(value), static_cast<Part>(query)))
                table[query] = static_cast<std::uint16_t>(table[query] | (1u << value));
    return table;
}

inline constexpr std::array<std::uint16_t, POSITION_VALUES> POSITION_TAKERS =
    Takers<CardPosition, POSITION_VALUES>([](CardPosition value, CardPosition query) {
        CardLocation probe;
        probe.Position = value;
        return probe.CheckPosition(query);
    });
inline constexpr std::array<std::uint16_t, SIDE_VALUES> SIDE_TAKERS =
    Takers<CardSide, SIDE_VALUES>([](CardSide value, CardSide query) {
        CardLocation probe;
        probe.Side = value;
        return probe.CheckSide(query);
    });

} // namespace line_query

// Which table cards a query of one position and side takes (and whether dying cards count):
// CardLocation's position and side checks and the dying test as bit tests, so that a pass
// over the table list has no branch per card to mispredict. A card (or a query) holding a value
// outside its enumeration goes through the checks themselves. A value type; inline, as the
// passes over the table list run on every move.
class LineQuery {
public:
    LineQuery(CardPosition pos, CardSide side, bool getDead) : _pos(pos), _side(side), _getDead(getDead)
    {
        const auto p = static_cast<std::uint32_t>(pos);
        const auto s = static_cast<std::uint32_t>(side);
        _direct = p < line_query::POSITION_VALUES && s < line_query::SIDE_VALUES;
        if (_direct) {
            _positions = line_query::POSITION_TAKERS[p];
            _sides = line_query::SIDE_TAKERS[s];
        }
    }

    bool Takes(const Card& card) const
    {
        const CardLocation& at = card.Location();
        const auto p = static_cast<std::uint32_t>(at.Position);
        const auto s = static_cast<std::uint32_t>(at.Side);
        if (!_direct || p >= line_query::POSITION_VALUES || s >= line_query::SIDE_VALUES) [[unlikely]]
            return at.CheckPosition(_pos) && at.CheckSide(_side) && (_getDead || !card.isDieing);
        const auto alive = static_cast<std::uint32_t>(_getDead | !card.isDieing);
        return ((_positions >> p) & (_sides >> s) & alive & 1u) != 0;
    }

private:
    CardPosition _pos;
    CardSide _side;
    bool _getDead;
    bool _direct = false;
    std::uint32_t _positions = 0;
    std::uint32_t _sides = 0;
};

} // namespace qel
