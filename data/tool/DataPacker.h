#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace qel {
class DataObject;
}

namespace qel::datatool {

// Packs an authored data folder into bundles and "ver.json".
//
// Layout: <data>/bundles.json {"dataVersion": "...", "bundles": [names in load order]}; one
// folder per bundle named like it (<data>/game_data/cards_main/...). Files ending
// ".asset.json" hold data objects (one object or an array of them); every other file is a
// text asset. Everything is validated before anything is written.
class DataPacker {
public:
    struct Result {
        bool ok = false;
        // "<source file>: <field>: <what>" per problem.
        std::vector<std::string> errors;
    };

    // A check over every data object of the pack at once (rules that no single object can
    // check); each text it returns is an error.
    using PackCheck = std::function<std::vector<std::string>(const std::vector<const DataObject*>& objects)>;

    // The text keys one data object shows, as (field, key) pairs: each must be in every
    // language table of the pack.
    using TextKeys = std::function<std::vector<std::pair<std::string, std::string>>(const DataObject& object)>;

    static Result Pack(const std::filesystem::path& dataDir, const std::filesystem::path& outDir,
                       const std::vector<PackCheck>& checks = {}, const TextKeys& textKeys = {});
};

} // namespace qel::datatool
