/*
 * Builds a sprite in two steps, first the texture with defaults that cover all of it, then an
 * optional JSON sidecar that may override them. Sidecar values are checked on a copy and taken
 * over together, so one bad value leaves the defaults whole. SpriteSlot puts this off until the
 * first Get after a path change and keeps the result until the next Set.
 */
#include "engine/sdl/resources/Sprite.h"

#include "engine/core/Engine.h"
#include "engine/prefabs/FieldVisitor.h"
#include "foundation/core/EngineLog.h"

#include <boost/json.hpp>

#include <algorithm>
#include <cmath>

namespace qel {

namespace {

// An absent key counts as success and leaves `out` alone, so the caller puts its defaults there
// first. On failure `out` may be partly overwritten and must be dropped.
bool ReadNumbers(const boost::json::object& json, std::string_view key, float* out, std::size_t count)
{
    const boost::json::value* v = json.if_contains(key);
    if (!v)
        return true;
    const boost::json::array* a = v->if_array();
    if (!a || a->size() != count)
        return false;
    for (std::size_t i = 0; i < count; ++i) {
        if (!(*a)[i].is_number())
            return false;
        out[i] = static_cast<float>((*a)[i].to_number<double>());
        if (!std::isfinite(out[i]))
            return false;
    }
    return true;
}

void ApplySidecar(Sprite& sprite, std::string_view path, const std::string& text)
{
    auto warn = [&](std::string_view what) {
        EngineLog::LogWarning("Sprite " + std::string(path) + ": " + std::string(what) + " in its .json, defaults kept");
    };
    boost::system::error_code ec;
    boost::json::value doc = boost::json::parse(text, ec);
    if (ec || !doc.is_object()) {
        warn("not a JSON object");
        return;
    }
    const boost::json::object& json = doc.get_object();
    // Changes go into this copy; each early return below leaves `sprite` as it came in.
    Sprite read = sprite;
    float ppu = read.pixelsPerUnit;
    float pivot[2] = {read.pivot.x, read.pivot.y};
    float border[4] = {0, 0, 0, 0};
    float rect[4] = {read.rect.x, read.rect.y, read.rect.width, read.rect.height};
    if (const boost::json::value* v = json.if_contains("pixelsPerUnit")) {
        if (!v->is_number())
            return warn("bad pixelsPerUnit");
        ppu = static_cast<float>(v->to_number<double>());
    }
    if (!ReadNumbers(json, "pivot", pivot, 2) || !ReadNumbers(json, "border", border, 4) ||
        !ReadNumbers(json, "rect", rect, 4))
        return warn("bad pivot, border or rect");
    const glm::vec2 tex = sprite.textureSize;
    // The negated test also refuses NaN. With a 64 pixel wide texture, x 32 and width 32 just fit
    // (64), while x 40 and width 32 reach 72 and are refused.
    if (!(ppu > 0) || !std::isfinite(ppu) || rect[0] < 0 || rect[1] < 0 || rect[2] <= 0 || rect[3] <= 0 || rect[0] + rect[2] > tex.x ||
        rect[1] + rect[3] > tex.y)
        return warn("pixelsPerUnit or rect out of range");
    // Opposite borders share the region's width (left, right) or height (bottom, top), so their
    // sum may not exceed it.
    if (std::any_of(border, border + 4, [](float b) { return b < 0; }) || border[0] + border[2] > rect[2] ||
        border[1] + border[3] > rect[3])
        return warn("border out of range");
    read.pixelsPerUnit = ppu;
    read.pivot = {pivot[0], pivot[1]};
    read.border = {border[0], border[1], border[2], border[3]};
    read.rect = {rect[0], rect[1], rect[2], rect[3]};
    sprite = read;
}

} // namespace

Sprite Sprite::Load(Engine& engine, std::string_view path)
{
    Sprite sprite;
    if (path.empty())
        return sprite;
    sprite.texture = engine.RendererBackend().LoadTexture(path);
    if (!sprite.texture)
        return sprite;
    sprite.textureSize = engine.RendererBackend().TextureSize(sprite.texture);
    sprite.rect = {0, 0, static_cast<float>(sprite.textureSize.x), static_cast<float>(sprite.textureSize.y)};
    if (auto sidecar = engine.AssetBackend().ReadText(std::string(path) + ".json"))
        ApplySidecar(sprite, path, *sidecar);
    return sprite;
}

const Sprite& SpriteSlot::Get(Engine& engine) const
{
    if (_loadPending) {
        // Cleared before loading, so a path that gives an empty sprite is not tried again on each
        // call.
        _loadPending = false;
        _loaded = Sprite::Load(engine, _path.path);
    }
    return _loaded;
}

void SpriteSlot::Set(AssetPath path)
{
    _path = std::move(path);
    _loaded = {};
    _loadPending = !_path.Empty();
}

void SpriteSlot::Set(const Sprite& sprite)
{
    // Without a path, nothing can later load over the value given here.
    _path = {};
    _loaded = sprite;
    _loadPending = false;
}

void SpriteSlot::VisitField(FieldVisitor& visitor, std::string_view name)
{
    // The visitor works on a copy, so a visit that changes nothing keeps the loaded sprite,
    // including one set by value.
    AssetPath path = _path;
    visitor.Field(name, path);
    if (path != _path)
        Set(std::move(path));
}

} // namespace qel
