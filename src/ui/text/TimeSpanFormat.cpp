/*
 * Writes a tick count as short text, choosing the formatter by size. Format walks the variants in
 * order and falls back to the default function; the stock factories build those functions, which
 * cut the span into parts with Split and put them into a pattern. Default captures its localized
 * patterns when built, while Compact looks them up inside its functions.
 */
#include "ui/text/TimeSpanFormat.h"

#include "foundation/localization/CompositeFormat.h"
#include "foundation/localization/LocalizationService.h"
#include "foundation/localization/LocalizationUtility.h"

#include <array>
#include <memory>

namespace qel {
namespace {

constexpr std::int64_t TicksPerSecond = 10'000'000;
constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

// The parts of a span, a negative one counting as zero.
struct Parts {
    std::int64_t days, totalHours;
    std::int32_t hours, minutes, seconds;
};

// Whole units only, rounded down. For 24 h 30 min, `totalHours` is 24 while `days` is 1 and
// `hours` is 0; 59.9 s gives 59 seconds.
Parts Split(TimeSpanFormat::TimeSpan span)
{
    const std::int64_t t = span.count() < 0 ? 0 : span.count();
    return {t / TicksPerDay, t / TicksPerHour, static_cast<std::int32_t>(t / TicksPerHour % 24),
            static_cast<std::int32_t>(t / TicksPerMinute % 60), static_cast<std::int32_t>(t / TicksPerSecond % 60)};
}

std::string MinutesSeconds(TimeSpanFormat::TimeSpan span)
{
    const Parts p = Split(span);
    return qel::Format("{0:00}:{1:00}", p.minutes, p.seconds);
}

// A localized pattern that does not parse is shown unfilled rather than failing the screen.
std::string Fill(const std::string& pattern, std::span<const FormatArg> args, const ICustomFormatter* formatter)
{
    // Only FormatError is caught here; other exceptions reach the caller.
    try {
        return FormatArgs(pattern, args, formatter);
    } catch (const FormatError&) {
        return pattern;
    }
}

const TimeSpanFormat::TimeSpan OneHour{TicksPerHour};
const TimeSpanFormat::TimeSpan TwentyFiveHours{25 * TicksPerHour};

} // namespace

std::string TimeSpanFormat::Format(TimeSpan timeSpan) const
{
    // The limits must ascend, as the first match wins: exactly one hour is not below OneHour and
    // goes on to the next variant.
    for (const Variant& v : _variants)
        if (v.Max > timeSpan)
            return v.Format(timeSpan);
    return _defaultFormat(timeSpan);
}

TimeSpanFormat TimeSpanFormat::Default()
{
    const LocalizationService& service = LocalizationService::Instance();
    // Captured by value below, since the functions outlive this call; both share the one
    // formatter.
    std::shared_ptr<const ICustomFormatter> plural = service.GetPluralFormat("{0} {1}");
    const std::string average = service.GetValue(DefaultLocalization::Average);
    const std::string longText = service.GetValue(DefaultLocalization::Long);
    std::vector<Variant> variants{
        {OneHour, MinutesSeconds},
        {TwentyFiveHours,
         [plural, average](TimeSpan span) {
             const Parts p = Split(span);
             // Total hours rather than hours of the day: this variant runs up to 25 h, so 24 h 30
             // min passes 24 and 30, not 0 and 30.
             const std::array<FormatArg, 2> args{static_cast<std::int32_t>(p.totalHours), p.minutes};
             return Fill(average, args, plural.get());
         }},
    };
    return TimeSpanFormat(std::move(variants), [plural, longText](TimeSpan span) {
        const Parts p = Split(span);
        const std::array<FormatArg, 2> args{SaturatedNarrow<std::int32_t>(p.days), p.hours};
        return Fill(longText, args, plural.get());
    });
}

TimeSpanFormat TimeSpanFormat::Compact()
{
    std::vector<Variant> variants{
        {OneHour, MinutesSeconds},
        {TwentyFiveHours,
         [](TimeSpan span) {
             const Parts p = Split(span);
             const std::array<FormatArg, 2> args{static_cast<double>(p.totalHours), p.minutes};
             return Fill(LocalizationUtility::LocalizeKey(CompactLocalization::Average), args, nullptr);
         }},
    };
    return TimeSpanFormat(std::move(variants), [](TimeSpan span) {
        const Parts p = Split(span);
        // Reached from 25 h on, so `days` is at least 1: 49 h passes 2 and 1.
        const std::array<FormatArg, 2> args{static_cast<double>(p.days), p.hours};
        return Fill(LocalizationUtility::LocalizeKey(CompactLocalization::Long), args, nullptr);
    });
}

TimeSpanFormat TimeSpanFormat::ForType(FormatType type)
{
    return type == FormatType::Compact ? Compact() : Default();
}

} // namespace qel
