/*
 * Slides the strip from one screen to another by moving the two and those with indices between
 * them together, each with its own tween in one shared sequence.
 */
#include "app/menu/shell/MenuSlideAnimator.h"

#include "engine/core/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace qel {

TweenSequence MenuSlideAnimator::Slide(const Sliders& sliders, MenuSlideAnimator& begin, MenuSlideAnimator& end)
{
    const std::int32_t lo = std::min(begin.index, end.index);
    const std::int32_t hi = std::max(begin.index, end.index);
    Tweens& tweens = end.GetEngine().GetTweens();
    TweenSequence sequence = tweens.Sequence(end.Owner());
    for (const auto& [mode, slider] : sliders) {
        if (slider->index < lo || slider->index > hi)
            continue;
        SceneObject& object = slider->Owner();
        object.SetActive(true);
        Transform& transform = object.GetTransform();
        // The offsets put `begin` at the origin. From index 0 to 2, screens 0, 1 and 2 start at 0,
        // 1 and 2 distances and end at -2, -1 and 0, so they keep their spacing.
        transform.SetLocalPosition(Distance * static_cast<float>(slider->index - begin.index));
        const Ref<SceneObject> endObject(&end.Owner());
        const Ref<SceneObject> moved(&object);
        Tween tween = tweens.LocalMove(transform, Distance * static_cast<float>(slider->index - end.index), Duration);
        tween.OnComplete([moved, endObject] {
            if (!moved)
                return;
            // Only the target stays active. The others return to the origin too, because a later
            // switch without a slide activates a screen without placing it.
            moved->SetActive(moved.Get() == endObject.Get());
            moved->GetTransform().SetLocalPosition(glm::vec3(0.0f));
        });
        sequence.Insert(0.0f, tween);
    }
    return sequence;
}

MenuMode MenuSlideAnimator::GetWithIndex(const Sliders& sliders, std::int32_t index)
{
    for (const auto& [mode, slider] : sliders)
        if (slider->index == index)
            return mode;
    return MenuMode::None;
}

} // namespace qel
