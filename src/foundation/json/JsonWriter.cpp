/*
 * Builds JSON text by appending straight to the caller's string, with no tree in between. Values,
 * keys and opening brackets all pass through BeforeValue, which decides on comma and line break
 * from two pieces of state: a flag per open container and the mark left by a key. The Value
 * overloads walk a Boost.JSON tree recursively through the same calls, so both routes give the
 * same layout.
 */
#include "foundation/json/JsonWriter.h"

#include <charconv>
#include <cmath>

namespace qel {

void JsonWriter::NewLine(std::size_t depth) {
    _out.push_back('\n');
    _out.append(depth * 2, ' ');
}

// In {"a":1,"b":2} the first key finds a false flag and writes no comma, 1 only clears the key
// mark, and the second key finds the flag true and writes the comma. At top level there is no
// container, hence no separator.
void JsonWriter::BeforeValue() {
    if (_afterKey) {
        _afterKey = false;
        return;
    }
    if (_hasItems.empty())
        return;
    if (_hasItems.back())
        _out.push_back(',');
    _hasItems.back() = true;
    if (_indented)
        NewLine(_hasItems.size());
}

// The separator must come before the push, because it belongs to the parent container's flag.
void JsonWriter::Open(char bracket) {
    BeforeValue();
    _out.push_back(bracket);
    _hasItems.push_back(false);
}

// Popping before the line break puts the bracket at the parent's depth. An empty container stays
// "[]" or "{}" even when indenting.
void JsonWriter::Close(char bracket) {
    const bool hadItems = !_hasItems.empty() && _hasItems.back();
    if (!_hasItems.empty())
        _hasItems.pop_back();
    if (_indented && hadItems)
        NewLine(_hasItems.size());
    _out.push_back(bracket);
}

void JsonWriter::Null() {
    BeforeValue();
    _out += "null";
}

void JsonWriter::Bool(bool value) {
    BeforeValue();
    _out += value ? "true" : "false";
}

void JsonWriter::Int(std::int64_t value) {
    BeforeValue();
    // The longest 64-bit integers take 20 characters, sign included, so the conversion cannot run
    // out of room.
    char buf[24];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    _out.append(buf, end);
}

void JsonWriter::UInt(std::uint64_t value) {
    BeforeValue();
    char buf[24];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    _out.append(buf, end);
}

void JsonWriter::Double(double value) {
    BeforeValue();
    if (!std::isfinite(value)) {
        _out += "null";
        return;
    }
    if (value == 0 && std::signbit(value)) {
        _out += "-0.0"; // "-0" would read back as the integer 0
        return;
    }
    // This yields the shortest text that reads back to the same double. 5.0 becomes "5", which
    // parses as an integer; the record reader accepts integers for floating fields.
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    _out.append(buf, end);
}

void JsonWriter::String(std::string_view value) {
    BeforeValue();
    AppendEscaped(_out, value);
}

void JsonWriter::Key(std::string_view key) {
    BeforeValue();
    AppendEscaped(_out, key);
    _out += _indented ? ": " : ":";
    _afterKey = true;
}

void JsonWriter::BeginObject() { Open('{'); }
void JsonWriter::EndObject() { Close('}'); }
void JsonWriter::BeginArray() { Open('['); }
void JsonWriter::EndArray() { Close(']'); }

void JsonWriter::Value(const boost::json::object& object) {
    BeginObject();
    for (const auto& entry : object) {
        Key(entry.key());
        Value(entry.value());
    }
    EndObject();
}

void JsonWriter::Value(const boost::json::array& array) {
    BeginArray();
    for (const auto& item : array)
        Value(item);
    EndArray();
}

void JsonWriter::Value(const boost::json::value& value) {
    switch (value.kind()) {
    case boost::json::kind::null: Null(); break;
    case boost::json::kind::bool_: Bool(value.get_bool()); break;
    case boost::json::kind::int64: Int(value.get_int64()); break;
    case boost::json::kind::uint64: UInt(value.get_uint64()); break;
    case boost::json::kind::double_: Double(value.get_double()); break;
    case boost::json::kind::string: String(value.get_string()); break;
    case boost::json::kind::array: Value(value.get_array()); break;
    case boost::json::kind::object: Value(value.get_object()); break;
    }
}

void JsonWriter::AppendEscaped(std::string& out, std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    out.push_back('"');
    std::size_t run = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Without the unsigned cast, bytes from 0x80 up could be negative and be taken for control
        // characters; UTF-8 text passes through unchanged.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\')
            continue;
        out.append(text.data() + run, i - run);
        run = i + 1;
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            out += "\\u00";
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 0xF]);
        }
    }
    // Unescaped bytes are copied in runs; this adds the run after the last escape.
    out.append(text.data() + run, text.size() - run);
    out.push_back('"');
}

} // namespace qel
