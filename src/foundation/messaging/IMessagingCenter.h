#pragma once

#include "foundation/messaging/MessageHandler.h"

#include <functional>
#include <string>
#include <typeindex>
#include <utility>

namespace qel {

// The typed publish/subscribe bus. Send delivers at once, on the sender's thread, to the
// handlers subscribed for exactly the type named at the call, in subscription order; handler
// failures are not caught. The typed operations below forward to the type-erased virtuals.
class IMessagingCenter {
public:
    template <class T>
    using Handler = MessageHandler<T>;

    // A handler without its message type, as implementations store it.
    struct ErasedHandler {
        std::string identity;
        std::function<void(const void*)> call;
    };

    virtual ~IMessagingCenter() = default;

    template <class T>
    void Send(const T& messageData) {
        SendErased(std::type_index(typeid(T)), &messageData);
    }

    template <class T>
    void Subscribe(Handler<T> handler) {
        SubscribeErased(std::type_index(typeid(T)), Erase(std::move(handler)));
    }
    template <class T, class C, class M>
    void Subscribe(C* receiver, M method) {
        Subscribe(Handler<T>::Of(receiver, method));
    }

    template <class T>
    void Unsubscribe(const Handler<T>& handler) {
        UnsubscribeErased(std::type_index(typeid(T)), handler.IdentityKey());
    }
    template <class T, class C, class M>
    void Unsubscribe(C* receiver, M method) {
        Unsubscribe(Handler<T>::Of(receiver, method));
    }

protected:
    virtual void SendErased(std::type_index type, const void* message) = 0;
    virtual void SubscribeErased(std::type_index type, ErasedHandler handler) = 0;
    virtual void UnsubscribeErased(std::type_index type, const std::string& identity) = 0;

private:
    template <class T>
    static ErasedHandler Erase(Handler<T> handler) {
        std::string identity = handler.IdentityKey();
        return ErasedHandler{std::move(identity), [h = std::move(handler)](const void* message) {
                                 h(*static_cast<const T*>(message));
                             }};
    }
};

} // namespace qel
