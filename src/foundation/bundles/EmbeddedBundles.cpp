/*
 * Locates the shipped bundles and reads the version file that lists them. The constructor fixes
 * the folder, Init fetches "ver.json" from it through the HTTP client, and HasBundleEmbedded
 * answers from the parsed result. Until Init has succeeded, every bundle counts as not embedded.
 */
#include "foundation/bundles/EmbeddedBundles.h"

#include "foundation/core/ApplicationPaths.h"
#include "foundation/core/Log.h"
#include "foundation/core/PlatformUtils.h"

#include <filesystem>

namespace qel {

namespace {

std::string JoinPath(const std::string& folder, const std::string& name)
{
    // An empty folder adds no slash, which would turn a relative name into one at the root.
    if (folder.empty() || folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

} // namespace

EmbeddedBundles::EmbeddedBundles()
    : EmbeddedBundles((ApplicationPaths::StreamingAssetsPath() / "Bundles" / PlatformUtils::GetPlatformName()).string())
{
}

EmbeddedBundles::EmbeddedBundles(std::string path) : _path(std::move(path))
{
    // Making the path absolute here pins it to the current working directory; a URL must skip
    // this, as normalizing would collapse its "//".
    if (_path.find("://") == std::string::npos)
        _path = std::filesystem::absolute(_path).lexically_normal().string();
}

std::string EmbeddedBundles::GetStreamingAssetFileUri(const std::string& fileName) const
{
    const std::string joined = JoinPath(_path, fileName);
    if (joined.find("://") != std::string::npos)
        return joined;
    return "file://" + joined;
}

std::string EmbeddedBundles::GetBundleUri(const std::string& bundleName) const
{
    return GetStreamingAssetFileUri(bundleName);
}

bool EmbeddedBundles::HasBundleEmbedded(const VerFile::BundleData& bundleData) const
{
    if (!_embeddedBundlesVerFile)
        return false;
    const VerFile::BundleData* shipped = _embeddedBundlesVerFile->GetBundleData(bundleData.name);
    return shipped && shipped->hash == bundleData.hash;
}

TimedRoutine EmbeddedBundles::Init(HttpMultiClient& http)
{
    const std::string address = GetStreamingAssetFileUri("ver.json");
    HttpRequest get;
    get.url = address;
    get.maxBodyBytes = 16u * 1024u * 1024u;
    auto request = http.Start(get);
    // Waiting a frame at a time keeps the main thread free. Both `http` and this object are used
    // after each resume, so they must outlive the routine.
    while (!request->IsDone()) {
        co_await NextFrame{};
        http.Update();
    }
    const HttpResponse& response = request->Response();
    if (!response.Ok()) {
        const std::string error =
            response.IsNetworkError() ? response.error : "HTTP " + std::to_string(response.status);
        Log::Info("Can't load ver file at " + address + " " + error);
        co_return;
    }
    std::optional<VerFile> parsed = VerFile::Parse(response.body);
    if (!parsed) {
        Log::Info("No embedded data (parse failed) at " + _path);
        co_return;
    }
    _embeddedBundlesVerFile = std::move(parsed);
    Log::Info("Embedded data version: " + _embeddedBundlesVerFile->dataVersion);
}

} // namespace qel
