/*
 * Reads text assets from disk or from a map; both sources pass the path through IsSafePath first,
 * so they refuse the same paths.
 */
#include "engine/backends/FileAssetSource.h"
#include "engine/fakes/MemoryAssetSource.h"

#include <fstream>
#include <sstream>

namespace qel {

bool IAssetSource::IsSafePath(std::string_view path)
{
    if (path.empty() || path.front() == '/')
        return false;
    std::size_t start = 0;
    // The bound includes size() to catch a trailing slash: for "a/" start becomes 2, and the empty
    // segment there is refused.
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string_view segment = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (segment.empty() || segment == "." || segment == "..")
            return false;
        // NUL needs its own search, since it would end the character list given to find_first_of.
        if (segment.find_first_of("\\:") != std::string_view::npos || segment.find('\0') != std::string_view::npos)
            return false;
        if (slash == std::string_view::npos)
            break;
        start = slash + 1;
    }
    return true;
}

FileAssetSource::FileAssetSource(std::filesystem::path root) : _root(std::move(root)) {}

std::optional<std::string> FileAssetSource::ReadText(std::string_view path) const
{
    if (!IsSafePath(path))
        return std::nullopt;
    // Binary mode keeps line endings as they are in the file.
    std::ifstream in(_root / std::filesystem::path(std::string(path)), std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    // An empty file only sets the fail state of text here; str() still gives an empty string, so
    // the result is not none.
    text << in.rdbuf();
    return std::move(text).str();
}

std::optional<std::string> MemoryAssetSource::ReadText(std::string_view path) const
{
    if (!IsSafePath(path))
        return std::nullopt;
    const auto it = _assets.find(path);
    if (it == _assets.end())
        return std::nullopt;
    return it->second;
}

} // namespace qel
