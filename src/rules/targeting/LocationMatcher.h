#pragma once

#include "rules/board/CardLocation.h"
#include "rules/targeting/TargetFilter.h"

#include <array>
#include <cstdint>

namespace qel {

// A slot's target filter seen from one source location, worked out once, so that judging a
// target location takes a few table look-ups: searches judge every board entity for every card.
// Answers as TargetFilter::CanTargetLocation(source, target) does; a filter or a location that
// holds values outside their enumerations is judged by that check itself (which throws on bad
// filter values). Refers to the filter, which must outlive it; keeps its own copy of the source
// location. A value type, used on the board's thread like the filter it reads.
class LocationMatcher {
public:
    LocationMatcher(const TargetFilter& filter, const CardLocation& sourceLocation);

    bool Accepts(const CardLocation& target) const
    {
        if (!InTables(target))
            return _filter->CanTargetLocation(_source, target);
        return AcceptsPlace(target) && _filter->CheckIndexes(target);
    }

private:
    static constexpr std::uint32_t POSITION_VALUES = 9;  // CardPosition::Hand .. Graveyard
    static constexpr std::uint32_t SIDE_VALUES = 3;      // CardSide::Any .. Player2
    static constexpr std::uint32_t TYPE_VALUES = 5;      // CardType::Hero .. Any

    bool InTables(const CardLocation& target) const
    {
        return _direct && static_cast<std::uint32_t>(target.Position) < POSITION_VALUES
            && static_cast<std::uint32_t>(target.Side) < SIDE_VALUES
            && static_cast<std::uint32_t>(target.Type) < TYPE_VALUES;
    }
    bool AcceptsPlace(const CardLocation& target) const
    {
        return (_accepted->positions[static_cast<std::uint32_t>(target.Position)] & _positions) != 0
            && (_accepted->sides[static_cast<std::uint32_t>(target.Side)] & _sides) != 0
            && (_accepted->types[static_cast<std::uint32_t>(target.Type)] & _types) != 0;
    }

    // For each value of a location's part, the reference values its check accepts (bit i:
    // value i), worked out through CardLocation's own checks. Every value accepts the
    // wildcard references, so no entry is empty.
    struct Accepted {
        std::array<std::uint16_t, POSITION_VALUES> positions{};
        std::array<std::uint8_t, SIDE_VALUES> sides{};
        std::array<std::uint8_t, TYPE_VALUES> types{};
        Accepted();
    };
    static const Accepted& Tables();

    const Accepted* _accepted;
    const TargetFilter* _filter;
    CardLocation _source;
    bool _direct = true;  // false: every location goes to the filter's own check
    // The reference values the filter asks for, per part; all bits for a part it leaves open.
    std::uint16_t _positions = 0xFFFF;
    std::uint8_t _sides = 0xFF;
    std::uint8_t _types = 0xFF;
};

} // namespace qel
