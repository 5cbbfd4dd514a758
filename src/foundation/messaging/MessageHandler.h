#pragma once

#include <cstring>
#include <functional>
#include <string>
#include <typeinfo>
#include <utility>

namespace qel {

// A bus handler for messages of type T. Two handlers are equal when they call the same member
// function on the same object, the same free function, or carry the same explicit identity
// (owner pointer plus key), so a subscriber can unsubscribe with a freshly built handler.
template <class T>
class MessageHandler {
public:
    using Function = std::function<void(const T&)>;

    template <class C>
    static MessageHandler Of(C* receiver, void (C::*method)(const T&)) {
        return MessageHandler(Identity(receiver, method), [receiver, method](const T& m) { (receiver->*method)(m); });
    }
    template <class C>
    static MessageHandler Of(C* receiver, void (C::*method)(T)) {
        return MessageHandler(Identity(receiver, method), [receiver, method](const T& m) { (receiver->*method)(m); });
    }

    template <class C>
    static MessageHandler Of(const C* receiver, void (C::*method)(const T&) const) {
        return MessageHandler(Identity(receiver, method), [receiver, method](const T& m) { (receiver->*method)(m); });
    }

    // A free or static function.
    MessageHandler(void (*function)(const T&)) // NOLINT: implicit by design, like a delegate
        : MessageHandler(Identity(static_cast<const void*>(nullptr), function), function) {}

    // Any callable with an explicit identity: equal when owner and key are equal.
    static MessageHandler Keyed(const void* owner, std::string key, Function function) {
        return MessageHandler(Identity(owner, 0) + key, std::move(function));
    }

    void operator()(const T& message) const { _function(message); }
    bool operator==(const MessageHandler& other) const { return _identity == other._identity; }
    const std::string& IdentityKey() const { return _identity; }
    const Function& Call() const { return _function; }

private:
    MessageHandler(std::string identity, Function function)
        : _identity(std::move(identity)), _function(std::move(function)) {}

    template <class Receiver, class Target>
    static std::string Identity(const Receiver* receiver, const Target& target) {
        std::string id(sizeof(const void*) + sizeof(Target), '\0');
        const void* object = receiver;
        std::memcpy(id.data(), &object, sizeof object);
        std::memcpy(id.data() + sizeof object, &target, sizeof target);
        id += typeid(Target).name();
        return id;
    }

    std::string _identity;
    Function _function;
};

} // namespace qel
