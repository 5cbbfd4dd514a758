#pragma once

#include "foundation/bundles/AssetBundle.h"
#include "foundation/http/HttpClient.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qel {

// One bundle request of the cache. Shared by the cache, which fills it, and the caller, which
// polls it from the frame loop.
struct BundleRequest {
    bool done = false;
    // Transport failure or a failed checksum; empty otherwise.
    std::string networkError;
    // HTTP status of a fetch (0 for file addresses and cache hits).
    long responseCode = 0;
    // The bundle, null when the content could not be opened.
    std::unique_ptr<AssetBundle> bundle;
    HttpProgress progress;

    bool IsHttpError() const { return networkError.empty() && responseCode >= 400; }
};

// The platform's versioned bundle download cache: versions (128-bit hashes as 32 lowercase hex
// digits) kept per bundle name. Main thread only; advanced by Update() in the frame loop.
class IBundleCache {
public:
    virtual ~IBundleCache() = default;

    virtual bool IsReady() const = 0;
    virtual std::vector<std::string> GetCachedVersions(std::string_view bundleName) = 0;
    virtual void ClearCachedVersions(std::string_view bundleName) = 0;
    // From the cache when it holds `hash` for `bundleName`; otherwise fetches `address`,
    // verifies `crc` unless it is 0, and keeps the bundle under `hash`.
    virtual std::shared_ptr<BundleRequest> Load(const std::string& address, const std::string& bundleName,
                                                const std::string& hash, std::uint32_t crc) = 0;
    virtual void Update() = 0;
};

} // namespace qel
