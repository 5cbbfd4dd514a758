#pragma once

#include "rules/board/GameInfo.h"

#include <map>
#include <string>
#include <vector>

namespace qel {

// The authored card set as the build packs it into its Bundles/ folder, for hosts that run
// battles without the client's or the server's data loading (tests, benchmarks, tools): the
// cards bundle loaded into the catalogue, its mana table made the game configuration, for the
// set's lifetime (the catalogue and GameInfo::Current are process-wide: one set at a time).
// `bundles` is the folder that holds game_data/ ("Bundles/" = relative to the working folder).
// Throws std::runtime_error when the bundle is missing or does not load.
class PackedCardSet {
public:
    explicit PackedCardSet(std::string bundles = "Bundles/");
    ~PackedCardSet();
    PackedCardSet(const PackedCardSet&) = delete;
    PackedCardSet& operator=(const PackedCardSet&) = delete;

    // key -> text of the packed localization table of `lang` ("en", "ru") in `bundles`.
    static std::map<std::string, std::string> LocalizationTable(const std::string& lang,
                                                                const std::string& bundles = "Bundles/");

    // Adds every packed localization table of `bundles` to the process's localization service
    // (a host that shows the game's texts without the client's data loading).
    static void InstallLocalization(const std::string& bundles = "Bundles/");

    // The class names of every concrete ability kind.
    static const std::vector<std::string>& AbilityKindNames();

    GameInfo info;

private:
    std::string _bundles;
};

} // namespace qel
