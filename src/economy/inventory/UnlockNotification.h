#pragma once

// The new-item badges: which items the backend announced as newly obtained (by game messages,
// "new_cards_notification" by default) that the player has not looked at yet. A message is held
// until its item is claimed; claiming is the only way it is acknowledged. The inbox hands its
// messages over as Message values (type, content and how to acknowledge it).
//
// Threads: main thread only (the inbox hands messages over on the main thread).

#include "foundation/core/Event.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace qel {

class DataObject;
class IGameMessage;
class IGameMessages;

class UnlockNotification {
public:
    // Which message type names an item, and in which content field.
    struct MessageConfig {
        std::string messageType;
        std::string fieldName;
    };
    static std::vector<MessageConfig> DefaultConfig() { return {{"new_cards_notification", "card_id"}}; }

    // One game message of the inbox: its type, its content (JSON text) and the inbox's
    // acknowledgement of it (it leaves the inbox once the backend confirmed).
    struct Message {
        std::string type;
        std::string content;
        std::function<void()> ack;
    };

    explicit UnlockNotification(std::vector<MessageConfig> config = DefaultConfig()) : _config(std::move(config)) {}
    ~UnlockNotification();
    UnlockNotification(const UnlockNotification&) = delete;
    UnlockNotification& operator=(const UnlockNotification&) = delete;

    // Starts with no badge, passes every message the inbox holds through the intake (in its
    // order), then each new one for the rest of the run. The inbox must outlive this object,
    // which takes its listener back when it goes. Once only.
    void Start(IGameMessages& inbox);
    // The intake's form of one inbox message (acknowledged through the inbox's handle).
    static Message From(const std::shared_ptr<IGameMessage>& message);

    // Forgets every badge (the start, before the inbox's held messages pass the intake).
    void Clear();

    // Holds the message under the item id its content names (a later message for the same id
    // replaces the held one, which is not acknowledged) and raises OnChange. A message of
    // another type, or whose content does not name an item, is ignored (the latter with a
    // warning).
    void HandleGameMessage(Message message);

    bool HasNotification() const { return !_notification.empty(); }
    bool HasNotification(std::string_view id) const;
    bool HasNotification(const DataObject& obj) const;
    // Acknowledges the held message of that id, forgets it and raises OnChange; nothing when
    // none is held.
    void ClaimNotification(std::string_view id);
    void ClaimNotification(const DataObject& obj);

    // Raised whenever the held set changes.
    Event<> OnChange;

private:
    std::vector<MessageConfig> _config;
    std::map<std::string, Message, std::less<>> _notification;
    IGameMessages* _inbox = nullptr; // not owned; see Start
    EventToken _token = 0;
};

} // namespace qel
