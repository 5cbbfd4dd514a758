/*
 * Turns inbox messages into badges keyed by item id and acknowledges a message when its badge is
 * claimed. Start feeds the messages already held, then new ones, through From into
 * HandleGameMessage, which parses the JSON content and stores the message under the id found
 * there. ClaimNotification takes an entry out again and runs its acknowledgement.
 */
#include "economy/inventory/UnlockNotification.h"

#include "app/messages/IGameMessage.h"
#include "app/messages/IGameMessages.h"
#include "foundation/core/Log.h"
#include "foundation/data/DataObject.h"
#include "foundation/json/JsonRecord.h"

namespace qel {

UnlockNotification::~UnlockNotification()
{
    // Start alone sets _inbox, so an object that was never started has no listener to take back.
    if (_inbox)
        _inbox->RemoveOnNewMessage(_token);
}

UnlockNotification::Message UnlockNotification::From(const std::shared_ptr<IGameMessage>& message)
{
    // The closure copies the shared pointer, so the message lives at least as long as its badge.
    return Message{message->Type(), message->Content(), [message] { message->Ack(); }};
}

void UnlockNotification::Start(IGameMessages& inbox)
{
    if (_inbox)
        return;
    _inbox = &inbox;
    Clear();
    for (const auto& message : inbox.Messages())
        if (message)
            HandleGameMessage(From(message));
    _token = inbox.AddOnNewMessage([this](IGameMessage& message) {
        // Keep the inbox's own handle of the message, so a later claim can acknowledge it.
        for (const auto& held : _inbox->Messages())
            if (held.get() == &message) {
                HandleGameMessage(From(held));
                return;
            }
    });
}

void UnlockNotification::Clear()
{
    if (_notification.empty())
        return;
    _notification.clear();
    OnChange.Raise();
}

void UnlockNotification::HandleGameMessage(Message message)
{
    const MessageConfig* config = nullptr;
    // The first entry with this type wins; with the default one, content {"card_id":"c7"} ends up
    // under the key "c7".
    for (const auto& entry : _config)
        if (entry.messageType == message.type) {
            config = &entry;
            break;
        }
    if (!config)
        return;
    const auto content = JsonRecord::ParseValue(message.content);
    const boost::json::object* object = content ? content->if_object() : nullptr;
    const boost::json::value* field = object ? object->if_contains(config->fieldName) : nullptr;
    if (!field || !field->is_string() || field->as_string().empty()) {
        Log::Warning("UnlockNotification: a \"" + message.type + "\" message without \"" + config->fieldName +
                     "\" is ignored");
        return;
    }
    // The key is a copy because field points into content, which ends with this call.
    _notification.insert_or_assign(std::string(field->as_string()), std::move(message));
    OnChange.Raise();
}

bool UnlockNotification::HasNotification(std::string_view id) const { return _notification.find(id) != _notification.end(); }

bool UnlockNotification::HasNotification(const DataObject& obj) const { return HasNotification(obj.UniqueKind()); }

void UnlockNotification::ClaimNotification(std::string_view id)
{
    auto found = _notification.find(id);
    if (found == _notification.end())
        return;
    // Moved out and erased before the acknowledgement runs, so a call back into this object
    // already finds the id gone.
    Message message = std::move(found->second);
    _notification.erase(found);
    if (message.ack)
        message.ack();
    OnChange.Raise();
}

void UnlockNotification::ClaimNotification(const DataObject& obj) { ClaimNotification(obj.UniqueKind()); }

} // namespace qel
