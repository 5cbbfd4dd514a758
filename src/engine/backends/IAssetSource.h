#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qel {

// Where the engine reads authored text assets by resource path ("prefabs/Card.json",
// "scenes/Menu.json"): files under data/ in the client, a map in tests. Paths use '/', are
// relative and never climb out of the source (".." segments and absolute paths are refused).
// Main thread only.
class IAssetSource {
public:
    virtual ~IAssetSource() = default;

    // The whole text of the asset; none when it does not exist or the path is refused.
    virtual std::optional<std::string> ReadText(std::string_view path) const = 0;

    // True for a relative path of non-empty segments without "." or "..", '\\' or ':'.
    static bool IsSafePath(std::string_view path);
};

} // namespace qel
