#pragma once

#include <string>

namespace qel {

// A field naming an asset by resource path ("UI/cursor_default", "prefabs/Window.json"); the
// component loads it through the backend that serves that kind (textures, fonts, clips,
// prefabs). Empty when not set.
struct AssetPath {
    std::string path;

    bool Empty() const { return path.empty(); }
    bool operator==(const AssetPath&) const = default;
};

} // namespace qel
