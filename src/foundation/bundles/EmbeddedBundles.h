#pragma once

#include "foundation/http/HttpMultiClient.h"
#include "foundation/time/TimedRoutine.h"
#include "foundation/data/VerFile.h"

#include <optional>
#include <string>

namespace qel {

// The bundles shipped with the application: "Bundles/<platform>" in the shipped-files folder,
// with a "ver.json" of their own. Main thread only.
class EmbeddedBundles {
public:
    // Shipped-files folder + "Bundles" + the platform name. A folder given as a URL (it holds
    // "://") is kept as it is; a plain folder is made absolute.
    EmbeddedBundles();
    explicit EmbeddedBundles(std::string path);

    // Reads the shipped "ver.json" over `http`; never fails (no shipped bundles is normal).
    TimedRoutine Init(HttpMultiClient& http);

    const std::optional<VerFile>& EmbeddedVerFile() const { return _embeddedBundlesVerFile; }
    // Shipped in the same version: same name and exactly the same hash text.
    bool HasBundleEmbedded(const VerFile::BundleData& bundleData) const;
    std::string GetBundleUri(const std::string& bundleName) const;
    const std::string& Path() const { return _path; }

private:
    std::string GetStreamingAssetFileUri(const std::string& fileName) const;

    std::string _path;
    std::optional<VerFile> _embeddedBundlesVerFile;
};

} // namespace qel
