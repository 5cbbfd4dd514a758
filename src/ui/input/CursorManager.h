#pragma once

#include "engine/core/Ref.h"
#include "engine/prefabs/AssetPath.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <memory>

#include <glm/vec2.hpp>

namespace qel {

class ICursorPlatform;

enum class CursorStyle : std::int32_t { Default = 0, Pickup = 1, TargetPositive = 2, TargetNegative = 3, Cant = 4 };

// Sets the mouse cursor image by style, through the ICursorPlatform of the service registry
// (taken when it wakes; without one nothing is shown). When it starts it shows the default
// cursor. Main thread only.
class CursorManager final : public Component {
public:
    // The instance that woke last (none once destroyed).
    static inline Ref<CursorManager> current;

    const AssetPath& CursorDefaultTexture() const { return _defaultTexture; }
    glm::vec2 CursorDefaultHotspot() const { return _defaultHotspot; }
    const AssetPath& CursorTakeTexture() const { return _takeTexture; }
    glm::vec2 CursorTakeHotspot() const { return _takeHotspot; }
    const AssetPath& CursorTargetTexture() const { return _targetTexture; }
    glm::vec2 CursorTargetHotspot() const { return _targetHotspot; }
    const AssetPath& CursorTargetFriendTexture() const { return _targetFriendTexture; }
    glm::vec2 CursorTargetFriendHotspot() const { return _targetFriendHotspot; }
    const AssetPath& CursorCantTexture() const { return _cantTexture; }
    glm::vec2 CursorCantHotspot() const { return _cantHotspot; }

    CursorStyle CurrentIdleStyle() const { return _currentIdleStyle; }
    // A value outside the five styles keeps the current one (the idle style must be one of them).
    void SetCurrentIdleStyle(CursorStyle style);

    // Shows the cursor of `style`; a value outside the five styles shows the idle style.
    void SetMode(CursorStyle style);
    void SetIdleCursor() { SetMode(_currentIdleStyle); }
    void OnWaitingForTarget() {}

protected:
    void OnWake() override;
    void OnStart() override;

private:
    std::shared_ptr<ICursorPlatform> _platform;
    AssetPath _defaultTexture, _takeTexture, _targetTexture, _targetFriendTexture, _cantTexture;
    glm::vec2 _defaultHotspot{0.0f}, _takeHotspot{0.0f}, _targetHotspot{0.0f}, _targetFriendHotspot{0.0f},
        _cantHotspot{0.0f};
    CursorStyle _currentIdleStyle = CursorStyle::Default;
};

} // namespace qel
