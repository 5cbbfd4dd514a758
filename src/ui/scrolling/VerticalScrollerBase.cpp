/*
 * Provides drag, glide and tween scrolling over a range that derived classes measure, and one such
 * class that moves a target object. The base works only in scroll positions and clamps each one
 * before handing it to SetScrollPosition. VerticalScroller converts between those positions and
 * the target's local y, using minOffset as the origin. As in ScrollSupport, drag events set a
 * speed and OnFrame applies it.
 */
#include "ui/scrolling/VerticalScrollerBase.h"

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/prefabs/FieldVisitor.h"
#include "ui/layout/Utilities.h"
#include "ui/lists/IVerticalLayoutSize.h"
#include "ui/scrolling/DragScrollListener.h"

#include <algorithm>


namespace qel {

VerticalScrollerBase::VerticalScrollerBase() = default;
// Defined here, where DragScrollListener's member bodies are visible, because destroying the
// handler calls its Detach.
VerticalScrollerBase::~VerticalScrollerBase() = default;

void VerticalScrollerBase::ScrollTo(SceneObject& target, bool immediate)
{
    const float v = GetVisibleHeight();
    const Bounds b = FindScrollOffset(target);
    // With 400 visible, an item 100 high centred at 900 scrolls to 900 - 200 = 700; an item 600
    // high at the same centre scrolls to its top edge, 600.
    const float p = v < b.Size().y ? b.Min().y : b.center.y - v / 2;
    ScrollTo(p, immediate);
}

void VerticalScrollerBase::ScrollTo(float scrollPosition, bool immediate)
{
    const float p = Clamp(scrollPosition);
    KillScrollTween();
    _glide.Stop();
    if (immediate) {
        SetScroll(p);
        return;
    }
    // The start value is read through ScrollPosition, so the tween begins wherever the target
    // stands now. Its steps must avoid SetScroll, which would kill it.
    _tween = GetEngine().GetTweens().To(
        Owner(), [this] { return ScrollPosition(); }, [this](float v) { SetScrollInternal(v); }, p,
        ScrollSupport::TWEEN_TIME_S);
}

void VerticalScrollerBase::SetScroll(float scrollPosition)
{
    KillScrollTween();
    _glide.Stop();
    SetScrollInternal(scrollPosition);
}

void VerticalScrollerBase::SetScrollInternal(float scrollPosition)
{
    SetScrollPosition(Clamp(scrollPosition));
}

void VerticalScrollerBase::KillScrollTween()
{
    _tween.Kill();
    _tween = {};
}

void VerticalScrollerBase::UpdateScroll(glm::vec3 distance, bool inScroll)
{
    const Camera* camera = GetEngine().MainCamera();
    if (!camera)
        return;
    // A drag in progress takes over from a running tween; otherwise both would move the target.
    if (inScroll)
        KillScrollTween();
    _glide.Follow(camera->ScreenToWorldPoint(distance), inScroll);
}

void VerticalScrollerBase::OnWake()
{
    _handler = std::make_unique<GlobalScrollListener>(*this);
}

void VerticalScrollerBase::OnEnabled()
{
    _handler->Attach();
}

void VerticalScrollerBase::OnDisabled()
{
    KillScrollTween();
    _handler->Detach();
}

void VerticalScrollerBase::OnFrame()
{
    SetScrollInternal(ScrollPosition() + _glide.Step(GetEngine().Time().DeltaTime()));
}

float VerticalScroller::GetScrollHeight()
{
    SceneObject* t = target.Get();
    auto* height = t ? t->Get<IVerticalLayoutSize>() : nullptr;
    // This is the scrollable distance, not the content's full height: content of 1000 between
    // offsets 300 and -300 leaves 1000 - 300 - 300 = 400.
    return (height ? height->CalcTotalHeight() : 0.0f) - minOffset + maxOffset;
}

float VerticalScroller::ScrollPosition() const
{
    const SceneObject* t = target.Get();
    return t ? t->GetTransform().LocalPosition().y - minOffset : 0.0f;
}

void VerticalScroller::SetScrollPosition(float value)
{
    if (SceneObject* t = target.Get()) {
        const glm::vec3 p = t->GetTransform().LocalPosition();
        // Inverse of ScrollPosition: with minOffset 300, position 50 puts the target at local y
        // 350.
        t->GetTransform().SetLocalPosition({p.x, minOffset + value, p.z});
    }
}

Bounds VerticalScroller::FindScrollOffset(SceneObject& child)
{
    const SceneObject* t = target.Get();
    if (!t)
        return {};
    // The box goes from the child's space to world and then into the target's, so the child may
    // sit at any depth under it.
    const Bounds l = Utilities::GetLocalBounds(child, {});
    const Bounds w = Utilities::TransformBounds(child.GetTransform().LocalToWorld(), l);
    const Bounds c = Utilities::TransformBounds(t->GetTransform().WorldToLocal(), w);
    // A child centred at y = -900 is reported at 900. Only the centre changes sign, since
    // mirroring leaves the half-sizes as they are.
    return {-c.center, c.extents};
}

void VerticalScroller::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("target", target);
    visitor.Field("minOffset", minOffset);
    visitor.Field("maxOffset", maxOffset);
}

} // namespace qel
