#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace qel {

class Aura;
class Card;
class GameEntity;
class Hero;

// The ten typed events of one board. Plain synchronous callbacks on the raising thread, in
// subscription order; no locks (one board thread at a time, the timer events excepted, whose
// handlers only hand a message over). The subscription order is part of the rules.
class BoardEvents {
public:
    class IEvent {
    public:
        virtual ~IEvent() = default;
        virtual void Clear() = 0;
    };

    // Names a handler for the duplicate test: the same object and the same operation.
    struct HandlerKey {
        const void* object = nullptr;
        const void* operation = nullptr;
        std::uint64_t serial = 0;
        bool operator==(const HandlerKey&) const = default;
    };

    template <class T>
    class BoardEvent final : public IEvent {
    public:
        using Handler = std::function<void(const T&)>;

        BoardEvent() = default;
        BoardEvent(const BoardEvent&) = delete;
        BoardEvent& operator=(const BoardEvent&) = delete;

        // Subscribes object->Method; subscribing the same object and method again does nothing.
        template <auto Method, class C>
        void Subscribe(C* object)
        {
            Subscribe(HandlerKey{object, &MethodTag<Method>::id, 0},
                      [object](const T& data) { (object->*Method)(data); });
        }
        template <auto Method, class C>
        void Unsubscribe(C* object)
        {
            Unsubscribe(HandlerKey{object, &MethodTag<Method>::id, 0});
        }

        // Appends the handler unless one with an equal key is subscribed.
        void Subscribe(const HandlerKey& key, Handler handler)
        {
            ThrowIfDispatching();
            for (const auto& entry : _handlers)
                if (entry.first == key)
                    return;
            // Room for the few handlers an event has on a board (both sides' auras managers and
            // the board itself on CardInvoked) in one block, instead of growing it one by one.
            if (_handlers.capacity() == 0)
                _handlers.reserve(firstCapacity);
            _handlers.emplace_back(key, std::move(handler));
        }
        // A free handler under a new key; keep the key to unsubscribe.
        HandlerKey Subscribe(Handler handler)
        {
            HandlerKey key{this, nullptr, ++_lastSerial};
            Subscribe(key, std::move(handler));
            return key;
        }
        // Removes the first equal handler; nothing when none.
        void Unsubscribe(const HandlerKey& key)
        {
            ThrowIfDispatching();
            for (auto it = _handlers.begin(); it != _handlers.end(); ++it)
                if (it->first == key) {
                    _handlers.erase(it);
                    return;
                }
        }

        // Calls every handler in order. A handler's exception ends the dispatch and reaches
        // the raiser. Changing this event's subscriptions from one of its handlers is refused
        // (std::logic_error); Clear from a handler ends the dispatch after that handler.
        void Dispatch(const T& data)
        {
            // Most events of a board have nobody listening (the queue's three on an authority):
            // with no handler there is nothing to run and nothing retired to drop.
            if (_handlers.empty())
                return;
            DispatchGuard guard(*this);
            for (std::size_t i = 0; i < _handlers.size(); ++i)
                _handlers[i].second(data);
        }

        void Clear() override
        {
            if (_dispatching > 0)
                _retired.push_back(std::move(_handlers));  // keeps running handlers alive
            _handlers.clear();
        }

        std::size_t Count() const { return _handlers.size(); }

    private:
        template <auto Method>
        struct MethodTag {
            static constexpr char id = 0;
        };

        struct DispatchGuard {
            explicit DispatchGuard(BoardEvent& e) : event(e) { ++event._dispatching; }
            ~DispatchGuard()
            {
                if (--event._dispatching == 0)
                    event._retired.clear();
            }
            BoardEvent& event;
        };

        void ThrowIfDispatching() const
        {
            if (_dispatching > 0)
                throw std::logic_error("BoardEvent: handler list changed during its dispatch");
        }

        static constexpr std::size_t firstCapacity = 4;

        std::vector<std::pair<HandlerKey, Handler>> _handlers;
        std::vector<std::vector<std::pair<HandlerKey, Handler>>> _retired;
        int _dispatching = 0;
        std::uint64_t _lastSerial = 0;
    };

    BoardEvent<GameEntity*> EntityAdded;
    BoardEvent<std::vector<Card*>> TurnStart;  // the cards drawn for the new turn
    BoardEvent<std::nullptr_t> MulliganTimeElapsed;
    BoardEvent<int> TurnTimeElapsed;  // the turn number the timer was armed for
    BoardEvent<Aura> AuraRemoved;
    BoardEvent<Card*> CardInvoked;
    BoardEvent<Card*> CardRemovedFromBoard;
    BoardEvent<Hero*> ManaChanged;
    BoardEvent<Hero*> GameCompleted;  // the winner, null for a draw
    // Raised by the battle view when an entity's view leaves the game; listeners find the view in
    // the battle layer's view map by the entity's network id.
    BoardEvent<GameEntity*> RemoveFromGame;

    // All ten, in declaration order.
    std::vector<IEvent*> AllEvents();
    void Clear();

private:
    // Calls `visit` with each of the ten, in declaration order.
    template <class Visit>
    void ForEach(Visit&& visit)
    {
        visit(EntityAdded);
        visit(TurnStart);
        visit(MulliganTimeElapsed);
        visit(TurnTimeElapsed);
        visit(AuraRemoved);
        visit(CardInvoked);
        visit(CardRemovedFromBoard);
        visit(ManaChanged);
        visit(GameCompleted);
        visit(RemoveFromGame);
    }
};

}  // namespace qel
