#pragma once

#include "foundation/http/HttpMultiClient.h"
#include "foundation/bundles/IBundleCache.h"

#include <filesystem>
#include <optional>
#include <string>

namespace qel {

// The bundle cache on disk: <root>/<escaped bundle name>/<hash>, one file per kept version.
// A kept file is used only while its content still has the version's hash (and CRC, when one
// is given); a damaged file is dropped and the bundle read again from its address. A fetched
// bundle is kept only when its content has the hash it is kept under. Failing to keep a file
// is a warning: the bundle still loads. Fetches run on its own HttpMultiClient, advanced by
// Update(). Main thread only.
class FileBundleCache final : public IBundleCache {
public:
    // `limits` bound every bundle the cache opens, whether read from disk or downloaded.
    explicit FileBundleCache(std::filesystem::path root, AssetBundle::Limits limits = {});

    // The per-user default root: $XDG_CACHE_HOME/qel/bundles when that is an absolute path,
    // else $HOME/.cache/qel/bundles; none with `error` set when neither is known.
    static std::optional<std::filesystem::path> DefaultRoot(std::string& error);
    // Makes the root folder (and its parents); false with `error` naming the folder and the
    // reason when that fails.
    bool Prepare(std::string& error) const;
    const std::filesystem::path& Root() const { return _root; }

    bool IsReady() const override { return true; }
    std::vector<std::string> GetCachedVersions(std::string_view bundleName) override;
    void ClearCachedVersions(std::string_view bundleName) override;
    std::shared_ptr<BundleRequest> Load(const std::string& address, const std::string& bundleName,
                                        const std::string& hash, std::uint32_t crc) override;
    void Update() override;

    // The folder of one bundle name: every character outside [A-Za-z0-9_-] is %-escaped, so a
    // name from a version file never leaves the cache root.
    std::filesystem::path BundleFolder(std::string_view bundleName) const;

private:
    void Store(const std::filesystem::path& file, const std::string& bytes);

    struct Pending {
        std::weak_ptr<BundleRequest> request;
        std::shared_ptr<const HttpMultiClient::Operation> operation;
    };

    std::filesystem::path _root;
    AssetBundle::Limits _limits;
    HttpMultiClient _http;
    std::vector<Pending> _pending;
};

} // namespace qel
