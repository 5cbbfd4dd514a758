#pragma once

#include "app/messages/IGameMessages.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace qel {

// The held messages of one type, keyed for a feature's badges: the ones the inbox held when
// the view was made and each later one (a message with the same key replaces the earlier).
// The inbox must outlive the view, or `Destroy` must be called first. Main thread only.
class NotificationMessages {
public:
    // The key of a message; none: the message's own identity.
    using KeyFunction = std::function<std::optional<std::string>(IGameMessage&)>;

    NotificationMessages(IGameMessages& messages, std::string messageType, KeyFunction id = {});
    ~NotificationMessages();
    NotificationMessages(const NotificationMessages&) = delete;
    NotificationMessages& operator=(const NotificationMessages&) = delete;

    bool HasNotification() const { return !_notifications.empty(); }
    bool HasNotification(const std::string& key) const { return _notifications.contains(key); }
    // Acknowledges every held message and forgets them all at once.
    void Delete();
    // Acknowledges and forgets the message of that key, if one is held.
    void Delete(const std::string& key);
    // Stops listening to the inbox.
    void Destroy();

private:
    void Add(const std::shared_ptr<IGameMessage>& message);
    std::string KeyOf(IGameMessage& message) const;

    IGameMessages* _messages; // not owned; null after Destroy
    std::string _messageType;
    KeyFunction _id;
    std::map<std::string, std::shared_ptr<IGameMessage>> _notifications;
    EventToken _listener = 0;
};

} // namespace qel
