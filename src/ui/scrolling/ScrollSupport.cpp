/*
 * Moves a content object vertically under three influences: drag glide, tween and direct requests.
 * They all end in SetScrollInternal, which clamps the position and writes it to the content's
 * transform. Drag events only set the glide's speed; OnFrame turns that speed into movement.
 * Direct requests and new tweens first cancel whatever motion is running, so that they do not
 * compete.
 */
#include "ui/scrolling/ScrollSupport.h"

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/prefabs/FieldVisitor.h"
#include "ui/lists/IVerticalLayoutSize.h"
#include "ui/scrolling/DragScrollListener.h"
#include "ui/scrolling/ViewportProvider.h"

#include <algorithm>
#include <cmath>


namespace qel {

ScrollSupport::ScrollSupport() = default;
// Defined here because destroying the listener calls Detach, whose body comes from
// DragScrollListener.h.
ScrollSupport::~ScrollSupport() = default;

void ScrollSupport::SetScroll(float scrollPosition)
{
    KillScrollTween();
    _glide.Stop();
    SetScrollInternal(scrollPosition);
}

void ScrollSupport::SetScrollFromLocalPosition(float y)
{
    SetScroll(GetScrollPositionFromLocalPosition(y));
}

float ScrollSupport::GetScrollPositionFromLocalPosition(float y)
{
    auto* viewport = Owner().GetInChildren<IVertialViewportSize>();
    // Local y grows upwards and scroll position downwards: with a viewport of 600, y = -500 gives
    // 300 + 500 = 800.
    return (viewport ? viewport->GetViewportHeight() : 0.0f) / 2 - y;
}

void ScrollSupport::ScrollTo(float targetY, bool immediate)
{
    KillScrollTween();
    _glide.Stop();
    // Clamped before the tween starts, so it aims at a reachable position instead of spending its
    // time pressed against a limit.
    const float p = CalculateAllowedPosition(GetScrollPositionFromLocalPosition(targetY));
    if (immediate) {
        SetScroll(p);
        return;
    }
    // Each tween step uses SetScrollInternal because SetScroll would kill the tween that is
    // calling it.
    _tween = GetEngine().GetTweens().To(
        Owner(), [this] { return _scrollPosition; }, [this](float v) { SetScrollInternal(v); }, p, TWEEN_TIME_S);
}

float ScrollSupport::CalculateAllowedPosition(float scrollPosition)
{
    auto* size = Owner().GetInChildren<IVerticalLayoutSize>();
    auto* viewport = Owner().GetInChildren<IVertialViewportSize>();
    const float h = size ? size->CalcTotalHeight() : 0.0f;
    const float v = viewport ? viewport->GetViewportHeight() : 0.0f;
    // A request that is not a number (measured through a zero scale) keeps the current position.
    const float p = std::isnan(scrollPosition) ? _scrollPosition : scrollPosition;
    // Content of 1000 with an offset of 100 and a viewport of 600 allows 0 to 300. The inner max
    // keeps the upper limit from going below 0 when the content is shorter than the viewport.
    return std::clamp(p, 0.0f, std::max(0.0f, h - maxScrollOffset - v));
}

void ScrollSupport::KillScrollTween()
{
    _tween.Kill();
    _tween = {};
}

void ScrollSupport::SetScrollInternal(float scrollPosition)
{
    SceneObject* content = scrollObject.Get();
    if (!content)
        return;
    _scrollPosition = CalculateAllowedPosition(scrollPosition);
    Transform& t = content->GetTransform();
    const glm::vec3 p = t.LocalPosition();
    if (p.y != _scrollPosition) // a resting list leaves its content's subtree clean
        t.SetLocalPosition({p.x, _scrollPosition, p.z});
}

void ScrollSupport::UpdateScroll(glm::vec3 distance, bool inScroll)
{
    const Camera* camera = GetEngine().MainCamera();
    if (!camera)
        return;
    if (inScroll)
        KillScrollTween();
    _glide.Follow(camera->ScreenToWorldPoint(distance), inScroll);
}

void ScrollSupport::OnWake()
{
    _scrollListener = std::make_unique<ScrollListener>(*this);
}

void ScrollSupport::OnEnabled()
{
    if (resetPositionOnEnable)
        _scrollPosition = 0;
    _scrollListener->Attach();
}

void ScrollSupport::OnDisabled()
{
    KillScrollTween();
    _scrollListener->Detach();
}

void ScrollSupport::OnFrame()
{
    // Runs even at zero speed, so a change in content or viewport height clamps the position
    // again.
    SetScrollInternal(_scrollPosition + _glide.Step(GetEngine().Time().DeltaTime()));
}

void ScrollSupport::VisitFields(FieldVisitor& visitor)
{
    GenericTapListener::VisitFields(visitor);
    visitor.Field("scrollObject", scrollObject);
    visitor.Field("maxScrollOffset", maxScrollOffset);
    visitor.Field("resetPositionOnEnable", resetPositionOnEnable);
}

} // namespace qel
