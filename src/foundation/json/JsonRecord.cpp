/*
 * Parses JSON text, converts numbers exactly and builds error texts that say where reading failed.
 * ParseValue returns a tree the caller may keep, while ParseInto hands a short-lived tree to a
 * reader function. Both use the same options and go to SyntaxError when the text is malformed.
 * Errors inside well-formed JSON are worded by JsonReadContext::Fail from the path of keys and
 * indexes.
 */
#include "foundation/json/JsonRecord.h"

#include <boost/json/monotonic_resource.hpp>
#include <boost/json/parse.hpp>
#include <boost/json/stream_parser.hpp>

#include <algorithm>
#include <exception>

namespace qel {

bool JsonReadContext::Fail(std::string_view what) {
    std::string path;
    // Keys are joined by dots and indexes go in brackets: "remoteBundles", 2, "size" gives
    // "remoteBundles[2].size: " and then the reason.
    for (const auto& part : _path) {
        if (const auto* key = std::get_if<std::string_view>(&part)) {
            if (!path.empty())
                path.push_back('.');
            path.append(*key);
        } else {
            path += "[" + std::to_string(std::get<std::size_t>(part)) + "]";
        }
    }
    _error = path.empty() ? std::string(what) : path + ": " + std::string(what);
    // The constant false lets a reader record the error and give up in one return statement.
    return false;
}

namespace json_detail {

// Accepts a number of any JSON kind as long as its value fits exactly: 1e3 is parsed as a double
// and gives 1000, while 1.5 is refused. On false `out` is left as it was.
bool ReadInt64(const boost::json::value& v, std::int64_t& out) {
    if (v.is_int64()) {
        out = v.get_int64();
        return true;
    }
    if (v.is_uint64()) {
        if (v.get_uint64() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return false;
        out = static_cast<std::int64_t>(v.get_uint64());
        return true;
    }
    if (v.is_double()) {
        // The range test is written negated so that a NaN, for which both comparisons are false,
        // is refused too.
        const double d = v.get_double();
        // 2^63 is exact as a double; the range test is done before the conversion.
        if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0) || std::trunc(d) != d)
            return false;
        out = static_cast<std::int64_t>(d);
        return true;
    }
    return false;
}

bool ReadUInt64(const boost::json::value& v, std::uint64_t& out) {
    if (v.is_uint64()) {
        out = v.get_uint64();
        return true;
    }
    if (v.is_int64()) {
        if (v.get_int64() < 0)
            return false;
        out = static_cast<std::uint64_t>(v.get_int64());
        return true;
    }
    if (v.is_double()) {
        const double d = v.get_double();
        // The upper bound is 2^64, exact as a double and itself excluded, so the conversion below
        // stays in range.
        if (!(d >= 0.0 && d < 18446744073709551616.0) || std::trunc(d) != d)
            return false;
        out = static_cast<std::uint64_t>(d);
        return true;
    }
    return false;
}

} // namespace json_detail

namespace JsonRecord {

namespace {

constexpr std::size_t MAX_DEPTH = 64;

// Shared by the first parse and by SyntaxError's second one; with another depth limit there, the
// second pass could go past the place where the first stopped.
boost::json::parse_options Options() {
    boost::json::parse_options options;
    options.max_depth = MAX_DEPTH;
    return options;
}

// "invalid JSON at line L, column C: <what>": where the parser stopped, counted from 1
// (columns in bytes).
std::string SyntaxError(std::string_view text, const boost::system::error_code& ec) {
    // The error code carries no position, so the text is parsed again with a parser that tells how
    // many bytes it took.
    boost::json::stream_parser parser({}, Options());
    boost::system::error_code at;
    std::size_t used = parser.write_some(text.data(), text.size(), at);
    // Text that breaks off early, such as "[1,", raises no error in this pass, so the position is
    // the end of the text.
    if (!at)
        used = text.size();
    const std::string_view read = text.substr(0, used);
    const std::size_t line = 1 + static_cast<std::size_t>(std::count(read.begin(), read.end(), '\n'));
    const std::size_t lineStart = read.rfind('\n');
    // With 7 bytes read and the last newline at offset 4, the line starts at 5 and the column is 1
    // + 7 - 5 = 3. Without a newline the column is 1 + used.
    const std::size_t column = 1 + used - (lineStart == std::string_view::npos ? 0 : lineStart + 1);
    return "invalid JSON at line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + ec.message();
}

} // namespace

std::optional<boost::json::value> ParseValue(std::string_view text, std::string* error) {
    try {
        boost::system::error_code ec;
        // Syntax errors come back in `ec`; what still throws, such as a failed allocation, is
        // caught below, so the caller sees both as an empty result.
        boost::json::value value = boost::json::parse(text, ec, {}, Options());
        if (ec) {
            if (error)
                *error = SyntaxError(text, ec);
            return std::nullopt;
        }
        return value;
    } catch (const std::exception& e) {
        if (error)
            *error = std::string("invalid JSON: ") + e.what();
        return std::nullopt;
    }
}

std::string Serialize(const boost::json::value& value) {
    std::string out;
    JsonWriter w(out);
    w.Value(value);
    return out;
}

std::string SerializeIndented(const boost::json::value& value) {
    std::string out;
    JsonWriter w(out, true);
    w.Value(value);
    return out;
}

namespace detail {

// The type-free half of reading a record: `out` goes unchanged to `read`, which has to know its
// real type.
bool ParseInto(std::string_view text, std::string* error,
               bool (*read)(const boost::json::value&, void*, std::string*), void* out) {
    // The parsed tree lives only while it is read, so it is built in one arena.
    unsigned char buffer[4096];
    try {
        // Declared before `value` so that it is destroyed after it. The stack buffer is used
        // first, and larger trees go on to the heap.
        boost::json::monotonic_resource arena(buffer, sizeof buffer);
        boost::system::error_code ec;
        boost::json::value value = boost::json::parse(text, ec, &arena, Options());
        if (ec) {
            if (error)
                *error = SyntaxError(text, ec);
            return false;
        }
        // Whatever `read` keeps has to be its own copy, since the tree and its arena are gone on
        // return. An exception from `read` is also caught below and becomes a false result.
        return read(value, out, error);
    } catch (const std::exception& e) {
        if (error)
            *error = std::string("invalid JSON: ") + e.what();
        return false;
    }
}

} // namespace detail

} // namespace JsonRecord

} // namespace qel
