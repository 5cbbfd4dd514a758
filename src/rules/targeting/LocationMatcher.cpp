#include "rules/targeting/LocationMatcher.h"

namespace qel {
namespace {

constexpr int TARGET_POSITION_VALUES = 5;  // TargetPosition::Hand .. Table
constexpr int TARGET_SIDE_VALUES = 2;      // TargetSide::Own, Opposing
constexpr int TARGET_TYPE_VALUES = 4;      // TargetType::Hero .. Table

template <class E>
int ValueOf(E value)
{
    return static_cast<int>(value);
}

} // namespace

LocationMatcher::Accepted::Accepted()
{
    for (std::uint32_t value = 0; value < POSITION_VALUES; ++value) {
        CardLocation probe;
        probe.Position = static_cast<CardPosition>(value);
        for (std::uint32_t reference = 0; reference < POSITION_VALUES; ++reference)
            if (probe.CheckPosition(static_cast<CardPosition>(reference)))
                positions[value] |= static_cast<std::uint16_t>(1u << reference);
    }
    for (std::uint32_t value = 0; value < SIDE_VALUES; ++value) {
        CardLocation probe;
        probe.Side = static_cast<CardSide>(value);
        for (std::uint32_t reference = 0; reference < SIDE_VALUES; ++reference)
            if (probe.CheckSide(static_cast<CardSide>(reference)))
                sides[value] |= static_cast<std::uint8_t>(1u << reference);
    }
    for (std::uint32_t value = 0; value < TYPE_VALUES; ++value) {
        CardLocation probe;
        probe.Type = static_cast<CardType>(value);
        for (std::uint32_t reference = 0; reference < TYPE_VALUES; ++reference)
            if (probe.CheckType(static_cast<CardType>(reference)))
                types[value] |= static_cast<std::uint8_t>(1u << reference);
    }
}

const LocationMatcher::Accepted& LocationMatcher::Tables()
{
    static const Accepted tables;
    return tables;
}

LocationMatcher::LocationMatcher(const TargetFilter& filter, const CardLocation& sourceLocation)
    : _accepted(&Tables()), _filter(&filter), _source(sourceLocation)
{
    // A reference value outside the tables (only from values outside the enumerations) leaves
    // the judging to the filter.
    auto bit = [this](int reference, std::uint32_t values) -> std::uint32_t {
        if (reference < 0 || static_cast<std::uint32_t>(reference) >= values) {
            _direct = false;
            return 0;
        }
        return 1u << reference;
    };
    if (!filter.Positions.empty()) {
        _positions = 0;
        for (TargetPosition position : filter.Positions) {
            if (ValueOf(position) < 0 || ValueOf(position) >= TARGET_POSITION_VALUES) {
                _direct = false;
                return;
            }
            _positions |= static_cast<std::uint16_t>(
                bit(ValueOf(TargetFilter::GetCardPosition(position, _source)), POSITION_VALUES));
        }
    }
    if (!filter.Sides.empty()) {
        _sides = 0;
        for (TargetSide side : filter.Sides) {
            if (ValueOf(side) < 0 || ValueOf(side) >= TARGET_SIDE_VALUES) {
                _direct = false;
                return;
            }
            _sides |= static_cast<std::uint8_t>(bit(ValueOf(TargetFilter::GetCardSide(side, _source)), SIDE_VALUES));
        }
    }
    if (!filter.Types.empty()) {
        _types = 0;
        for (TargetType type : filter.Types) {
            if (ValueOf(type) < 0 || ValueOf(type) >= TARGET_TYPE_VALUES) {
                _direct = false;
                return;
            }
            _types |= static_cast<std::uint8_t>(bit(ValueOf(TargetFilter::GetCardType(type)), TYPE_VALUES));
        }
    }
}

} // namespace qel
