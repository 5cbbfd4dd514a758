#pragma once

#include <optional>
#include <string>

namespace qel {

// A text with an optional localization key: the key's text when one is assigned, else the
// default text.
class LString {
public:
    static constexpr const char* VLang = "en";

    explicit LString(std::string v) : v(std::move(v)) {}

    void AssignKey(std::string key) { _key = std::move(key); }
    std::string LocalizeKey() const;
    std::string ToString() const;

    std::string v;

private:
    std::optional<std::string> _key;
};

} // namespace qel
