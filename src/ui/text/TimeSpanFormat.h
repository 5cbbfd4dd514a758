#pragma once

#include "foundation/time/Ticks.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <boost/describe/enum.hpp>

namespace qel {

// The countdown formatter: the first variant whose `Max` is above the span formats it, else
// the default format. Immutable after construction. Below one hour both stock kinds write
// "mm:ss"; below 25 hours hours and minutes, from 25 hours on days and hours, with the texts
// of the localization tables. A negative span is written as zero ("00:00"). Main thread only
// (it reads the localization service).
class TimeSpanFormat {
public:
    using TimeSpan = Ticks;
    using FormatFunc = std::function<std::string(TimeSpan)>;

    struct Variant {
        TimeSpan Max;      // exclusive upper limit
        FormatFunc Format;
    };

    enum class FormatType : std::int32_t { Default = 0, Compact = 1 };
    BOOST_DESCRIBE_NESTED_ENUM(FormatType, Default, Compact)

    struct DefaultLocalization {
        static constexpr const char* Average = "TimeSpanFormat.Default.Average";
        static constexpr const char* Long = "TimeSpanFormat.Default.Long";
    };
    struct CompactLocalization {
        static constexpr const char* Average = "TimeSpanFormat.Compact.Average";
        static constexpr const char* Long = "TimeSpanFormat.Compact.Long";
    };

    TimeSpanFormat(std::vector<Variant> variants, FormatFunc defaultFormat)
        : _variants(std::move(variants)), _defaultFormat(std::move(defaultFormat)) {}

    std::string Format(TimeSpan timeSpan) const;

    // Plural-aware texts of the language current when it is built (it keeps them).
    static TimeSpanFormat Default();
    // Plain texts looked up at every call, so they follow a language change.
    static TimeSpanFormat Compact();
    static TimeSpanFormat ForType(FormatType type);

private:
    std::vector<Variant> _variants;
    FormatFunc _defaultFormat;
};

} // namespace qel
