#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

namespace qel {

class Engine;
class ITableAnimation;

// An authored effect at each target (a template copy per target, or one at a fixed world
// position), with its sound; the ability's numbers start `nextAnimsDelay` after it begins.
// Vectors are [x, y, z]; `pos` only with `usePos`. Templates are prefab resource paths, the
// sound a clip resource path.
struct SimpleAnimation {
    std::string animation;
    float nextAnimsDelay = 0;
    float duration = 0;
    bool usePos = false;
    std::vector<float> pos;
    std::vector<float> shiftPos;
    float scale = 1;
    float speed = 1;
    float soundDelay = 0;
    std::string sound;

    std::shared_ptr<ITableAnimation> GetAnimation() const;
};
BOOST_DESCRIBE_STRUCT(SimpleAnimation, (),
                      (animation, nextAnimsDelay, duration, usePos, pos, shiftPos, scale, speed, soundDelay, sound))

// A projectile from the acting card to each target over `flyTime`, exploding there.
struct ProjectileAnimation {
    std::string projectile;
    std::string explosion;
    float scale = 1;
    float flyTime = 0.5f;

    std::shared_ptr<ITableAnimation> GetAnimation() const;
};
BOOST_DESCRIBE_STRUCT(ProjectileAnimation, (), (projectile, explosion, scale, flyTime))

// A particle path (a template with a particle-path component) from the acting card to the
// pointer. It never ends by itself: whatever plays it must complete it (PathParticleSystemAnimation).
struct PathAnimation {
    std::string particleSystem;
    std::shared_ptr<ITableAnimation> GetAnimation() const;
};
BOOST_DESCRIBE_STRUCT(PathAnimation, (), (particleSystem))

// The authored ability-animation asset a card ability names (CardAbility::Animation): a JSON
// record at "<path>.json" among the engine's assets holding exactly one of the kinds.
struct AbilityAnimationAsset {
    std::optional<qel::SimpleAnimation> simple;
    std::optional<qel::ProjectileAnimation> projectile;
    std::optional<qel::PathAnimation> path;

    // A new animation of the asset; null for an asset of no kind.
    std::shared_ptr<ITableAnimation> GetAnimation() const;

    // The asset at `path`; none, with a warning naming it, when it is missing, does not parse,
    // holds no kind or both, or a vector is not three numbers.
    static std::optional<AbilityAnimationAsset> Load(const Engine& engine, const std::string& path);
};
BOOST_DESCRIBE_STRUCT(AbilityAnimationAsset, (), (simple, projectile, path))

} // namespace qel
