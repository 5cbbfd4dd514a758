/*
 * Expands patterns such as "{0,-8:N2}" into text. FormatArgs scans the pattern, gets the text of
 * each item from the caller's formatter or from FormatArg::ToString, and pads it to the requested
 * width. Finite numbers are turned into a Decimal, a string of decimal digits with an exponent, so
 * that rounding, scaling and grouping work on digits and add no binary error. FormatNumber then
 * chooses between a letter format and a custom picture made of '0' and '#'. A malformed pattern or
 * an overlong result throws FormatError.
 */
#include "foundation/localization/CompositeFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

namespace qel {

namespace {

// A number as 0.digits x 10^exponent; no leading zeros in digits, empty digits = zero.
struct Decimal {
    // 123.45 is digits "12345" with exponent 3, and 0.05 is digits "5" with exponent -1. A
    // positive exponent is thus the number of digits before the point.
    bool negative = false;
    std::string digits;
    int exponent = 0;

    bool IsZero() const { return digits.empty(); }
};

// Dropping trailing zeros leaves the exponent alone, since the digits stand after the point. When
// no digit is left the sign goes too, so -0.001 under "F2" shows as "0.00", not "-0.00".
void StripTrailingZeros(Decimal& d) {
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    if (d.digits.empty()) {
        d.exponent = 0;
        d.negative = false;
    }
}

Decimal FromUnsigned(std::uint64_t v, bool negative) {
    Decimal d;
    d.negative = negative;
    if (v == 0)
        return d;
    d.digits = std::to_string(v);
    // Must be taken before the zeros are stripped: 1200 becomes digits "12" with exponent 4.
    d.exponent = static_cast<int>(d.digits.size());
    StripTrailingZeros(d);
    d.negative = negative;
    return d;
}

Decimal FromSigned(std::int64_t v) {
    const bool negative = v < 0;
    // Negating in unsigned arithmetic also works for the smallest 64-bit value, whose positive
    // counterpart does not fit in a signed one.
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    return FromUnsigned(magnitude, negative);
}

// Doubles keep 15 significant digits and floats 7 before formatting, as the number texts of
// the client always did; this makes 1.005 show as 1.01 under "0.##".
Decimal FromFloating(double v, int significant) {
    Decimal d;
    if (v == 0 || !std::isfinite(v))
        return d;
    char buf[64];
    // The nearest double to 1.005 lies slightly below it; printing 15 significant digits gives
    // 1.00500000000000e+00, so the later rounding sees a real 5.
    std::snprintf(buf, sizeof buf, "%.*e", significant - 1, v);
    const char* p = buf;
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    // Collecting digits only skips the decimal separator, whichever character the C locale uses
    // for it.
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            d.digits.push_back(*p);
    int exp10 = 0;
    if (*p == 'e')
        exp10 = std::atoi(p + 1);
    // The printed form has one digit before the point while Decimal has none, hence the extra one:
    // 1.2345e+03 is 0.12345 x 10^4.
    d.exponent = exp10 + 1;
    StripTrailingZeros(d);
    return d;
}

// Rounds half away from zero to `decimals` digits after the point.
void Round(Decimal& d, int decimals) {
    if (d.IsZero())
        return;
    // Number of leading digits that survive. Below zero the value is under a tenth of the last
    // shown place and vanishes. Exactly zero can still round up: 0.05 to one decimal has keep 0,
    // its first digit is 5, and the carry below makes it 0.1.
    const long keep = static_cast<long>(d.exponent) + decimals;
    if (keep < 0) {
        d = Decimal{};
        return;
    }
    if (keep >= static_cast<long>(d.digits.size()))
        return;
    const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        long i = keep - 1;
        for (; i >= 0; --i) {
            if (d.digits[static_cast<std::size_t>(i)] == '9') {
                d.digits[static_cast<std::size_t>(i)] = '0';
            } else {
                ++d.digits[static_cast<std::size_t>(i)];
                break;
            }
        }
        // The carry ran past the first digit. For 9.995 to two decimals, "999" turns into "000",
        // then "1000" with exponent 2, which is 10.
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.exponent;
        }
    }
    StripTrailingZeros(d);
}

// Gives an empty string for values below one, leaving it to the caller whether a zero is shown.
// Stripped zeros come back here: digits "12" with exponent 4 give "1200".
std::string IntegerDigits(const Decimal& d) {
    if (d.exponent <= 0)
        return {};
    std::string out = d.digits.substr(0, std::min<std::size_t>(d.digits.size(), static_cast<std::size_t>(d.exponent)));
    out.append(static_cast<std::size_t>(d.exponent) - out.size(), '0');
    return out;
}

// The digits after the point, without trailing zeros.
std::string FractionDigits(const Decimal& d) {
    if (static_cast<long>(d.digits.size()) <= d.exponent)
        return {};
    std::string out;
    // A negative exponent stands for zeros right after the point: 0.05 gives "0" followed by "5".
    if (d.exponent < 0)
        out.assign(static_cast<std::size_t>(-d.exponent), '0');
    out.append(d.digits.substr(static_cast<std::size_t>(std::max(d.exponent, 0))));
    return out;
}

// Moves the decimal point, so it is exact. Zero keeps exponent 0, as its empty digits require.
void Scale(Decimal& d, int powerOfTen) {
    if (!d.IsZero())
        d.exponent += powerOfTen;
}

std::string Group(const std::string& integer) {
    std::string out;
    const std::size_t n = integer.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A comma goes where the count of remaining digits is a multiple of three: "1234567" gets
        // one before the 2 and one before the 5.
        if (i > 0 && (n - i) % 3 == 0)
            out.push_back(',');
        out.push_back(integer[i]);
    }
    return out;
}

std::string Fixed(Decimal d, int decimals, bool grouped) {
    // Rounding has to precede the split, because a carry can lengthen the integer part: 999.995
    // with two decimals and grouping gives "1,000.00".
    Round(d, decimals);
    std::string integer = IntegerDigits(d);
    if (integer.empty())
        integer = "0";
    std::string out = d.negative ? "-" : "";
    out += grouped ? Group(integer) : integer;
    if (decimals > 0) {
        std::string fraction = FractionDigits(d);
        // Only ever pads, since rounding left at most this many fraction digits.
        fraction.resize(static_cast<std::size_t>(decimals), '0');
        out += '.';
        out += fraction;
    }
    return out;
}

// Splits a custom format into its ';' sections, honouring quotes and backslash escapes.
std::vector<std::string_view> Sections(std::string_view format) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    char quote = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        // Inside quotes a backslash is an ordinary character. The two passes in CustomFormat
        // follow the same rule, and the three scans must agree on what is literal.
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '\\') {
            ++i;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == ';') {
            out.push_back(format.substr(start, i - start));
            start = i + 1;
        }
    }
    // The remainder is added even when empty, so there is at least one section and the caller may
    // use the first unchecked.
    out.push_back(format.substr(start));
    return out;
}

// Formats by picture in two passes: the first measures the placeholders, the second writes. For
// 1234.5 under "#,##0.00" the first finds grouping, one required integer digit and two required
// decimals; the second then produces "1,234.50".
std::string CustomFormat(Decimal d, std::string_view format) {
    const auto sections = Sections(format);
    std::string_view section = sections[0];
    bool writeSign = d.negative;
    // The section is chosen from the value before rounding, so 0.001 under "0.0;-0.0;zero" takes
    // the first one and shows "0.0". An empty third section makes zero disappear.
    if (sections.size() >= 3 && d.IsZero()) {
        section = sections[2];
    } else if (sections.size() >= 2 && d.negative && !sections[1].empty()) {
        section = sections[1];
        // A negative section supplies its own sign: -5 under "0;(0)" gives "(5)". If that section
        // is empty, the first one is used and the minus stays.
        writeSign = false;
    }

    // First pass: the shape of the number part.
    int minInteger = 0;
    int minFraction = 0;
    int maxFraction = 0;
    bool grouped = false;
    int scale = 0;
    bool inFraction = false;
    bool seenIntegerPlaceholder = false;
    bool seenZero = false;
    // Commas seen since the last integer placeholder. Their meaning depends on what follows:
    // another placeholder makes them grouping, while the point or the end of the section makes
    // each divide by 1000. So 1234567 under "0,," shows "1".
    int pendingCommas = 0;
    for (std::size_t i = 0; i < section.size(); ++i) {
        const char c = section[i];
        if (c == '\\') {
            ++i;
            continue;
        }
        if (c == '\'' || c == '"') {
            const auto close = section.find(c, i + 1);
            i = close == std::string_view::npos ? section.size() : close;
            continue;
        }
        if (!inFraction) {
            if (c == '0' || c == '#') {
                if (pendingCommas > 0 && seenIntegerPlaceholder)
                    grouped = true;
                pendingCommas = 0;
                seenIntegerPlaceholder = true;
                if (c == '0')
                    seenZero = true;
                // Every placeholder from the first '0' on demands a digit, so "#00#" needs three.
                if (seenZero)
                    ++minInteger;
            } else if (c == ',') {
                if (seenIntegerPlaceholder)
                    ++pendingCommas;
            } else if (c == '.') {
                inFraction = true;
                scale += 3 * pendingCommas;
                pendingCommas = 0;
            } else if (c == '%') {
                scale -= 2;
            }
        } else {
            if (c == '0' || c == '#') {
                ++maxFraction;
                // The last '0' sets the minimum: "0.#0" shows two decimals.
                if (c == '0')
                    minFraction = maxFraction;
            } else if (c == '%') {
                scale -= 2;
            }
        }
    }
    if (!inFraction)
        scale += 3 * pendingCommas;
    const bool hasPlaceholders = seenIntegerPlaceholder || maxFraction > 0;

    // Scaling comes first so that decimals are counted on the displayed value: 0.12345 under
    // "0.0%" becomes 12.345 and then "12.3%".
    Scale(d, -scale);
    Round(d, maxFraction);
    // The sign was copied before rounding, so it must be dropped here too: -0.4 under "0" gives
    // "0".
    if (d.IsZero())
        writeSign = false;
    std::string integer = IntegerDigits(d);
    // Padding precedes grouping so that the added zeros are grouped as well: 5 under "0,000" gives
    // "0,005". With no '0' before the point nothing is added, and 0.5 under "#.#" gives ".5".
    if (static_cast<int>(integer.size()) < minInteger)
        integer.insert(0, static_cast<std::size_t>(minInteger) - integer.size(), '0');
    if (grouped)
        integer = Group(integer);
    std::string fraction = FractionDigits(d);
    if (static_cast<int>(fraction.size()) < minFraction)
        fraction.resize(static_cast<std::size_t>(minFraction), '0');

    // Second pass: literals in place, the integer digits at the first integer placeholder and
    // the fraction digits at the first fraction placeholder.
    std::string out = writeSign && hasPlaceholders ? "-" : "";
    inFraction = false;
    bool integerWritten = false;
    bool fractionWritten = false;
    for (std::size_t i = 0; i < section.size(); ++i) {
        const char c = section[i];
        if (c == '\\') {
            // The escaped character is copied as it is; a lone backslash at the end writes
            // nothing.
            if (i + 1 < section.size())
                out.push_back(section[++i]);
            continue;
        }
        if (c == '\'' || c == '"') {
            const auto close = section.find(c, i + 1);
            // An unclosed quote extends to the end of the section.
            const auto end = close == std::string_view::npos ? section.size() : close;
            out.append(section.substr(i + 1, end - i - 1));
            i = end;
            continue;
        }
        if (!inFraction) {
            if (c == '0' || c == '#') {
                if (!integerWritten)
                    out += integer;
                integerWritten = true;
                continue;
            }
            if (c == ',')
                continue;
            if (c == '.') {
                inFraction = true;
                if (!integerWritten && seenIntegerPlaceholder) {
                    out += integer;
                    integerWritten = true;
                }
                // The point appears only with digits after it: 2 under "0.##" gives "2".
                if (!fraction.empty())
                    out.push_back('.');
                continue;
            }
        } else if (c == '0' || c == '#') {
            if (!fractionWritten)
                out += fraction;
            fractionWritten = true;
            continue;
        }
        out.push_back(c);
    }
    return out;
}

// Accepts one ASCII letter with an optional number, three characters at most; FormatNumber treats
// other text as a custom picture. Precision stays -1 when none is given, so each kind can apply
// its own default.
bool ParseStandard(std::string_view format, char& kind, int& precision) {
    if (format.empty() || format.size() > 3)
        return false;
    const char c = format[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
        return false;
    precision = -1;
    if (format.size() > 1) {
        int p = 0;
        auto [ptr, ec] = std::from_chars(format.data() + 1, format.data() + format.size(), p);
        if (ec != std::errc() || ptr != format.data() + format.size())
            return false;
        precision = p;
    }
    // Clearing this bit uppercases an ASCII letter. Hex output looks at the original letter again
    // to choose the case of its digits.
    kind = static_cast<char>(c & ~0x20);
    return true;
}

std::string DefaultDouble(double v, bool isFloat) {
    if (std::isnan(v))
        return "NaN";
    if (std::isinf(v))
        return v > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    // A float is converted as a float: 0.1f gives "0.1", whereas its double value would print the
    // long binary tail.
    auto res = isFloat ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(v))
                       : std::to_chars(buf, buf + sizeof buf, v);
    std::string out(buf, res.ptr);
    const auto e = out.find('e');
    // Rewrites the exponent with a capital E, an explicit sign and at least two digits: 1e+20
    // becomes "1E+20".
    if (e != std::string::npos) {
        std::string mantissa = out.substr(0, e);
        std::string exponent = out.substr(e + 1);
        char sign = '+';
        if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) {
            sign = exponent[0];
            exponent.erase(0, 1);
        }
        if (exponent.size() < 2)
            exponent.insert(0, 2 - exponent.size(), '0');
        out = mantissa + "E" + sign + exponent;
    }
    return out;
}

std::string Hex(std::uint64_t v, int precision, bool upper) {
    static constexpr char lower[] = "0123456789abcdef";
    static constexpr char upperDigits[] = "0123456789ABCDEF";
    const char* digits = upper ? upperDigits : lower;
    std::string out;
    // The body runs once even for zero, which therefore gives "0".
    do {
        out.insert(out.begin(), digits[v & 0xF]);
        v >>= 4;
    } while (v != 0);
    if (precision > static_cast<int>(out.size()))
        out.insert(0, static_cast<std::size_t>(precision) - out.size(), '0');
    return out;
}

// The plain text is the result when there is no format or the letter does not apply, such as D or
// X on a floating value. The bits are used for hex alone, so floating callers pass 0.
std::string FormatNumber(const Decimal& d, std::string_view format, const std::string& plain, bool integral,
                         std::uint64_t bits) {
    if (format.empty())
        return plain;
    char kind = 0;
    int precision = -1;
    if (ParseStandard(format, kind, precision)) {
        switch (kind) {
        case 'D':
            if (!integral)
                return plain;
            {
                std::string digits = IntegerDigits(d);
                if (digits.empty())
                    digits = "0";
                // The precision counts digits without the sign: -5 under "D3" gives "-005".
                if (precision > static_cast<int>(digits.size()))
                    digits.insert(0, static_cast<std::size_t>(precision) - digits.size(), '0');
                return (d.negative ? "-" : "") + digits;
            }
        case 'F': return Fixed(d, precision < 0 ? 2 : precision, false);
        case 'N': return Fixed(d, precision < 0 ? 2 : precision, true);
        case 'P': {
            Decimal scaled = d;
            // Scaled on a copy before rounding, so 0.256 under "P1" gives "25.6%".
            Scale(scaled, 2);
            return Fixed(scaled, precision < 0 ? 2 : precision, true) + "%";
        }
        case 'X':
            if (!integral)
                return plain;
            return Hex(bits, precision, format[0] == 'X');
        default: return plain;
        }
    }
    return CustomFormat(d, format);
}

constexpr const char* TOO_LONG = "formatted text too long";

} // namespace

std::string FormatArg::ToString(std::string_view format) const {
    return std::visit(
        [&](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return {};
            } else if constexpr (std::is_same_v<T, bool>) {
                return v ? "True" : "False";
            } else if constexpr (std::is_same_v<T, std::string>) {
                return v;
            } else if constexpr (std::is_same_v<T, std::int32_t>) {
                // Going through 32 bits keeps the hex form of a negative value at eight digits: -1
                // under "X" is "FFFFFFFF".
                return FormatNumber(FromSigned(v), format, std::to_string(v), true,
                                    static_cast<std::uint32_t>(v));
            } else if constexpr (std::is_same_v<T, std::int64_t>) {
                return FormatNumber(FromSigned(v), format, std::to_string(v), true, static_cast<std::uint64_t>(v));
            } else if constexpr (std::is_same_v<T, std::uint64_t>) {
                return FormatNumber(FromUnsigned(v, false), format, std::to_string(v), true, v);
            } else if constexpr (std::is_same_v<T, float>) {
                // Decimal cannot hold infinity or NaN, so these skip the format and show their
                // names.
                if (!std::isfinite(v))
                    return DefaultDouble(v, true);
                return FormatNumber(FromFloating(v, 7), format, DefaultDouble(v, true), false, 0);
            } else {
                if (!std::isfinite(v))
                    return DefaultDouble(v, false);
                return FormatNumber(FromFloating(v, 15), format, DefaultDouble(v, false), false, 0);
            }
        },
        _value);
}

std::string FormatArgs(std::string_view pattern, std::span<const FormatArg> args, const ICustomFormatter* formatter) {
    std::string out;
    out.reserve(pattern.size() + 16 * args.size());
    const std::size_t n = pattern.size();
    std::size_t i = 0;
    while (i < n) {
        // Checked on each round because literal characters are appended without a check of their
        // own.
        if (out.size() > MAX_FORMATTED_LENGTH)
            throw FormatError(TOO_LONG);
        const char c = pattern[i];
        if (c == '}') {
            if (i + 1 < n && pattern[i + 1] == '}') {
                out.push_back('}');
                i += 2;
                continue;
            }
            throw FormatError("unmatched '}' in format pattern");
        }
        if (c != '{') {
            out.push_back(c);
            ++i;
            continue;
        }
        if (i + 1 < n && pattern[i + 1] == '{') {
            out.push_back('{');
            i += 2;
            continue;
        }
        ++i;
        std::size_t index = 0;
        bool hasDigit = false;
        while (i < n && pattern[i] >= '0' && pattern[i] <= '9') {
            index = index * 10 + static_cast<std::size_t>(pattern[i] - '0');
            // Testing after each digit stops a long run of digits before the index can overflow.
            if (index > 1000000)
                throw FormatError("format item index too large");
            hasDigit = true;
            ++i;
        }
        if (!hasDigit)
            throw FormatError("format item without index");
        while (i < n && pattern[i] == ' ')
            ++i;
        long alignment = 0;
        if (i < n && pattern[i] == ',') {
            ++i;
            while (i < n && pattern[i] == ' ')
                ++i;
            bool left = false;
            if (i < n && pattern[i] == '-') {
                left = true;
                ++i;
            }
            bool hasWidth = false;
            while (i < n && pattern[i] >= '0' && pattern[i] <= '9') {
                alignment = alignment * 10 + (pattern[i] - '0');
                if (alignment > 1000000)
                    throw FormatError("format item alignment too large");
                hasWidth = true;
                ++i;
            }
            if (!hasWidth)
                throw FormatError("format item alignment without width");
            // A negative alignment means left-aligned: "{0,-5}" with "ab" adds three blanks after
            // the text, "{0,5}" adds them before it.
            if (left)
                alignment = -alignment;
            while (i < n && pattern[i] == ' ')
                ++i;
        }
        std::string_view itemFormat;
        if (i < n && pattern[i] == ':') {
            // The item format ends at the first '}', even one inside quotes, so a format cannot
            // contain that character.
            const std::size_t start = ++i;
            while (i < n && pattern[i] != '}') {
                if (pattern[i] == '{')
                    throw FormatError("'{' inside a format item");
                ++i;
            }
            itemFormat = pattern.substr(start, i - start);
        }
        if (i >= n || pattern[i] != '}')
            throw FormatError("unterminated format item");
        ++i;
        if (index >= args.size())
            throw FormatError("format item index beyond the arguments");
        // When a formatter is given it handles every item, including those without a format, for
        // which it receives an empty view.
        std::string text = formatter ? formatter->Format(itemFormat, args[index]) : args[index].ToString(itemFormat);
        const std::size_t width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
        // The check at the top of the loop guarantees that the output is within the limit here, so
        // the subtraction cannot wrap. Testing before appending also keeps a huge width from
        // allocating its blanks.
        if (std::max(text.size(), width) > MAX_FORMATTED_LENGTH - out.size())
            throw FormatError(TOO_LONG);
        if (text.size() < width && alignment > 0)
            out.append(width - text.size(), ' ');
        out += text;
        if (text.size() < width && alignment < 0)
            out.append(width - text.size(), ' ');
    }
    // Covers a literal added in the last round, after which the loop's own check no longer runs.
    if (out.size() > MAX_FORMATTED_LENGTH)
        throw FormatError(TOO_LONG);
    return out;
}

} // namespace qel
