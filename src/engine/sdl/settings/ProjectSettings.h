#pragma once

#include "engine/sdl/input/KeyMap.h"

#include <filesystem>
#include <string>
#include <vector>

namespace qel {

class Engine;

// The client's project settings (data/ProjectSettings.json): the named draw layers bottom to
// top and the input key map. A missing or malformed file gives the defaults (the engine's own
// layer list, an empty key map) with an engine warning. A plain value.
struct ProjectSettings {
    std::vector<std::string> sortingLayers;
    KeyMap keyMap;

    static ProjectSettings Load(const std::filesystem::path& file);
    // Hands the layer list to the engine (nothing when the file named none).
    void Apply(Engine& engine) const;
};

} // namespace qel
