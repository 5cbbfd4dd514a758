/*
 * Finds the tap listener under the pointer each frame and turns the state of the primary button
 * into one press at a time. A frame first collects the raycasters' hits, then searches them for
 * the top listener, and only then handles press, hold or release, so those steps see this frame's
 * result. A press captures the top listener, and its events go to that listener first and to the
 * global listeners after it. Listeners can call back into the dispatcher, so press state is
 * updated before a delivery and the global listeners are called from a copy.
 */
#include "ui/taps/TapController.h"

#include "engine/core/Engine.h"
#include "engine/core/ObjectLog.h"
#include "engine/scene/SceneObject.h"
#include "foundation/core/GameContext.h"
#include "foundation/core/IGameInput.h"
#include "ui/taps/TapControllerColliderRaycaster.h"

#include <algorithm>
#include <exception>
#include <sstream>

#include <glm/geometric.hpp>

namespace qel {

Ref<TapController> TapController::current;

namespace {

// The component a found listener is (every listener under the pointer is one).
Component* AsComponent(ITapListener* listener)
{
    return dynamic_cast<Component*>(listener);
}

} // namespace

TapController::TapController() = default;
// Defined here, where the collider raycaster is a complete type, as the unique_ptr needs to delete
// it.
TapController::~TapController() = default;

void TapController::OnWake()
{
    const GameContext& context = GameContext::Instance();
    if (context.Has<IGameInput>())
        _input = context.GetShared<IGameInput>();
    _colliderRaycaster = std::make_unique<TapControllerColliderRaycaster>(GetEngine());
    // Goes to the front even when others were added before the wake. Find keeps the earlier of two
    // equal priorities, so collider hits win ties against canvas hits.
    _raycasters.insert(_raycasters.begin(), _colliderRaycaster.get());
    current = this;
}

void TapController::OnDestroyed()
{
    // A later dispatcher (the next scene's) keeps its place.
    if (current.Get() == this)
        current = nullptr;
}

ITapListener* TapController::TopMost() const
{
    // The object is tested too, so the answer becomes null as soon as it is destroyed, without
    // waiting for the next search.
    return _topMostObject ? _topMost.Get() : nullptr;
}

ITapListener* TapController::CurrentListener() const
{
    return _capturedObject ? _tapListener.Get() : nullptr;
}

void TapController::AddRaycaster(IRaycaster& raycaster)
{
    if (std::find(_raycasters.begin(), _raycasters.end(), &raycaster) == _raycasters.end())
        _raycasters.push_back(&raycaster);
}

void TapController::RemoveRaycaster(IRaycaster& raycaster)
{
    std::erase(_raycasters, &raycaster);
}

void TapController::AddGlobalListener(ITapListener& listener)
{
    const auto same = [&](const Held& h) { return h.Address() == &listener; };
    // A dead entry at the same address belonged to a destroyed listener: replace it.
    std::erase_if(_globalListeners, [&](const Held& h) { return same(h) && !h.Get(); });
    if (std::none_of(_globalListeners.begin(), _globalListeners.end(), same))
        _globalListeners.push_back(Held(&listener));
}

void TapController::RemoveGlobalListener(ITapListener& listener)
{
    // Compares the stored address, so an entry whose listener is already dead is removed as well.
    std::erase_if(_globalListeners, [&](const Held& h) { return h.Address() == &listener; });
}

void TapController::AddFilter(const TapFilter& filter)
{
    if (std::find(_filters.begin(), _filters.end(), filter) == _filters.end())
        _filters.push_back(filter);
}

void TapController::RemoveFilter(const TapFilter& filter)
{
    std::erase(_filters, filter);
}

glm::vec3 TapController::GetFirstTouchPosition() const
{
    if (!_input)
        return glm::vec3(0.0f);
    if (_input->mousePresent()) {
        const InputVector2 p = _input->mousePosition();
        return {p.x, p.y, 0.0f};
    }
    if (_input->touchCount() > 0) {
        const InputVector2 p = _input->GetTouch(0).position;
        return {p.x, p.y, 0.0f};
    }
    return glm::vec3(0.0f);
}

bool TapController::IsMouseDown() const
{
    return _input && _input->GetMouseButton(0);
}

bool TapController::FiltersAccept(ITapListener& listener) const
{
    // By index: a filter may not change the list, but a copy would allocate every frame.
    for (std::size_t i = 0; i < _filters.size(); ++i)
        if (!_filters[i].Accepts(listener))
            return false;
    return true;
}

std::pair<ITapListener*, SceneObject*> TapController::Find(
    const std::function<bool(const SceneObject&)>& predicate) const
{
    ITapListener* candidate = nullptr;
    SceneObject* candidateObject = nullptr;
    for (const Ref<SceneObject>& ref : _objects) {
        SceneObject* object = ref.Get();
        if (!object)
            continue;
        ITapListener* listener = object->Get<ITapListener>();
        if (!listener)
            continue;
        const Component* component = AsComponent(listener);
        if ((component && !component->Enabled()) || listener->IgnoreTouch())
            continue;
        if (predicate && !predicate(*object))
            continue;
        if (!FiltersAccept(*listener))
            continue;
        // Only a strictly higher priority replaces the candidate: with priorities 1, 3, 3 in hit
        // order the second object wins, and the third does not displace it.
        if (candidate && !(listener->TouchPriority() > candidate->TouchPriority()))
            continue;
        candidate = listener;
        candidateObject = object;
    }
    return {candidate, candidateObject};
}

std::pair<ITapListener*, SceneObject*> TapController::GetTopmost() const
{
    return Find(nullptr);
}

// If the button is still down while this stays enabled, the next frame begins a new press with its
// own Start, time and position.
void TapController::ClearCurrent()
{
    _tapListener = {};
    _capturedObject.Reset();
    _isPressed = false;
    _isLongPressed = false;
    _inDrag = false;
}

float TapController::TapTime() const
{
    // Subtracted as doubles before narrowing, so short times stay exact late in a long session.
    // While the scaled clock stands still, a hold does not grow into a long press.
    return static_cast<float>(GetEngine().Time().Time() - _startTime);
}

void TapController::OnFrame()
{
    // Losing the captured object does not end the press: the global listeners still get its
    // remaining events.
    if (!_capturedObject || !_capturedObject->ActiveInHierarchy()) {
        _tapListener = {};
        _capturedObject.Reset();
    }

    const bool available = _input && (_input->mousePresent() || _input->touchCount() > 0);
    const glm::vec3 position = GetFirstTouchPosition();

    _hits.clear();
    if (available)
        for (std::size_t i = 0; i < _raycasters.size(); ++i)
            _raycasters[i]->PerformRaycast(position, _hits);
    // Kept as Refs because GetTopmost, FindWithComponent and Debug_PrintInfo read the list after
    // listeners have run, when an object in it may be gone.
    _objects.clear();
    for (SceneObject* hit : _hits)
        _objects.emplace_back(hit);

    const auto [listener, object] = Find(nullptr);
    _topMost = Held(listener);
    _topMostObject = object;

    if (!IsMouseDown()) {
        if (_isPressed)
            HandleMouseUp(position);
        return;
    }
    // The first frame of a press sends two events, Start and then a held event with zero distance.
    if (!_isPressed)
        HandleMouseDown(position);
    if (_isPressed) // a listener of Start may have ended the press (ClearCurrent, disable)
        SendHeldFrame(position);
}

void TapController::HandleMouseDown(glm::vec3 position)
{
    _inDrag = false;
    _isLongPressed = false;
    _isPressed = true;
    _startTime = GetEngine().Time().Time();
    _startPosition = position;
    // Captured before Start is sent, since the delivery looks up its receiver through
    // CurrentListener.
    _tapListener = _topMost;
    _capturedObject = _topMostObject;
    NotifyTapEvent(TapHandlerEvent::Start, false, 0.0f, glm::vec3(0.0f));
}

void TapController::SendHeldFrame(glm::vec3 position)
{
    const float tapTime = TapTime();
    const glm::vec3 distance = position - _startPosition;
    // The press state is settled before listeners run, so one that throws or ends the press
    // leaves it consistent. The frame that crosses CLICK_TIME_S still sends a short press.
    TapHandlerEvent e = TapHandlerEvent::Pressed;
    // A distance of exactly 50 is still Pressed; 60 sends DragStart once. The flag then stays set
    // until the release, even if the pointer returns to where it began.
    if (!_inDrag && glm::length(distance) > MOVE_DISTANCE) {
        _inDrag = true;
        e = TapHandlerEvent::DragStart;
    }
    const bool inDrag = _inDrag;
    if (tapTime > CLICK_TIME_S)
        _isLongPressed = true;
    NotifyTapEvent(e, inDrag, tapTime, distance);
}

void TapController::HandleMouseUp(glm::vec3 position)
{
    // Judged by what the held frames recorded, not by the time and distance of the release: with
    // the last held frame at 0.19 s and the release at 0.21 s, this is still a click.
    const bool click = !_isLongPressed && !_inDrag;
    const bool inDrag = _inDrag;
    const float tapTime = TapTime();
    const glm::vec3 distance = position - _startPosition;
    // Reset before the delivery, so a listener that calls back finds the press already over; the
    // captured listener stays, as it must receive the event.
    _inDrag = false;
    _isPressed = false;
    _isLongPressed = false;
    if (click)
        NotifyClick();
    else
        NotifyTapEvent(TapHandlerEvent::End, inDrag, tapTime, distance);
}

void TapController::OnDisabled()
{
    const glm::vec3 distance = GetFirstTouchPosition() - _startPosition;
    const bool inDrag = _inDrag;
    const float tapTime = TapTime();
    // Sent whether or not a press is running, so a listener can get Canceled without a Start. It
    // must precede ClearCurrent, which drops the captured listener.
    NotifyTapEvent(TapHandlerEvent::Canceled, inDrag, tapTime, distance);
    ClearCurrent();
}

// Catches whatever the call throws, so a failing listener can neither keep the others from being
// called nor skip the callers' decrement of _deliveryDepth.
template <class F>
void TapController::Deliver(ITapListener& listener, const char* hook, F&& call)
{
    try {
        call();
    } catch (...) {
        const auto* context = dynamic_cast<const EngineObject*>(&listener);
        ObjectLog::Exception(std::current_exception(), hook, context ? context : this);
    }
}


void TapController::NotifyTapEvent(TapHandlerEvent e, bool inDrag, float tapTime, glm::vec3 distance)
{
    // The outermost delivery reuses the member buffer to avoid allocating each frame. One started
    // by a listener, such as Canceled when it disables the dispatcher, runs at a greater depth and
    // needs its own vector, because the outer loop is still walking the buffer.
    const bool outer = _deliveryDepth++ == 0;
    std::vector<Held> nested;
    std::vector<Held>& copy = outer ? _globalListenersCopy : nested;
    std::erase_if(_globalListeners, [](const Held& h) { return !h; }); // destroyed listeners
    copy.assign(_globalListeners.begin(), _globalListeners.end());
    if (ITapListener* captured = CurrentListener())
        Deliver(*captured, "TapEvent", [&] { captured->TapEvent(e, inDrag, tapTime, distance); });
    // Get is asked again for each entry, since an earlier listener may have destroyed a later one.
    // A listener that is both captured and global is called twice.
    for (const Held& held : copy)
        if (ITapListener* listener = held.Get())
            Deliver(*listener, "TapEvent", [&] { listener->TapEvent(e, inDrag, tapTime, distance); });
    --_deliveryDepth;
}

void TapController::NotifyClick()
{
    // Shares the depth count with NotifyTapEvent because both use the same buffer: a click sent
    // from within a tap event must not overwrite it.
    const bool outer = _deliveryDepth++ == 0;
    std::vector<Held> nested;
    std::vector<Held>& copy = outer ? _globalListenersCopy : nested;
    std::erase_if(_globalListeners, [](const Held& h) { return !h; }); // destroyed listeners
    copy.assign(_globalListeners.begin(), _globalListeners.end());
    if (ITapListener* captured = CurrentListener())
        Deliver(*captured, "Click", [&] { captured->Click(); });
    for (const Held& held : copy)
        if (ITapListener* listener = held.Get())
            Deliver(*listener, "Click", [&] { listener->Click(); });
    --_deliveryDepth;
}

void TapController::Debug_PrintInfo() const
{
    EngineLog::Log("TapController:");
    ITapListener* topMost = TopMost();
    for (const Ref<SceneObject>& ref : _objects) {
        SceneObject* object = ref.Get();
        if (!object)
            continue;
        ITapListener* listener = object->Get<ITapListener>();
        if (!listener)
            continue;
        const Component* component = AsComponent(listener);
        std::ostringstream line;
        const auto yesNo = [](bool b) { return b ? "True" : "False"; };
        // The last value is True when a filter rejects the listener. An enabled top listener of
        // type Button on object Ok, with priority 5, prints "* Ok Button True False 5 False".
        // Disabled and touch-ignoring listeners are printed too, which shows why Find passed them
        // over.
        line << (listener == topMost ? "*" : "") << ' ' << object->Name() << ' '
             << (component ? component->TypeName() : std::string_view("?")) << ' '
             << yesNo(component && component->Enabled()) << ' ' << yesNo(listener->IgnoreTouch()) << ' '
             << listener->TouchPriority() << ' ' << yesNo(!FiltersAccept(*listener));
        EngineLog::Log(line.str());
    }
}

} // namespace qel
