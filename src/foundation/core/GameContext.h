#pragma once

#include <any>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>

namespace qel {

// The process-wide service registry: one map from a type (usually an interface) to the object
// that serves it. The registry owns what it holds for the whole run. Main thread only, no lock.
//
//   GameContext::Instance().Add<IDeckContext>(std::make_shared<ServerDeckContext>(...));
//   IDeckContext* decks = GameContext::Instance().Get<IDeckContext>();
//
// A value-type service is kept as a copy (AddValue / GetValue).
class GameContext {
public:
    // Get of a type nobody registered.
    class KeyNotFound : public std::out_of_range {
    public:
        using std::out_of_range::out_of_range;
    };

    using Map = std::map<std::type_index, std::any>;

    // Uses `ctx` as the registrations.
    explicit GameContext(Map ctx = {}) : _ctx(std::move(ctx)) {}

    // The registry of the process, made by GetDefaultContext on first use.
    static GameContext& Instance();
    // Replaces the process registry (hosts and tests); null installs a new default one.
    static void SetInstance(std::unique_ptr<GameContext> context);

    // A new registry holding exactly IGameInput (the headless input until a screen host adds
    // its own), ILocalStorage (file storage) and IMessagingCenter (the in-game bus).
    static std::unique_ptr<GameContext> GetDefaultContext();

    // Stores `ctx` under T, replacing an earlier registration (last one wins). Null is allowed.
    template <class T>
    void Add(std::shared_ptr<T> ctx) {
        _ctx.insert_or_assign(std::type_index(typeid(T)), std::any(std::move(ctx)));
    }
    template <class T>
    void AddValue(T value) {
        _ctx.insert_or_assign(std::type_index(typeid(T)), std::any(std::move(value)));
    }

    // The object stored under T (null when null was registered); owned by the registry.
    // Throws KeyNotFound without a registration and std::bad_any_cast when T was registered
    // as a value.
    template <class T>
    T* Get() const {
        return std::any_cast<const std::shared_ptr<T>&>(Find(typeid(T))).get();
    }
    // The shared handle, for holders that may outlive a later replacement.
    template <class T>
    std::shared_ptr<T> GetShared() const {
        return std::any_cast<const std::shared_ptr<T>&>(Find(typeid(T)));
    }
    // A copy of the value stored under T.
    template <class T>
    T GetValue() const {
        return std::any_cast<T>(Find(typeid(T)));
    }
    // The registration under `type`, as stored.
    const std::any& Get(const std::type_info& type) const { return Find(type); }

    template <class T>
    bool Has() const {
        return Has(typeid(T));
    }
    bool Has(const std::type_info& type) const { return _ctx.count(std::type_index(type)) != 0; }

private:
    const std::any& Find(const std::type_info& type) const;

    Map _ctx;
};

} // namespace qel
