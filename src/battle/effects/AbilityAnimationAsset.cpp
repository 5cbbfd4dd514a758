/*
 * Turns authored JSON records into new table animations. Load reads and parses the text, then
 * rejects a record that does not hold exactly one kind or has a vector of the wrong length.
 * GetAnimation hands over to the kind that is set, which copies its fields into a fresh animation
 * object. The conversion checks nothing itself, so it relies on what Load has let through.
 */
#include "battle/effects/AbilityAnimationAsset.h"

#include "battle/effects/ProjectileAnimationImplementation.h"
#include "battle/effects/SimpleAnimationImplementation.h"
#include "battle/targeting/PathParticleSystemAnimation.h"
#include "engine/core/Engine.h"
#include "foundation/core/Log.h"
#include "foundation/json/JsonRecord.h"

namespace qel {
namespace {

// A size other than three gives the zero vector, so an empty shiftPos means no shift.
glm::vec3 Vector(const std::vector<float>& values)
{
    return values.size() == 3 ? glm::vec3(values[0], values[1], values[2]) : glm::vec3(0.0f);
}

// Empty passes because it is the default of both vector fields; [1, 2] fails.
bool ValidVector(const std::vector<float>& values)
{
    return values.empty() || values.size() == 3;
}

} // namespace

std::shared_ptr<ITableAnimation> SimpleAnimation::GetAnimation() const
{
    SimpleAnimationImplementation::Settings settings;
    settings.duration = duration;
    settings.nextAnimsDelay = nextAnimsDelay;
    settings.animation = AssetPath{animation};
    // Without usePos the settings keep their own default position and a pos in the record has no
    // effect.
    if (usePos)
        settings.position = Vector(pos);
    settings.scale = scale;
    settings.speed = speed;
    settings.shiftPos = Vector(shiftPos);
    settings.soundDelay = soundDelay;
    settings.audioClip = AssetPath{sound};
    return std::make_shared<SimpleAnimationImplementation>(std::move(settings));
}

std::shared_ptr<ITableAnimation> ProjectileAnimation::GetAnimation() const
{
    return std::make_shared<ProjectileAnimationImplementation>(flyTime, AssetPath{projectile}, AssetPath{explosion},
                                                               scale);
}

std::shared_ptr<ITableAnimation> PathAnimation::GetAnimation() const
{
    return std::make_shared<PathParticleSystemAnimation>(AssetPath{particleSystem});
}

std::shared_ptr<ITableAnimation> AbilityAnimationAsset::GetAnimation() const
{
    if (simple)
        return simple->GetAnimation();
    if (projectile)
        return projectile->GetAnimation();
    if (path)
        return path->GetAnimation();
    return nullptr;
}

std::optional<AbilityAnimationAsset> AbilityAnimationAsset::Load(const Engine& engine, const std::string& path)
{
    const auto text = engine.AssetBackend().ReadText(path + ".json");
    if (!text) {
        Log::Warning("Ability animation " + path + " not found");
        return std::nullopt;
    }
    std::string error;
    auto asset = JsonRecord::Parse<AbilityAnimationAsset>(*text, &error);
    if (!asset) {
        Log::Warning("Ability animation " + path + ": " + error);
        return std::nullopt;
    }
    // The three flags add up as integers: no kind gives 0 and two kinds give 2, and both are
    // turned away.
    if (asset->simple.has_value() + asset->projectile.has_value() + asset->path.has_value() != 1) {
        Log::Warning("Ability animation " + path + ": needs exactly one of simple, projectile and path");
        return std::nullopt;
    }
    // An empty pos passes ValidVector, so usePos needs its own size check; otherwise Vector would
    // place the effect at the world origin.
    if (asset->simple && (!ValidVector(asset->simple->pos) || !ValidVector(asset->simple->shiftPos) ||
                          (asset->simple->usePos && asset->simple->pos.size() != 3))) {
        Log::Warning("Ability animation " + path + ": pos and shiftPos are [x, y, z]");
        return std::nullopt;
    }
    return asset;
}

} // namespace qel
