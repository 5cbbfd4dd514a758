#pragma once

#include "rules/board/GameInfo.h"

#include <map>
#include <string>
#include <vector>

namespace qel::test {

// The authored card set as the build packed it into ./Bundles/ (tests run in the build root):
// the cards bundle loaded into the catalogue, its mana table made the game configuration.
// Throws std::runtime_error when the bundle is missing or does not load.
class AuthoredCardSet {
public:
    AuthoredCardSet();
    ~AuthoredCardSet();
    AuthoredCardSet(const AuthoredCardSet&) = delete;
    AuthoredCardSet& operator=(const AuthoredCardSet&) = delete;

    // key -> text of the packed localization table of `lang` ("en", "ru").
    static std::map<std::string, std::string> LocalizationTable(const std::string& lang);

    // The class names of every concrete ability kind.
    static const std::vector<std::string>& AbilityKindNames();

    GameInfo info;
};

} // namespace qel::test
