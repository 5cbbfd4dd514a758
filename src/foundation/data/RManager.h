#pragma once

#include "foundation/bundles/AssetBundle.h"
#include "foundation/async/AsyncOpResult.h"
#include "foundation/core/Event.h"
#include "foundation/bundles/IBundleCache.h"
#include "foundation/time/TimedRoutine.h"
#include "foundation/data/VerFile.h"

#include <boost/describe/class.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qel {

// Bus message: the game-data version file in use has been read.
struct DataConfigLoaded {
    std::string Version;
};
BOOST_DESCRIBE_STRUCT(DataConfigLoaded, (), (Version))

// Owner of the game-data bundles of the process and of the game-data load. Every routine runs
// on the main thread inside the frame loop (the caller steps it once per frame) and reports
// through its AsyncOpResult; the state takes no lock. Bundles stay loaded for the whole run.
class RManager {
public:
    static constexpr const char* CARDS_BUNDLE_NAME = "game_data/cards_main";
    static constexpr const char* MAIN_UI_BUNDLE_NAME = "main";
    static constexpr const char* LOC_BUNDLE_NAME = "game_data/localization";
    // The client configuration text asset of bundle "main".
    static constexpr const char* CLIENT_GAME_INFO_ASSET = "ClientGameInfo.json";

    struct LoadRoutine {
        const char* name;
        TimedRoutine (*method)(std::shared_ptr<AsyncOpResult> result);
        bool isClientOnly;
    };
    static const std::vector<LoadRoutine>& LOAD_ROUTINES();

    // The platform's bundle cache, owned by the host and alive for the whole run.
    static void SetBundleCache(IBundleCache* cache);

    // The dataVersion read from the data location; none until read.
    static const std::optional<std::string>& DATA_VERSION();

    // The data-version step. `dataBaseUri` is an absolute URI ending in "/".
    static TimedRoutine LoadGameDataConfig(std::string dataBaseUri, std::string verFileName,
                                           std::shared_ptr<AsyncOpResult> result);
    static TimedRoutine LoadMissingBundles(std::shared_ptr<AsyncOpResult> result);
    static TimedRoutine LoadGameStartData(std::shared_ptr<AsyncOpResult> result, bool loadServerRequiredBundlesOnly);
    static TimedRoutine SetupDatabase(std::shared_ptr<AsyncOpResult> result);

    // A text asset of a loaded bundle; none (and a warning) when that fails.
    static std::optional<std::string> LoadAsset(std::string_view bundleName, std::string_view assetName);

    // Every data object that is a T, from every loaded bundle in load order. A bundle whose
    // records cannot be read contributes nothing and sets `error`.
    template <class T>
    static std::vector<std::shared_ptr<const T>> LoadAllAssets(std::string* error = nullptr)
    {
        std::vector<std::shared_ptr<const T>> result;
        for (const AssetBundle* bundle : LoadedBundles()) {
            if (bundle->IsSceneBundle())
                continue;
            std::string bundleError;
            for (const auto& object : bundle->LoadAllDataObjects(bundleError))
                if (auto typed = std::dynamic_pointer_cast<const T>(object))
                    result.push_back(std::move(typed));
            if (!bundleError.empty() && error && error->empty())
                *error = bundleError;
        }
        return result;
    }

    // The loaded bundles, in load order (owned by RManager).
    static std::vector<const AssetBundle*> LoadedBundles();
    static const std::vector<VerFile::BundleData>& MissingBundles();
    static const VerFile* CurrentVerFile();

    // Raised by RegisterClientGameInfo with the client configuration text.
    static Event<const std::string&>& OnClientGameInfo();

    // Forgets every bundle, the version file and the data location: a new run (tests).
    static void Reset();
};

} // namespace qel
