#pragma once

#include "engine/core/Ref.h"
#include "engine/maths/Bounds.h"
#include "engine/scene/Component.h"
#include "engine/tweens/Tweens.h"
#include "ui/scrolling/ScrollGlide.h"
#include "ui/scrolling/ScrollSupport.h"


#include <algorithm>
#include <cmath>
#include <memory>

namespace qel {

// A drag scroller over an abstract scroll range [0, GetScrollHeight()] (a negative height keeps
// it at 0): the same drag, glide and tween behaviour as ScrollSupport, and scrolling to a
// child object by its bounds. Main thread only.
class VerticalScrollerBase : public Component {
public:
    using GlobalScrollListener = DragScrollListener<VerticalScrollerBase>;

    VerticalScrollerBase();
    ~VerticalScrollerBase() override;

    virtual float GetVisibleHeight() = 0;
    virtual float GetScrollHeight() = 0;
    virtual float ScrollPosition() const = 0;
    virtual void SetScrollPosition(float value) = 0;
    // The object's box in the content's space, mirrored so that lower children have larger y.
    virtual Bounds FindScrollOffset(SceneObject& target) = 0;

    // A target taller than the visible band gets its top at the band's top; a smaller one is
    // centred in it.
    void ScrollTo(SceneObject& target, bool immediate);
    // Clamped; stops a tween and the glide; then at once or over 0.7 s.
    void ScrollTo(float scrollPosition, bool immediate);
    void SetScroll(float scrollPosition);
    void SetScrollInternal(float scrollPosition);
    void KillScrollTween();
    void UpdateScroll(glm::vec3 distance, bool inScroll);
    float ScrollSpeed() const { return _glide.Speed(); }

protected:
    void OnWake() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

private:
    // A position that is not a number (a target measured through a zero scale) keeps the
    // current one, so it cannot stick in the content.
    float Clamp(float p)
    {
        return std::clamp(std::isnan(p) ? ScrollPosition() : p, 0.0f, std::max(0.0f, GetScrollHeight()));
    }

    ScrollGlide _glide;
    std::unique_ptr<GlobalScrollListener> _handler;
    Tween _tween;
};

// Moves `target` between `minOffset` (the top of the visible band: the target's local y at
// scroll position 0) and `maxOffset` (its bottom), in the units of the target's parent. The
// content height is the IVerticalLayoutSize on `target` (0 without one).
class VerticalScroller final : public VerticalScrollerBase {
public:
    Ref<SceneObject> target;
    float minOffset = 0;
    float maxOffset = 0;

    float GetVisibleHeight() override { return minOffset - maxOffset; }
    float GetScrollHeight() override;
    float ScrollPosition() const override;
    void SetScrollPosition(float value) override;
    Bounds FindScrollOffset(SceneObject& child) override;

    // "target", "minOffset", "maxOffset".
    void VisitFields(FieldVisitor& visitor) override;
};

} // namespace qel
