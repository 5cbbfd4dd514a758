/*
 * Loads prefabs and scenes from an asset source and parses them into shared, read-only trees.
 * Prefabs are cached by path and report failures to the log, while scenes are read afresh on each
 * call and hand the reason back to the caller.
 */
#include "engine/prefabs/PrefabLibrary.h"

#include "engine/backends/IAssetSource.h"
#include "engine/core/ObjectLog.h"

namespace qel {

namespace {

// "cards/Ace" becomes "cards/Ace.json", and a path already ending so is kept. The length test
// comes first because size() - 5 would wrap on shorter names.
std::string WithJson(std::string_view path)
{
    std::string file(path);
    if (file.size() < 5 || file.compare(file.size() - 5, 5, ".json") != 0)
        file += ".json";
    return file;
}

std::shared_ptr<const Prefab> Read(const IAssetSource& source, const std::string& file, std::string* error)
{
    const std::optional<std::string> text = source.ReadText(file);
    if (!text) {
        *error = "'" + file + "' not found";
        return nullptr;
    }
    std::string reason;
    std::optional<Prefab> prefab = Prefab::Parse(*text, file, &reason);
    if (!prefab) {
        *error = "'" + file + "': " + reason;
        return nullptr;
    }
    return std::make_shared<const Prefab>(std::move(*prefab));
}

} // namespace

PrefabLibrary::PrefabLibrary(const IAssetSource& source) : _source(source) {}

std::shared_ptr<const Prefab> PrefabLibrary::Load(std::string_view path)
{
    const auto found = _cache.find(path);
    if (found != _cache.end())
        return found->second;
    std::string error;
    std::shared_ptr<const Prefab> prefab = Read(_source, WithJson(path), &error);
    if (!prefab)
        ObjectLog::Warning("Prefab could not be loaded: " + error, nullptr);
    // Failures are cached as null too, so a missing file is read and warned about once per path.
    // The key is the path as given, without the added ending.
    _cache.emplace(std::string(path), prefab);
    return prefab;
}

std::shared_ptr<const Prefab> PrefabLibrary::LoadScene(std::string_view name, std::string* error)
{
    std::string reason;
    std::shared_ptr<const Prefab> scene;
    if (name.empty() || name.find('/') != std::string_view::npos)
        reason = "'" + std::string(name) + "' is not a scene name";
    else
        scene = Read(_source, "scenes/" + std::string(name) + ".json", &reason);
    // Written on success as well, which clears an earlier message.
    if (error)
        *error = std::move(reason);
    return scene;
}

} // namespace qel
