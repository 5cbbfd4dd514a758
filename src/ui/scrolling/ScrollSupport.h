#pragma once

#include "engine/core/Ref.h"
#include "engine/tweens/Tweens.h"
#include "ui/taps/GenericTapListener.h"
#include "ui/scrolling/ScrollGlide.h"


#include <memory>

#include <glm/vec3.hpp>

namespace qel {

class Component;
class TapController;

// Drives a scroller from every tap event of a press whose topmost listener lies on the
// scroller's object or below it (buttons in the list keep their taps). Registered with the
// current tap controller as a global listener while the scroller is enabled. Main thread only.
template <class Scroller>
class DragScrollListener final : public ITapListener {
public:
    explicit DragScrollListener(Scroller& scroller) : _scroller(scroller) {}
    ~DragScrollListener() override { Detach(); }
    DragScrollListener(const DragScrollListener&) = delete;
    DragScrollListener& operator=(const DragScrollListener&) = delete;
    // Joins the current tap controller's global listeners (nothing without one); Detach leaves
    // the controller it joined, even when another has become current since.
    void Attach();
    void Detach();
    void Click() override {}
    void TapEvent(TapHandlerEvent e, bool inDrag, float tapTime, glm::vec3 distanceFromStart) override;
    double TouchPriority() const override { return 0; }
    bool IgnoreTouch() const override { return false; }

private:
    Scroller& _scroller; // owns this listener
    Ref<TapController> _joined;
    bool _inScroll = false;
};

// Scrolls one content object vertically: the content follows a drag frame by frame, glides on
// after release with a damped speed (smooth time 0.5 s) and stays within [0, content height -
// maxScrollOffset - viewport height], measured every frame from the first IVerticalLayoutSize
// and IVertialViewportSize on this object or its active descendants (0 without them). The scroll
// position is the content's local y. Without `scrollObject` every request is ignored.
class ScrollSupport : public GenericTapListener {
public:
    using ScrollListener = DragScrollListener<ScrollSupport>;
    static constexpr float SMOOTH_TIME_S = ScrollGlide::SMOOTH_TIME_S;
    static constexpr float TWEEN_TIME_S = 0.7f;

    ScrollSupport();
    ~ScrollSupport() override;

    Ref<SceneObject> scrollObject;
    float maxScrollOffset = 0;
    bool resetPositionOnEnable = false;

    float ScrollPosition() const { return _scrollPosition; }
    float ScrollSpeed() const { return _glide.Speed(); }

    // Immediate and clamped: stops a tween and the glide.
    void SetScroll(float scrollPosition);
    void SetScrollFromLocalPosition(float y);
    // The position that brings content height y to the middle of the viewport.
    float GetScrollPositionFromLocalPosition(float y);
    // Stops a tween and the glide; then at once, or over 0.7 s with the default easing.
    void ScrollTo(float targetY, bool immediate);
    float CalculateAllowedPosition(float scrollPosition);
    void KillScrollTween();
    void SetScrollInternal(float scrollPosition);
    // `distance`: the pointer's offset from the press point, screen pixels.
    void UpdateScroll(glm::vec3 distance, bool inScroll);

    // "scrollObject", "maxScrollOffset", "resetPositionOnEnable" after the listener's.
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnWake() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

private:
    ScrollGlide _glide;
    float _scrollPosition = 0;
    std::unique_ptr<ScrollListener> _scrollListener;
    Tween _tween;
};

} // namespace qel
