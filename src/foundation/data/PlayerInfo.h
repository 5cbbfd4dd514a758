#pragma once

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

namespace qel {

// The build information. The build (or a host at start) installs it; Load gives the installed
// one, or a new record when none was installed.
struct PlayerInfo {
    enum Options : std::int32_t {
        None = 0,
        ForceUseEmbeddedBundlesFlag = 1,
        DebugFeaturesFlag = 2,
        AssetDatabaseBundlesFlag = 4,
        IgnoreRemoteBundlesFlag = 8,
        StreamingAssetBundlesFlag = 16,
        CurrentDirectoryBundlesFlag = 32,
        Editor = 14,
        Service = 40,
    };

    std::string env;
    std::string version;
    std::string hash;
    std::string buildDate;
    std::string bundlesPath;
    std::string gate;
    std::int32_t options = None;

    bool ForceUseEmbeddedBundles() const { return (options & ForceUseEmbeddedBundlesFlag) != 0; }
    bool DebugFeatures() const { return (options & DebugFeaturesFlag) != 0; }
    bool AssetDatabaseBundles() const { return (options & AssetDatabaseBundlesFlag) != 0; }
    bool IgnoreRemoteBundles() const { return (options & IgnoreRemoteBundlesFlag) != 0; }
    bool CurrentDirectoryBundles() const { return (options & CurrentDirectoryBundlesFlag) != 0; }

    static PlayerInfo Load();
    // Main thread, before the load starts.
    static void Install(PlayerInfo info);
};
BOOST_DESCRIBE_STRUCT(PlayerInfo, (), (env, version, hash, buildDate, bundlesPath, gate, options))

// A locally made player id: unix seconds ":" two random numbers below 1000000.
struct CachedPlayerData {
    std::string id;
    void Generate();
};
BOOST_DESCRIBE_STRUCT(CachedPlayerData, (), (id))

} // namespace qel
