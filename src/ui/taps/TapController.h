#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "ui/taps/InterfaceRef.h"
#include "ui/taps/TapFilter.h"
#include "ui/taps/TapTypes.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

namespace qel {

class IGameInput;
class TapControllerColliderRaycaster;

// The scene's tap dispatcher. Each frame it asks its raycasters which objects lie under the
// pointer, picks among their tap listeners the one with the highest priority that every filter
// accepts (TopMost), and drives one press at a time through the tap events: Start, Pressed
// every held frame (DragStart once instead, when the pointer first gets more than MOVE_DISTANCE
// from the press point), then at the release a Click (short, undragged press) or End (long
// press or drag); Canceled when the dispatcher is disabled. The press goes to the listener that
// was TopMost when it began (the captured listener) and to every global listener.
//
// Input comes from the IGameInput of the service registry, taken when it wakes; presses are
// seen only through GetMouseButton(0). Positions are screen pixels, origin bottom left; times
// the engine's scaled clock.
//
// Listeners: found listeners are components; global listeners are non-owning (a component
// listener that is destroyed without removing itself is skipped; a plain listener's owner
// removes it first). An exception thrown by a listener is written to the engine log with the
// listener (or, for a plain one, this dispatcher) as context; the other listeners are still
// called and the press state stays consistent. Main thread only.
class TapController final : public Component {
public:
    using ITapListener = qel::ITapListener;
    using IRaycaster = qel::IRaycaster;
    using TapHandlerEvent = qel::TapHandlerEvent;
    using Priority = TapPriority;

    static constexpr float CLICK_TIME_S = 0.2f;
    static constexpr float MOVE_DISTANCE = 50.0f;

    TapController();
    ~TapController() override;

    // The dispatcher that woke last; none once it is destroyed.
    static Ref<TapController> current;

    // The listener under the pointer as found in the latest frame, or null.
    ITapListener* TopMost() const;
    // The listener captured by the latest press (kept after the release until the next press,
    // until its object is destroyed or inactive, or until this is disabled), or null.
    ITapListener* CurrentListener() const;

    // Raycasters are asked in registration order; adding one already present does nothing.
    // Non-owning: a raycaster removes itself before it goes away.
    void AddRaycaster(IRaycaster& raycaster);
    void RemoveRaycaster(IRaycaster& raycaster);

    // Adding one already present does nothing. A change made during a delivery applies from
    // the next delivery.
    void AddGlobalListener(ITapListener& listener);
    void RemoveGlobalListener(ITapListener& listener);

    void AddFilter(const TapFilter& filter);
    void RemoveFilter(const TapFilter& filter);

    // The mouse position when a mouse is present, else touch 0, else zero; z always 0.
    glm::vec3 GetFirstTouchPosition() const;
    // The primary button (or, on a touch screen, a finger) is down.
    bool IsMouseDown() const;

    // The search over the latest frame's objects, without a predicate: the listener and its
    // object, or nulls.
    std::pair<ITapListener*, SceneObject*> GetTopmost() const;
    // The search with a predicate accepting only objects that carry a T; that T of the found
    // object, or null.
    template <class T>
    T* FindWithComponent() const
    {
        const auto found = Find([](const SceneObject& o) { return o.Get<T>() != nullptr; });
        return found.second ? found.second->template Get<T>() : nullptr;
    }

    // Drops the captured listener and clears the press, without any event.
    void ClearCurrent();

    // Writes "TapController:" and one line per listener of the latest frame to the engine log.
    void Debug_PrintInfo() const;

protected:
    void OnWake() override;
    void OnFrame() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    using Held = InterfaceRef<ITapListener>;

    std::pair<ITapListener*, SceneObject*> Find(const std::function<bool(const SceneObject&)>& predicate) const;
    bool FiltersAccept(ITapListener& listener) const;
    void HandleMouseDown(glm::vec3 position);
    void HandleMouseUp(glm::vec3 position);
    void SendHeldFrame(glm::vec3 position);
    void NotifyTapEvent(TapHandlerEvent e, bool inDrag, float tapTime, glm::vec3 distance);
    void NotifyClick();
    template <class F>
    void Deliver(ITapListener& listener, const char* hook, F&& call);
    float TapTime() const;

    std::shared_ptr<IGameInput> _input;       // from the service registry; null: no pointer
    bool _isPressed = false;
    bool _isLongPressed = false;
    bool _inDrag = false;
    double _startTime = 0;                    // scaled clock at the press
    glm::vec3 _startPosition{0.0f};
    Held _topMost;                            // found in the latest frame
    Ref<SceneObject> _topMostObject;
    Held _tapListener;                        // captured at the latest press
    Ref<SceneObject> _capturedObject;

    std::unique_ptr<TapControllerColliderRaycaster> _colliderRaycaster; // always the first
    std::vector<IRaycaster*> _raycasters;     // non-owning, no duplicates
    std::vector<SceneObject*> _hits;          // raycast scratch, valid during the frame step
    std::vector<Ref<SceneObject>> _objects;   // hit in the latest frame, raycaster order
    std::vector<TapFilter> _filters;
    std::vector<Held> _globalListeners;
    std::vector<Held> _globalListenersCopy;   // the snapshot the outer delivery runs through
    int _deliveryDepth = 0;                   // deliveries on the stack (listeners may start one)
};

} // namespace qel
