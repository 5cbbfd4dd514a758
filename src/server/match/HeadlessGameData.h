#pragma once

#include <optional>
#include <string>
#include <unordered_map>

namespace qel {

class IBundleCache;

// The game data of a headless host (load test, bot hosts): the version file and the cards
// bundle of a data folder, read into the catalogue on the calling thread. Afterwards the
// catalogue's mana table is the current game configuration and, when the data holds bot emote
// reactions, they are the process's emote control.
class HeadlessGameData {
public:
    // `folder` holds "ver.json" and the bundles it lists; `cache` is the platform's bundle cache
    // (owned by the host, alive for the whole run). False with `error` set on failure.
    static bool Load(const std::string& folder, IBundleCache& cache, std::string* error);

    // After Load: the text table of `language` ("en") from the localization bundle of the same
    // folder, read through `cache`, keyed by text key. None with `error` set when the bundle or
    // the table is missing or unreadable.
    static std::optional<std::unordered_map<std::string, std::string>> LoadTextTable(IBundleCache& cache,
                                                                                  const std::string& language,
                                                                                  std::string* error);
};

} // namespace qel
