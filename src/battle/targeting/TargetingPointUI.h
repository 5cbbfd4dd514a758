#pragma once

#include "engine/core/Ref.h"
#include "engine/maths/Colour.h"
#include "engine/prefabs/AssetPath.h"
#include "engine/scene/Component.h"
#include "engine/tweens/Tweens.h"

#include <boost/describe/enum.hpp>

#include <array>
#include <cstdint>
#include <optional>

namespace qel {

class ISpriteColour;
class ISpriteView;
class SceneObject;

enum class TargetUIMode : std::int32_t { Point = 0, Area = 1 };
BOOST_DESCRIBE_ENUM(TargetUIMode, Point, Area)

// A four-corner marker: the children "top_left", "top_right", "bottom_left" and "bottom_right"
// stand at (±(spread + Width), ±(spread + Height)), each showing the point or the area sprite
// at Scale in Color. It flies in on its first frame (after a random delay of up to 0.15 s, in
// 0.2 s from spread 3, alpha 0 and scale 3) and then pulses for ever. Its tweens die with its
// object. Main thread only.
class TargetingPointUI final : public Component {
public:
    static constexpr Colour Green() { return {0.2f, 0.9f, 0.3f, 1.0f}; }
    static constexpr Colour RedColour() { return {0.95f, 0.2f, 0.15f, 1.0f}; }

    float Width = 1.0f;
    float Height = 1.305f;
    float Scale = 1.0f;
    Colour Color = Colour::White();
    TargetUIMode Mode = TargetUIMode::Point;

    void PlayAnimationAppear();
    void PlayAnimationIdle();
    // Stops the running sequence: `revert` rewinds it to its start and kills it without
    // completing; otherwise it is completed.
    void StopAnimation(bool revert);

    float Spread() const { return _spread; }
    // The corner's object (0 top left, 1 top right, 2 bottom left, 3 bottom right); null
    // when the template lacks it.
    SceneObject* Corner(int index) const;
    bool IsAnimating() const { return _currentSequence.IsActive(); }

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnWake() override;
    void OnEnabled() override { Refresh(); }
    void OnStart() override;
    void OnFrame() override { Refresh(); }
    void OnDestroyed() override { StopAnimation(true); }

private:
    void Refresh();
    void UpdateMode();
    void UpdateSpread();
    void UpdateScale();
    void UpdateColor();

    float _spread = 0.0f;
    AssetPath _pointSprite;
    AssetPath _areaSprite;
    std::array<Ref<SceneObject>, 4> _corners;
    std::array<ISpriteView*, 4> _views{};     // components of the corners (null: none)
    std::array<ISpriteColour*, 4> _colours{}; // components of the corners (null: none)
    bool _found = false;
    std::optional<TargetUIMode> _shownMode; // the mode the corners show; none before the first
    Tween _currentSequence;
};

} // namespace qel
