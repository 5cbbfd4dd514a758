#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "foundation/core/Event.h"
#include "ui/taps/TapTypes.h"

#include <functional>
#include <memory>

namespace qel {

class Engine;
class Prefab;
class TapController;

// A full-screen animation that blocks every tap while it lives: from its start it rejects every
// listener of the current dispatcher and ends (destroys its object) at the first press anywhere
// or after `duration` seconds of scaled time, whichever comes first; OnComplete runs once, when
// it is destroyed. Without a dispatcher an engine error is written and only the timed end
// remains. Main thread only.
class UIAnimation final : public Component {
public:
    float duration = 0;
    Event<> OnComplete;

    // Instantiates `animationTemplate` (a prefab whose root carries a UIAnimation) as a root
    // of the active scene, draws it as one sort group on "AboveAll" and subscribes
    // `onComplete`. Returns the copy's animation; null (the copy destroyed, an engine error
    // written) when the template has none.
    static UIAnimation* Show(Engine& engine, const Prefab& animationTemplate, std::function<void()> onComplete);

    // The listener it registers: destroys the animation's object on Start, End or Canceled.
    class TapListener final : public ITapListener {
    public:
        explicit TapListener(SceneObject& object) : _object(object) {}
        void Click() override {}
        void TapEvent(TapHandlerEvent e, bool inDrag, float tapTime, glm::vec3 distanceFromStart) override;
        double TouchPriority() const override { return 0; }
        bool IgnoreTouch() const override { return false; }

    private:
        Ref<SceneObject> _object;
    };

    bool RejectAll(ITapListener&) { return false; }

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnStart() override;
    void OnDestroyed() override;

private:
    Routine EndAfterDuration();

    std::unique_ptr<TapListener> _tapListener;
    Ref<TapController> _taps; // where the listener and the filter are registered
};

} // namespace qel
