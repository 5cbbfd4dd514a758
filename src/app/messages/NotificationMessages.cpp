/*
 * A keyed view of one message type is filled from the inbox's held messages and then kept current
 * by a subscription. Deleting drops entries from the view and acknowledges them through the
 * messages themselves, so it still works on held entries after Destroy.
 */
#include "app/messages/NotificationMessages.h"

namespace qel {

NotificationMessages::NotificationMessages(IGameMessages& messages, std::string messageType, KeyFunction id)
    : _messages(&messages), _messageType(std::move(messageType)), _id(std::move(id))
{
    for (const auto& message : _messages->Messages())
        if (message->Type() == _messageType)
            Add(message);
    // The handler captures this, so the subscription has to end before the view does; the
    // destructor sees to that.
    _listener = _messages->AddOnNewMessage([this](IGameMessage& message) {
        if (message.Type() != _messageType)
            return;
        // The inbox holds the message it raises; find the shared handle to keep.
        for (const auto& held : _messages->Messages())
            if (held.get() == &message)
                Add(held);
    });
}

NotificationMessages::~NotificationMessages()
{
    Destroy();
}

std::string NotificationMessages::KeyOf(IGameMessage& message) const
{
    if (_id)
        if (auto key = _id(message))
            return *key;
    // The address is unique only among live messages, which holds here because the map keeps each
    // of its messages alive.
    return std::to_string(reinterpret_cast<std::uintptr_t>(&message));
}

void NotificationMessages::Add(const std::shared_ptr<IGameMessage>& message)
{
    _notifications.insert_or_assign(KeyOf(*message), message);
}

void NotificationMessages::Delete()
{
    // The map is emptied before the first Ack, so code reached from Ack already sees no
    // notifications.
    auto held = std::move(_notifications);
    _notifications.clear();
    for (auto& [key, message] : held)
        message->Ack();
}

void NotificationMessages::Delete(const std::string& key)
{
    auto found = _notifications.find(key);
    if (found == _notifications.end())
        return;
    auto message = found->second;
    _notifications.erase(found);
    message->Ack();
}

void NotificationMessages::Destroy()
{
    if (_messages)
        _messages->RemoveOnNewMessage(_listener);
    // The null pointer makes a second call, such as the destructor's, harmless.
    _messages = nullptr;
    _listener = 0;
}

} // namespace qel
