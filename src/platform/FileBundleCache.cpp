#include "platform/FileBundleCache.h"

#include "foundation/bundles/BundleChecksum.h"
#include "foundation/core/Log.h"

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>


namespace qel {

namespace {

std::optional<std::string> ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad())
        return std::nullopt;
    return std::move(content).str();
}

void OpenInto(BundleRequest& request, const std::string& name, std::string_view bytes,
              const AssetBundle::Limits& limits)
{
    std::string error;
    request.bundle = AssetBundle::Open(name, bytes, error, limits);
}

// Why `bytes` are not the bundle of version `version` (lowercase hex) and checksum `crc`
// (0 = none); empty when they are.
std::string Mismatch(std::string_view bytes, const std::string& version, std::uint32_t crc)
{
    const std::string actual = BundleChecksum::HashHex(bytes);
    if (actual != version)
        return "its hash is " + actual + ", the version file names " + version;
    if (crc != 0) {
        const std::uint32_t actualCrc = BundleChecksum::Crc32(bytes);
        if (actualCrc != crc)
            return "its CRC is " + std::to_string(actualCrc) + ", the version file names " + std::to_string(crc);
    }
    return {};
}

} // namespace

FileBundleCache::FileBundleCache(std::filesystem::path root, AssetBundle::Limits limits)
    : _root(std::move(root)), _limits(limits)
{
}

std::optional<std::filesystem::path> FileBundleCache::DefaultRoot(std::string& error)
{
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "qel" / "bundles";
    const char* home = std::getenv("HOME");
    if (home && *home && std::filesystem::path(home).is_absolute())
        return std::filesystem::path(home) / ".cache" / "qel" / "bundles";
    error = "neither XDG_CACHE_HOME nor HOME names an absolute folder";
    return std::nullopt;
}

bool FileBundleCache::Prepare(std::string& error) const
{
    std::error_code ec;
    std::filesystem::create_directories(_root, ec);
    if (!ec && !std::filesystem::is_directory(_root, ec) && !ec)
        ec = std::make_error_code(std::errc::not_a_directory);
    if (ec) {
        error = "cannot make the bundle cache folder " + _root.string() + ": " + ec.message();
        return false;
    }
    return true;
}

std::filesystem::path FileBundleCache::BundleFolder(std::string_view bundleName) const
{
    static const char* hex = "0123456789ABCDEF";
    std::string escaped;
    for (unsigned char c : bundleName) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-') {
            escaped += static_cast<char>(c);
        } else {
            escaped += '%';
            escaped += hex[c >> 4];
            escaped += hex[c & 15];
        }
    }
    if (escaped.empty())
        escaped.push_back('%');
    return _root / escaped;
}

std::vector<std::string> FileBundleCache::GetCachedVersions(std::string_view bundleName)
{
    std::vector<std::string> versions;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(BundleFolder(bundleName), ec)) {
        const std::string file = entry.path().filename().string();
        if (entry.is_regular_file(ec) && BundleChecksum::ParseHash(file) == file)
            versions.push_back(file);
    }
    std::sort(versions.begin(), versions.end());
    return versions;
}

void FileBundleCache::ClearCachedVersions(std::string_view bundleName)
{
    std::error_code ec;
    std::filesystem::remove_all(BundleFolder(bundleName), ec);
    if (ec)
        Log::Warning("Bundle cache: clearing " + std::string(bundleName) + " failed: " + ec.message());
}

std::shared_ptr<BundleRequest> FileBundleCache::Load(const std::string& address, const std::string& bundleName,
                                                     const std::string& hash, std::uint32_t crc)
{
    auto request = std::make_shared<BundleRequest>();
    const std::optional<std::string> version = BundleChecksum::ParseHash(hash);
    if (!version) {
        request->networkError = "invalid bundle hash \"" + hash + "\"";
        request->done = true;
        return request;
    }
    const std::filesystem::path file = BundleFolder(bundleName) / *version;
    if (std::optional<std::string> cached = ReadFile(file)) {
        const std::string damage = Mismatch(*cached, *version, crc);
        if (damage.empty()) {
            OpenInto(*request, bundleName, *cached, _limits);
            if (request->bundle) {
                request->progress.Update(cached->size(), cached->size());
                request->done = true;
                return request;
            }
        }
        Log::Warning("Bundle cache: the kept " + file.string() + " is damaged (" +
                     (damage.empty() ? std::string("not a readable bundle") : damage) + "); reading " + address +
                     " again");
        std::error_code ec;
        std::filesystem::remove(file, ec);
    }
    HttpRequest get;
    get.url = address;
    std::weak_ptr<BundleRequest> weak = request;
    // The transfer reports its byte counts into its own progress; mirror them each Update.
    auto operation = _http.Start(get, [this, weak, bundleName, file, version = *version, crc](const HttpResponse& response) {
        std::shared_ptr<BundleRequest> target = weak.lock();
        if (!target)
            return;
        target->responseCode = response.status;
        target->progress.Update(response.body.size(), response.body.size());
        if (response.IsNetworkError()) {
            target->networkError = response.error;
        } else if (!response.IsHttpError()) {
            const std::uint32_t actual = BundleChecksum::Crc32(response.body);
            if (crc != 0 && actual != crc) {
                target->networkError = "CRC mismatch: expected " + std::to_string(crc) + ", got " + std::to_string(actual);
            } else {
                OpenInto(*target, bundleName, response.body, _limits);
                // Kept only under the version it is: a file kept under another hash would be
                // refused by every later run.
                if (target->bundle && BundleChecksum::HashHex(response.body) == version)
                    Store(file, response.body);
            }
        }
        target->done = true;
    });
    _pending.push_back(Pending{weak, std::move(operation)});
    return request;
}

void FileBundleCache::Update()
{
    _http.Update();
    std::erase_if(_pending, [](const Pending& pending) {
        std::shared_ptr<BundleRequest> target = pending.request.lock();
        if (!target || pending.operation->IsDone())
            return true;
        const HttpProgress& progress = pending.operation->Bytes();
        target->progress.Update(progress.ReceivedBytes(), progress.ExpectedBytes());
        return false;
    });
}

void FileBundleCache::Store(const std::filesystem::path& file, const std::string& bytes)
{
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    const std::filesystem::path temp = file.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            Log::Warning("Bundle cache: keeping " + file.string() + " failed");
            std::filesystem::remove(temp, ec);
            return;
        }
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        Log::Warning("Bundle cache: keeping " + file.string() + " failed: " + ec.message());
        std::filesystem::remove(temp, ec);
    }
}

} // namespace qel
