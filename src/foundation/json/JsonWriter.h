#pragma once

#include <boost/json/value.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qel {

// Appends JSON text to a string, compact or indented by two blanks per level. The caller
// produces a well-formed sequence (Key before each value inside an object); commas, line breaks
// and escaping are the writer's. Non-finite numbers are written as null.
class JsonWriter {
public:
    explicit JsonWriter(std::string& out, bool indented = false) : _out(out), _indented(indented) {}

    void Null();
    void Bool(bool value);
    void Int(std::int64_t value);
    void UInt(std::uint64_t value);
    void Double(double value);
    void String(std::string_view value);
    void Key(std::string_view key);
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    // Writes a whole JSON value.
    void Value(const boost::json::value& value);
    void Value(const boost::json::object& value);
    void Value(const boost::json::array& value);

    static void AppendEscaped(std::string& out, std::string_view text);

private:
    void BeforeValue();
    void Open(char bracket);
    void Close(char bracket);
    void NewLine(std::size_t depth);

    std::string& _out;
    bool _indented;
    bool _afterKey = false;
    // One entry per open container: whether it holds an element yet.
    std::vector<bool> _hasItems;
};

} // namespace qel
