#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace qel {

// One argument of a composite format. Integers keep whether they were exactly 32-bit signed,
// which plural formatting depends on.
class FormatArg {
public:
    using Value = std::variant<std::monostate, bool, std::int32_t, std::int64_t, std::uint64_t, float, double, std::string>;

    FormatArg() = default;
    FormatArg(std::nullptr_t) {}
    FormatArg(bool v) : _value(v) {}
    FormatArg(float v) : _value(v) {}
    FormatArg(double v) : _value(v) {}
    FormatArg(char v) : _value(std::string(1, v)) {}
    FormatArg(const char* v) : _value(v ? std::string(v) : std::string()) {}
    FormatArg(std::string v) : _value(std::move(v)) {}
    FormatArg(std::string_view v) : _value(std::string(v)) {}
    template <class T>
        requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>)
    FormatArg(T v) : _value(FromInteger(v)) {}

    const Value& Get() const { return _value; }
    bool IsNull() const { return std::holds_alternative<std::monostate>(_value); }
    bool IsInt32() const { return std::holds_alternative<std::int32_t>(_value); }
    std::int32_t AsInt32() const { return std::get<std::int32_t>(_value); }

    // The argument's ordinary text with an optional format: numbers take standard formats
    // (D, F, N, P, X with an optional digit count) or custom ones ("0.##", "#,0", sections split
    // by ';'); other values ignore the format. Invariant culture; null gives "".
    std::string ToString(std::string_view format = {}) const;

private:
    template <class T>
    static Value FromInteger(T v) {
        if constexpr (std::is_same_v<T, std::int32_t>)
            return Value(std::in_place_type<std::int32_t>, v);
        else if constexpr (std::is_signed_v<T>)
            return Value(std::in_place_type<std::int64_t>, static_cast<std::int64_t>(v));
        else
            return Value(std::in_place_type<std::uint64_t>, static_cast<std::uint64_t>(v));
    }

    Value _value;
};

// Hook for placeholder formatting, e.g. plural word lists ("{0:hour;hours}"): called for every
// placeholder with the text after the colon (empty when none). Implementations fall back to
// arg.ToString(format) for what they do not handle.
class ICustomFormatter {
public:
    virtual ~ICustomFormatter() = default;
    virtual std::string Format(std::string_view format, const FormatArg& arg) const = 0;
};

// A malformed pattern: an unmatched brace, a bad index, an index beyond the arguments, or a
// text that would grow beyond MAX_FORMATTED_LENGTH.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The longest text a composite format produces, in bytes; localized patterns come from outside,
// and real texts stay thousands of times shorter.
inline constexpr std::size_t MAX_FORMATTED_LENGTH = 4 * 1024 * 1024;

// Fills a composite pattern: "{0}", "{1:0.##}", "{2,-5}" (alignment), "{{" and "}}" for
// literal braces. Throws FormatError for a malformed pattern.
std::string FormatArgs(std::string_view pattern, std::span<const FormatArg> args,
                       const ICustomFormatter* formatter = nullptr);

template <class... A>
std::string Format(std::string_view pattern, const A&... args) {
    const FormatArg list[] = {FormatArg(args)..., FormatArg()};
    return FormatArgs(pattern, std::span<const FormatArg>(list, sizeof...(A)));
}

template <class... A>
std::string FormatWith(const ICustomFormatter& formatter, std::string_view pattern, const A&... args) {
    const FormatArg list[] = {FormatArg(args)..., FormatArg()};
    return FormatArgs(pattern, std::span<const FormatArg>(list, sizeof...(A)), &formatter);
}

} // namespace qel
