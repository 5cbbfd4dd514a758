/*
 * Runs a tap-blocking animation from creation to its completion callback. Show copies the template
 * and hooks up the callback, then OnStart registers a filter and a listener with the current tap
 * controller and starts the timer. A tap event and the timer both end it the same way, by
 * destroying the owning object. OnDestroyed is therefore the one place that undoes the
 * registration and reports completion.
 */
#include "ui/restrictions/UIAnimation.h"

#include "engine/core/Engine.h"
#include "engine/core/ObjectLog.h"
#include "engine/prefabs/FieldVisitor.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "ui/taps/TapController.h"

namespace qel {

void UIAnimation::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("duration", duration);
}

UIAnimation* UIAnimation::Show(Engine& engine, const Prefab& animationTemplate, std::function<void()> onComplete)
{
    SceneObject& copy = engine.Instantiate(animationTemplate);
    auto* animation = copy.Get<UIAnimation>();
    if (!animation) {
        ObjectLog::Error("The animation template has no UIAnimation", &copy);
        // The callback is not subscribed yet, so it never runs for a failed template.
        copy.Destroy();
        return nullptr;
    }
    SortGroup* group = copy.Get<SortGroup>();
    if (!group)
        group = &copy.Add<SortGroup>();
    group->SetSortingLayerName("AboveAll");
    animation->OnComplete.Subscribe(std::move(onComplete));
    return animation;
}

void UIAnimation::OnStart()
{
    _tapListener = std::make_unique<TapListener>(Owner());
    if (TapController* taps = TapController::current.Get()) {
        taps->AddFilter(TapFilter::Of<&UIAnimation::RejectAll>(*this));
        taps->AddGlobalListener(*_tapListener);
        // Remembered so that OnDestroyed unregisters from this controller even if another has
        // become current by then.
        _taps = taps;
    } else {
        ObjectLog::Error("No tap controller: the animation does not block taps", this);
    }
    StartRoutine(EndAfterDuration());
}

Routine UIAnimation::EndAfterDuration()
{
    co_await WaitSeconds{duration};
    Owner().Destroy();
}

void UIAnimation::OnDestroyed()
{
    if (TapController* taps = _taps.Get()) {
        if (_tapListener)
            taps->RemoveGlobalListener(*_tapListener);
        taps->RemoveFilter(TapFilter::Of<&UIAnimation::RejectAll>(*this));
    }
    // Raised outside the controller check, so completion is reported even when no taps were
    // blocked.
    OnComplete.Raise();
}

void UIAnimation::TapListener::TapEvent(TapHandlerEvent e, bool, float, glm::vec3)
{
    if (e == TapHandlerEvent::Start || e == TapHandlerEvent::End || e == TapHandlerEvent::Canceled)
        if (SceneObject* object = _object.Get())
            object->Destroy();
}

} // namespace qel
