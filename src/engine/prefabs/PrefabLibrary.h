#pragma once

#include "engine/prefabs/Prefab.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace qel {

class IAssetSource;

// Parsed prefabs by resource path, read once from the engine's asset source and kept for the
// engine's life. A path without ".json" gets it appended ("prefabs/Card" reads
// "prefabs/Card.json"). A missing or malformed prefab loads as null with one engine warning
// per path. Owned by the Engine; main thread only.
class PrefabLibrary {
public:
    explicit PrefabLibrary(const IAssetSource& source);

    std::shared_ptr<const Prefab> Load(std::string_view path);

    // Scenes by name ("scenes/<name>.json"), not cached (a scene is read when it loads). The
    // reason of a failure goes to `error`.
    std::shared_ptr<const Prefab> LoadScene(std::string_view name, std::string* error);

private:
    const IAssetSource& _source;
    std::map<std::string, std::shared_ptr<const Prefab>, std::less<>> _cache; // null: failed
};

} // namespace qel
