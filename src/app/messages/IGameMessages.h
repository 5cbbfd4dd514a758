#pragma once

#include "app/messages/IGameMessage.h"
#include "foundation/core/Event.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qel {

// The player's inbox of game messages, registered in the service registry. Main thread only.
class IGameMessages {
public:
    using Listener = std::function<void(IGameMessage&)>;

    virtual ~IGameMessages() = default;
    // Pulls the waiting messages from the backend.
    virtual void Pull() = 0;
    // The held messages, in the order they arrived.
    virtual std::vector<std::shared_ptr<IGameMessage>> Messages() const = 0;
    // Acknowledges the message with that id; it is forgotten once the backend confirms.
    virtual void Ack(const std::string& id) = 0;

    // Each new message is handed to the listeners in subscription order, synchronously, before
    // the next one is added. A listener that throws is logged and the others still run.
    virtual EventToken AddOnNewMessage(Listener listener) = 0;
    virtual void RemoveOnNewMessage(EventToken token) = 0;
};

} // namespace qel
