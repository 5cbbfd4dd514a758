/*
 * Decodes form text, looks up fields by name and keeps the handlers of methods and test controls.
 * Methods are keyed by path and name together, controls by path alone. Lookups return a pointer
 * into the maps, null when nothing is registered, and adding other handlers does not move what it
 * points to.
 */
#include "MethodTable.h"

namespace testbackend {

namespace {

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

std::string FormDecode(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // "%2B" gives 2 * 16 + 11 = 43, a literal "+", which is not decoded again into a blank.
        // The length test comes first, so a "%" near the end, as in "100%", is kept without
        // reading past the text.
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
            out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

const std::string* Find(const Fields& fields, std::string_view name)
{
    for (const auto& [key, value] : fields)
        if (key == name)
            return &value;
    return nullptr;
}

std::string Value(const Fields& fields, std::string_view name)
{
    const std::string* value = Find(fields, name);
    return value ? *value : std::string();
}

void MethodTable::Add(const std::string& path, const std::string& method, Handler handler)
{
    _methods[{path, method}] = std::move(handler);
}

void MethodTable::AddControl(const std::string& path, Handler handler)
{
    _controls[path] = std::move(handler);
}

const Handler* MethodTable::Method(const std::string& path, const std::string& method) const
{
    auto found = _methods.find({path, method});
    return found == _methods.end() ? nullptr : &found->second;
}

const Handler* MethodTable::Control(const std::string& path) const
{
    auto found = _controls.find(path);
    return found == _controls.end() ? nullptr : &found->second;
}

std::vector<std::string> MethodTable::Names() const
{
    std::vector<std::string> names;
    // The map's order of path, then method, gives the sorted result.
    for (const auto& [key, handler] : _methods)
        names.push_back(key.first + " " + key.second);
    return names;
}

} // namespace testbackend
