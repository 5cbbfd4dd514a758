/*
 * Reads the settings file once into a plain value, and separately hands the layer names to the
 * engine. Each problem found here falls back to defaults or skips one entry, so Load returns a
 * usable value whatever the file holds.
 */
#include "engine/sdl/settings/ProjectSettings.h"

#include "engine/core/Engine.h"
#include "foundation/core/EngineLog.h"

#include <boost/json.hpp>

#include <fstream>
#include <sstream>

namespace qel {

ProjectSettings ProjectSettings::Load(const std::filesystem::path& file)
{
    ProjectSettings settings;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        EngineLog::LogWarning("Project settings not found: " + file.string());
        return settings;
    }
    std::stringstream text;
    text << in.rdbuf();
    boost::system::error_code ec;
    const boost::json::value doc = boost::json::parse(text.str(), ec);
    if (ec || !doc.is_object()) {
        EngineLog::LogWarning("Project settings are not a JSON object: " + file.string());
        return settings;
    }
    const boost::json::object& root = doc.get_object();
    // A missing key or a value that is not an array leaves the list empty, without a warning.
    if (const boost::json::value* layers = root.if_contains("sortingLayers"); layers && layers->is_array()) {
        for (const boost::json::value& name : layers->get_array()) {
            // A bad entry is skipped and the others keep their order.
            if (name.is_string())
                settings.sortingLayers.emplace_back(name.get_string());
            else
                EngineLog::LogWarning("Project settings: a sorting layer name is not text");
        }
    }
    if (const boost::json::value* input = root.if_contains("input"))
        settings.keyMap = KeyMap::FromJson(*input);
    return settings;
}

void ProjectSettings::Apply(Engine& engine) const
{
    // An empty list means that no names were read, so the engine's own layers stay in place.
    if (!sortingLayers.empty())
        engine.Layers().SetLayers(sortingLayers);
}

} // namespace qel
