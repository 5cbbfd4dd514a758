#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "foundation/core/Event.h"

#include <functional>
#include <memory>
#include <vector>

namespace qel {

// Holds menu events (mostly windows to show) until the main menu can take them: every frame in
// which the flow is in the main menu, each queued event is tried in insertion order, and one
// that has marked itself processed leaves the queue on the next pass. Events added during a
// pass wait for the next frame. One live instance per run; a second is a broken scene.
// Owned by its object; events are shared by the queue and whoever queued them. Main thread only.
class MainGameEventQueueController final : public Component {
public:
    class Event : public std::enable_shared_from_this<Event> {
    public:
        virtual ~Event() = default;
        bool IsProcessed() const { return _processed; }
        // Once: marks the event and raises OnProcessed.
        void MarkProcessed();
        qel::Event<> OnProcessed;

        // Does the event's work when it can; calls MarkProcessed once done.
        virtual void TryProcess() = 0;

    private:
        bool _processed = false;
    };

    // The last instance that woke (none once destroyed).
    static MainGameEventQueueController* Current() { return _current.Get(); }

    // An event already queued is refused with an engine error.
    void AddEvent(std::shared_ptr<Event> e);
    void RemoveEvent(const Event& e);
    // The first queued event that matches, or null.
    std::shared_ptr<Event> FindEvent(const std::function<bool(const Event&)>& predicate) const;
    std::size_t Count() const { return _queue.size(); }

protected:
    // Throws std::logic_error when another instance is live.
    void OnWake() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    static inline Ref<MainGameEventQueueController> _current;

    std::vector<std::shared_ptr<Event>> _queue;      // insertion order
    std::vector<std::shared_ptr<Event>> _queueCopy;  // the pass's working copy
};

} // namespace qel
