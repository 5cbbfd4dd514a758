#include "rules/targeting/LocationMatcher.h"

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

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

// One part of a filter as the set of reference values it asks for (bit i: value i), all bits
// for a part it leaves open; none when one of its values, or the reference that value stands
// for from the source, lies outside the tables (the filter then judges every location itself).
template <class Bits, class Value, class ToReference>
std::optional<Bits> PartBits(const std::vector<Value>& values, int valueCount, std::uint32_t referenceCount,
                             ToReference toReference)
{
    if (values.empty())
        return static_cast<Bits>(~Bits{0});
    Bits bits = 0;
    for (Value value : values) {
        if (ValueOf(value) < 0 || ValueOf(value) >= valueCount)
            return std::nullopt;
        const int reference = ValueOf(toReference(value));
        if (reference < 0 || static_cast<std::uint32_t>(reference) >= referenceCount)
            return std::nullopt;
        bits = static_cast<Bits>(bits | (1u << reference));
    }
    return bits;
}

// For each value of one location part, the reference values its check accepts (bit i: value i).
template <class Part, class Bits, std::size_t N, class Accepts>
void FillAccepted(std::array<Bits, N>& table, Accepts accepts)
{
    for (std::uint32_t value = 0; value < N; ++value)
        for (std::uint32_t reference = 0; reference < N; ++reference)
            if (accepts(static_cast<Part>(value), static_cast<Part>(reference)))
                table[value] = static_cast<Bits>(table[value] | (1u << reference));
}

} // namespace

LocationMatcher::Accepted::Accepted()
{
    FillAccepted<CardPosition>(positions, [](CardPosition value, CardPosition reference) {
        CardLocation probe;
        probe.Position = value;
        return probe.CheckPosition(reference);
    });
    FillAccepted<CardSide>(sides, [](CardSide value, CardSide reference) {
        CardLocation probe;
        probe.Side = value;
        return probe.CheckSide(reference);
    });
    FillAccepted<CardType>(types, [](CardType value, CardType reference) {
        CardLocation probe;
        probe.Type = value;
        return probe.CheckType(reference);
    });
}

const LocationMatcher::Accepted& LocationMatcher::Tables()
{
    static const Accepted tables;
    return tables;
}

LocationMatcher::LocationMatcher(const TargetFilter& filter, const CardLocation& sourceLocation)
    : _accepted(&Tables()), _filter(&filter), _source(sourceLocation)
{
    const auto positions = PartBits<std::uint16_t>(
        filter.Positions, TARGET_POSITION_VALUES, POSITION_VALUES,
        [this](TargetPosition position) { return TargetFilter::GetCardPosition(position, _source); });
    const auto sides = PartBits<std::uint8_t>(filter.Sides, TARGET_SIDE_VALUES, SIDE_VALUES, [this](TargetSide side) {
        return TargetFilter::GetCardSide(side, _source);
    });
    const auto types = PartBits<std::uint8_t>(filter.Types, TARGET_TYPE_VALUES, TYPE_VALUES,
                                              [](TargetType type) { return TargetFilter::GetCardType(type); });
    _direct = positions && sides && types;
    if (!_direct)
        return;
    _positions = *positions;
    _sides = *sides;
    _types = *types;
}

} // namespace qel
