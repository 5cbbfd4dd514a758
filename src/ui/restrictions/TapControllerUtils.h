#pragma once

#include "engine/core/Ref.h"
#include "ui/taps/TapTypes.h"

namespace qel {

class TapController;

// Helpers over the tap dispatcher.
class TapControllerUtils {
public:
    // Closes `object` (destroys it with `destroy`, else deactivates it) at the next Start, End
    // or Canceled the dispatcher sends; an ordinary tap therefore closes it at the press. With
    // `blockTapEvents` nothing under the pointer can be captured until then. Without a
    // dispatcher an engine error is written and nothing is set up.
    static void CloseOnEveryTap(SceneObject& object, bool destroy, bool blockTapEvents);

    // The closer CloseOnEveryTap registers: a global listener of the dispatcher (and, when it
    // blocks, a filter rejecting every listener) until it has closed its object. Closers are
    // kept by TapControllerUtils and freed once closed or once their dispatcher is gone.
    class CloseOnEveryOtherTapImplementation final : public ITapListener {
    public:
        CloseOnEveryOtherTapImplementation(TapController& taps, SceneObject& object, bool destroy, bool block);

        void Click() override {}
        void TapEvent(TapHandlerEvent e, bool inDrag, float tapTime, glm::vec3 distanceFromStart) override;
        double TouchPriority() const override { return 0; }
        bool IgnoreTouch() const override { return false; }

        bool RejectAll(ITapListener&) { return false; }
        // Closed, or its dispatcher is gone.
        bool Spent() const;

    private:
        Ref<TapController> _taps;
        Ref<SceneObject> _object; // cleared once closed
        bool _destroy;
        bool _block;
        bool _closed = false;
    };
};

} // namespace qel
