/*
 * Maps a resource path to an existing file under the resources root, trying a list of extensions.
 * Find() searches without logging, while Resolve() also reports a failed search through
 * WarnMissing(), which logs a given path once.
 */
#include "engine/sdl/resources/ResourceLocator.h"

#include "engine/backends/IAssetSource.h"
#include "foundation/core/EngineLog.h"

#include <system_error>

namespace qel {

ResourceLocator::ResourceLocator(std::filesystem::path dataRoot) : _dataRoot(std::move(dataRoot)) {}

std::optional<std::filesystem::path> ResourceLocator::Find(std::string_view path,
                                                           std::initializer_list<std::string_view> extensions) const
{
    if (!IAssetSource::IsSafePath(path))
        return std::nullopt;
    const std::filesystem::path base = ResourcesRoot() / std::filesystem::path(std::string(path));
    // Passing an error code makes a filesystem failure count as "not a file" instead of throwing.
    std::error_code ec;
    for (std::string_view ext : extensions) {
        if (path.size() > ext.size() && path.ends_with(ext) && std::filesystem::is_regular_file(base, ec))
            return base;
    }
    // The path as given did not match, so extensions are appended in list order and the first hit
    // wins: "ui/a" with ".png" tries "ui/a.png".
    for (std::string_view ext : extensions) {
        std::filesystem::path candidate = base;
        candidate += std::string(ext);
        if (std::filesystem::is_regular_file(candidate, ec))
            return candidate;
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> ResourceLocator::Resolve(std::string_view path,
                                                              std::initializer_list<std::string_view> extensions)
{
    auto found = Find(path, extensions);
    if (!found)
        WarnMissing(path);
    return found;
}

void ResourceLocator::WarnMissing(std::string_view path, std::string_view reason)
{
    if (path.empty() || _warned.contains(path))
        return;
    // Remembered by path alone, so a later call with a different reason logs nothing.
    _warned.emplace(path);
    std::string message = "Resource not found: " + std::string(path);
    if (!reason.empty())
        message += " (" + std::string(reason) + ")";
    EngineLog::LogWarning(message);
}

} // namespace qel
