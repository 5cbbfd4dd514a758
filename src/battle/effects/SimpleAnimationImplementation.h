#pragma once

#include "battle/animation/IAnimationTweaks.h"
#include "engine/core/Ref.h"
#include "engine/prefabs/AssetPath.h"
#include "rules/presentation/ITableAnimation.h"

#include <optional>
#include <vector>

#include <glm/vec3.hpp>

namespace qel {

class SceneObject;

// The animation of an effect template: at Apply one copy of the template per target (at the
// target view's centre plus the shift) or one at the fixed position, on layer "AboveBoard";
// the sound after its delay; at the end of the duration the copies are destroyed and it ends a
// frame later. Without targets it shows nothing and ends at once. Dropped before its end (a
// board switch, a failure in the runner) it destroys the copies still alive: the templates may
// loop. Main thread only.
class SimpleAnimationImplementation final : public ITableAnimation, public IAnimationTweaks {
public:
    struct Settings {
        float duration = 0;
        float nextAnimsDelay = 0;
        AssetPath animation;
        std::optional<glm::vec3> position;
        float scale = 1;
        float speed = 1;
        glm::vec3 shiftPos{0.0f};
        float soundDelay = 0;
        AssetPath audioClip;
    };

    explicit SimpleAnimationImplementation(Settings settings) : _settings(std::move(settings)) {}
    ~SimpleAnimationImplementation() override;
    SimpleAnimationImplementation(const SimpleAnimationImplementation&) = delete;
    SimpleAnimationImplementation& operator=(const SimpleAnimationImplementation&) = delete;

    void Apply(const GameEntity* source, std::span<const GameEntity* const> targets, const std::any& data) override;
    bool Update() override;
    float GetNextAnimDelay() const override { return _settings.nextAnimsDelay; }

    // The copies still alive (for the host's checks).
    std::size_t SpawnedCount() const;

private:
    Settings _settings;
    bool _isCompleted = false;
    bool _isSoundLaunched = false;
    double _startTime = 0;
    std::vector<Ref<SceneObject>> _spawned; // owned by their scene, destroyed here at the end (or when dropped)
};

} // namespace qel
