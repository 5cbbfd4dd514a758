#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <deque>
#include <utility>

namespace qel {

template <class T = void>
class DirtyWidget;

// A data-bound view: it redraws itself in Validate, which the process's one validator runs in
// the next frame after MarkDirty, once however often it was marked, and only while the widget is
// active and enabled (an inactive one waits for a later frame). Main thread only.
//
// DirtyWidget<> is the base; DirtyWidget<T> keeps its input in one `data` value; DirtyWindow<T>
// is the same widget that is also a window of the window stack.
template <>
class DirtyWidget<void> : public Component {
public:
    // Runs the validation pass each frame. Its object, "DirtyWidget.Validator", is made by the
    // first MarkDirty of a run and survives scene loads (also a game reload).
    //
    // A Validate that marks widgets dirty has them validated later in the same pass, but each
    // widget at most once per pass: one that is marked again after its own Validate waits for
    // the next frame, with a warning (a Validate that always re-marks itself would otherwise
    // never let the frame end).
    class Validator final : public Component {
    public:
        void Enqueue(DirtyWidget& dirtyWidget);
        // One engine log line per queued widget, or "Queue is empty".
        void PrintQueue() const;
        std::size_t QueueSize() const { return _queue.size(); }

    protected:
        void OnFrame() override;

    private:
        std::deque<Ref<DirtyWidget>> _queue;
        // Counted for the process, not per validator: a validator made after another was
        // destroyed must not take the passes of the old one for its own.
        static inline std::uint64_t _pass = 0;
    };

    // Schedules one Validate of this widget.
    void MarkDirty();
    bool IsDirty() const { return _dirty; }

    // The process's validator, or null before the first MarkDirty.
    static Validator* GetValidator() { return _validator.Get(); }

protected:
    // Redraws the view from its current state; called only by the validator.
    virtual void Validate() = 0;

private:
    static inline Ref<Validator> _validator;
    bool _dirty = false;
    std::uint64_t _validatedInPass = 0; // the validator pass that last ran Validate
};

// A data-bound view whose input is one value of type T (a record copied in and out, or a
// pointer to something the widget does not own). Writing `data` always schedules a Validate,
// also for an equal value.
template <class T>
class DirtyWidget : public DirtyWidget<void> {
public:
    const T& data() const { return _data; }
    void SetData(T value)
    {
        _data = std::move(value);
        MarkDirty();
    }

private:
    T _data{};
};

} // namespace qel
