/*
 * Queues widgets for redrawing and drains the queue once per frame. MarkDirty raises the widget's
 * flag and enqueues it with the shared validator, whose OnFrame lowers the flag and calls
 * Validate. Widgets that cannot run yet go into a second queue that becomes the next frame's.
 */
#include "ui/widgets/DirtyWidget.h"

#include "engine/core/Engine.h"
#include "engine/core/ObjectLog.h"
#include "engine/scene/SceneObject.h"
#include "foundation/core/EngineLog.h"

namespace qel {

void DirtyWidget<void>::MarkDirty()
{
    // The flag stands for a place in the queue, so repeated marks add no second entry.
    if (_dirty)
        return;
    if (!_validator) {
        Engine& engine = GetEngine();
        SceneObject& object = engine.CreateObject("DirtyWidget.Validator");
        _validator = object.Add<Validator>();
        engine.Scenes().KeepOnLoad(object);
    }
    _validator->Enqueue(*this);
    _dirty = true;
}

void DirtyWidget<void>::Validator::Enqueue(DirtyWidget& dirtyWidget)
{
    _queue.emplace_back(dirtyWidget);
}

void DirtyWidget<void>::Validator::PrintQueue() const
{
    if (_queue.empty()) {
        ObjectLog::Log("Queue is empty", this);
        return;
    }
    for (const auto& widget : _queue)
        ObjectLog::Log(widget ? widget->DebugName() : std::string("(destroyed)"), widget.Get());
}

void DirtyWidget<void>::Validator::OnFrame()
{
    const std::uint64_t pass = ++_pass;
    // Kept apart from `_queue`: pushing an inactive widget back there would keep the loop from
    // ever ending.
    std::deque<Ref<DirtyWidget>> retry;
    while (!_queue.empty()) {
        Ref<DirtyWidget> front = std::move(_queue.front());
        _queue.pop_front();
        DirtyWidget* widget = front.Get();
        if (!widget || widget->IsDestroying() || widget->Owner().IsDestroying())
            continue;
        if (!widget->IsActiveAndEnabled()) {
            retry.push_back(std::move(front));
            continue;
        }
        if (widget->_validatedInPass == pass) {
            ObjectLog::Warning("DirtyWidget marked dirty again by its own pass; validated next frame", widget);
            retry.push_back(std::move(front));
            continue;
        }
        // Lowered before Validate, so that a mark made inside it is queued instead of being
        // ignored as already dirty.
        widget->_dirty = false;
        widget->_validatedInPass = pass;
        try {
            widget->Validate();
        } catch (...) {
            ObjectLog::Exception(std::current_exception(), "Validate", widget);
        }
    }
    _queue = std::move(retry);
}

} // namespace qel
