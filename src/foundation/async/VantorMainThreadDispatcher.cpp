/*
 * Moves work from other threads onto the one that calls Update. Posts land in a locked queue;
 * Update swaps it into a second deque, which it runs front to back without holding the lock, and
 * then runs the per-frame callbacks. The static pointer lets callers reach the registered
 * dispatcher without holding a reference to it.
 */
#include "foundation/async/VantorMainThreadDispatcher.h"

#include <boost/asio/execution_context.hpp>

#include <algorithm>
#include <stdexcept>

namespace qel {

Mutex VantorMainThreadDispatcher::_instanceMutex;
std::atomic<VantorMainThreadDispatcher*> VantorMainThreadDispatcher::_instance{nullptr};
std::atomic<bool> VantorMainThreadDispatcher::_isApplicationPaused{false};

VantorMainThreadDispatcher::VantorMainThreadDispatcher()
    : _executionContext(std::make_unique<boost::asio::execution_context>())
{
    VantorMainThreadDispatcher* none = nullptr;
    // Takes the slot only while it is still null, so a second dispatcher leaves the first one
    // registered.
    _instance.compare_exchange_strong(none, this);
}

VantorMainThreadDispatcher::~VantorMainThreadDispatcher()
{
    MutexLock lock(_instanceMutex);
    VantorMainThreadDispatcher* self = this;
    // Clears the slot only if it holds this object; destroying an unregistered copy leaves the
    // registered dispatcher in place.
    _instance.compare_exchange_strong(self, nullptr);
}

bool VantorMainThreadDispatcher::InvokeOnInstance(Action action)
{
    {
        MutexLock lock(_instanceMutex);
        if (VantorMainThreadDispatcher* instance = _instance.load()) {
            instance->Invoke(std::move(action));
            return true;
        }
    }
    return false; // `action` goes out of scope here, outside the lock
}

void VantorMainThreadDispatcher::Invoke(Action action)
{
    // Outside a drain the stored id is the default one, which equals no running thread, so this
    // matches only for actions posted from within the drain. They join its tail without the lock;
    // an action that always posts itself again would keep the drain from ending.
    if (_drainingThread.load() == std::this_thread::get_id()) {
        _draining.push_back(std::move(action));
        return;
    }
    MutexLock lock(_executionQueueMutex);
    _executionQueue.push_back(std::move(action));
}

VantorMainThreadDispatcher::UpdateToken VantorMainThreadDispatcher::CallOnUpdate(Action action)
{
    const UpdateToken token = ++_lastToken;
    _onUpdate.push_back({token, std::make_shared<Action>(std::move(action))});
    return token;
}

void VantorMainThreadDispatcher::RemoveFromUpdate(UpdateToken token)
{
    const auto it = std::find_if(_onUpdate.begin(), _onUpdate.end(), [token](const UpdateEntry& e) { return e.token == token; });
    if (it != _onUpdate.end()) {
        _onUpdate.erase(it);
    }
}

VantorMainThreadDispatcher& VantorMainThreadDispatcher::Instance()
{
    VantorMainThreadDispatcher* instance = _instance.load();
    if (instance == nullptr) {
        throw std::runtime_error(
            "VantorMainThreadDispatcher instance not set (requires VantorMainThreadDispatcher behaviour in this scene)");
    }
    return *instance;
}

void VantorMainThreadDispatcher::SafeRemoveFromUpdate(UpdateToken token)
{
    if (VantorMainThreadDispatcher* instance = _instance.load()) {
        instance->RemoveFromUpdate(token);
    }
}

void VantorMainThreadDispatcher::Update()
{
    // The queue is taken over as a whole so that posting threads never wait for the actions;
    // what they post meanwhile runs at the next frame, what the main thread posts runs in this
    // drain.
    {
        MutexLock lock(_executionQueueMutex);
        // _draining is empty here, because both ways out of the drain below leave it empty.
        _draining.swap(_executionQueue);
    }
    _drainingThread.store(std::this_thread::get_id());
    try {
        while (!_draining.empty()) {
            // Taken off the deque before it runs, so an action that throws is not among those put
            // back for the next frame.
            Action action = std::move(_draining.front());
            _draining.pop_front();
            action();
        }
    } catch (...) {
        _drainingThread.store(std::thread::id());
        // Whatever the drain did not reach runs first at the next frame.
        MutexLock lock(_executionQueueMutex);
        // Goes from back to front to keep the order: with B and C left over and D posted
        // meanwhile, C and then B are pushed, giving B, C, D.
        while (!_draining.empty()) {
            _executionQueue.push_front(std::move(_draining.back()));
            _draining.pop_back();
        }
        throw;
    }
    _drainingThread.store(std::thread::id());

    // A callback may register another one, which can reallocate the vector and invalidate
    // iterators. The index stays usable, and the new callback still runs in this frame.
    for (std::size_t i = 0; i < _onUpdate.size(); ++i) {
        const std::shared_ptr<Action> callback = _onUpdate[i].action; // survives its own removal
        (*callback)();
    }
}

boost::asio::execution_context& VantorMainThreadDispatcher::ExecutionContext()
{
    return *_executionContext;
}

} // namespace qel
