/*
 * Animates four corner objects by tweening plain fields (spread, alpha and scale) that Refresh
 * copies to the corners on each frame. Waking looks up the corners and lets Refresh work; starting
 * plays the fly-in, whose completion starts the pulse. The tweens don't touch the corners
 * themselves, so a field changed from outside shows at the next Refresh.
 */
#include "battle/targeting/TargetingPointUI.h"

#include "engine/core/Engine.h"
#include "engine/prefabs/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/views/ISpriteColour.h"
#include "engine/views/ISpriteView.h"
#include "foundation/core/QelUtilities.h"

#include <stdexcept>

namespace qel {
namespace {

constexpr const char* kCornerNames[4] = {"top_left", "top_right", "bottom_left", "bottom_right"};
// The corners' directions: top left, top right, bottom left, bottom right.
constexpr float kSignX[4] = {-1, 1, -1, 1};
constexpr float kSignY[4] = {1, 1, -1, -1};

} // namespace

void TargetingPointUI::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("Width", Width);
    visitor.Field("Height", Height);
    visitor.Field("Scale", Scale);
    visitor.Field("Color", Color);
    visitor.Field("Mode", Mode);
    visitor.Field("_spread", _spread);
    visitor.Field("pointSprite", _pointSprite);
    visitor.Field("areaSprite", _areaSprite);
    // An edit in the inspector shows at once.
    if (_found)
        Refresh();
}

void TargetingPointUI::OnWake()
{
    // A corner missing from the template stays null with its views, and the update methods skip
    // it, so the remaining corners still work.
    for (int i = 0; i < 4; ++i) {
        SceneObject* corner = Owner().Find(kCornerNames[i], &Owner());
        _corners[i] = corner;
        // The corner's sprite may sit on the corner or below it (a bracket turned per corner).
        _views[i] = corner ? corner->GetInChildren<ISpriteView>(true) : nullptr;
        _colours[i] = corner ? corner->GetInChildren<ISpriteColour>(true) : nullptr;
    }
    // Set only after the look-up: until then Refresh returns at once, so a field visit before
    // waking can't reach corners that aren't there yet.
    _found = true;
}

SceneObject* TargetingPointUI::Corner(int index) const
{
    return index >= 0 && index < 4 ? _corners[index].Get() : nullptr;
}

void TargetingPointUI::OnStart()
{
    PlayAnimationAppear();
}

void TargetingPointUI::Refresh()
{
    if (!_found)
        return;
    UpdateMode();
    UpdateSpread();
    UpdateScale();
    UpdateColor();
}

void TargetingPointUI::UpdateMode()
{
    const AssetPath* sprite = nullptr;
    switch (Mode) {
    case TargetUIMode::Point: sprite = &_pointSprite; break;
    case TargetUIMode::Area: sprite = &_areaSprite; break;
    default: throw std::invalid_argument("TargetingPointUI: unknown mode " + std::to_string(static_cast<int>(Mode)));
    }
    // Refresh runs on each frame, so sprites are handed over only when the mode differs from the
    // shown one. An empty _shownMode equals no mode, which makes the first refresh hand them over.
    if (_shownMode == Mode)
        return;
    _shownMode = Mode;
    for (int i = 0; i < 4; ++i)
        if (_corners[i] && _views[i] && !sprite->Empty())
            _views[i]->ShowSprite(*sprite);
}

void TargetingPointUI::UpdateSpread()
{
    // Width and Height are distances from the centre, not full sizes. With _spread 0.1, Width 0.15
    // and Height 0.2, the bottom left corner stands at (-0.25, -0.3).
    for (int i = 0; i < 4; ++i)
        if (SceneObject* corner = _corners[i].Get())
            corner->GetTransform().SetLocalPosition(
                {kSignX[i] * (_spread + Width), kSignY[i] * (_spread + Height), 0.0f});
}

void TargetingPointUI::UpdateScale()
{
    for (int i = 0; i < 4; ++i)
        if (SceneObject* corner = _corners[i].Get()) {
            Transform& transform = corner->GetTransform();
            // Only x and y follow Scale; the corner keeps its own z.
            transform.SetLocalScale({Scale, Scale, transform.LocalScale().z});
        }
}

void TargetingPointUI::UpdateColor()
{
    for (int i = 0; i < 4; ++i)
        if (_corners[i] && _colours[i])
            _colours[i]->SetSpriteColour(Color);
}

void TargetingPointUI::PlayAnimationAppear()
{
    // The pulse changes Scale, so it is rewound before Scale is read as the target below. A pulse
    // between 0.65 and 0.585 is put back to 0.65; without that, a replay would settle on a smaller
    // marker.
    StopAnimation(true);
    _spread = 3.0f;
    const float targetScale = Scale;
    // The start values are written now, not when the tweens begin, so the marker stays transparent
    // during the delay.
    Color.a = 0.0f;
    Scale = 3.0f;
    const float delay = static_cast<float>(QelUtilities::Random().NextDouble() * 0.15);
    constexpr float duration = 0.2f;
    Tweens& tweens = GetEngine().GetTweens();
    SceneObject& host = Owner();
    TweenSequence sequence = tweens.Sequence(host);
    // The three tweens are inserted at the same time, right after the interval, and so run side by
    // side. With a delay of 0.1 s they run from 0.1 s to 0.3 s, and then the pulse takes over.
    sequence.AppendInterval(delay);
    sequence.Insert(delay, tweens.To(host, [this] { return _spread; }, [this](float v) { _spread = v; }, 0.0f, duration)
                               .SetEase(Ease::Flash));
    sequence.Insert(delay, tweens.To(host, [this] { return Color.a; }, [this](float v) { Color.a = v; }, 1.0f, duration)
                               .SetEase(Ease::Flash));
    sequence.Insert(delay, tweens.To(host, [this] { return Scale; }, [this](float v) { Scale = v; }, targetScale, duration)
                               .SetEase(Ease::Flash));
    sequence.OnComplete([this] { PlayAnimationIdle(); });
    _currentSequence = sequence.AsTween();
}

void TargetingPointUI::PlayAnimationIdle()
{
    _currentSequence.Kill(true);
    constexpr float duration = 0.5f;
    Tweens& tweens = GetEngine().GetTweens();
    SceneObject& host = Owner();
    TweenSequence sequence = tweens.Sequence(host);
    // The end values are fixed when this runs. After a fly-in to Scale 0.65 the pulse goes to
    // spread 0.1, alpha 0.5 and scale 0.585 in 0.5 s, and back in another 0.5 s.
    sequence.Insert(0.0f, tweens.To(host, [this] { return _spread; }, [this](float v) { _spread = v; }, 0.1f, duration)
                              .SetEase(Ease::InOutSine));
    sequence.Insert(0.0f, tweens.To(host, [this] { return Color.a; }, [this](float v) { Color.a = v; }, 0.5f, duration)
                              .SetEase(Ease::InOutSine));
    sequence.Insert(0.0f, tweens.To(host, [this] { return Scale; }, [this](float v) { Scale = v; }, Scale * 0.9f, duration)
                              .SetEase(Ease::InOutSine));
    _currentSequence = sequence.AsTween();
    // Endless loops never complete by themselves; the pulse runs until it is stopped or its host
    // object goes.
    _currentSequence.SetLoops(-1, LoopType::Yoyo);
}

void TargetingPointUI::StopAnimation(bool revert)
{
    if (!_currentSequence.IsActive())
        return;
    if (revert) {
        // The rewind has to come first, while the sequence is still there to put the fields back.
        _currentSequence.Rewind();
        _currentSequence.Kill(false);
    } else {
        _currentSequence.Kill(true);
    }
}

} // namespace qel
