#include "economy/inventory/UnlockNotification.h"

#include "foundation/core/Log.h"
#include "foundation/data/DataObject.h"
#include "foundation/json/JsonRecord.h"

namespace qel {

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
    Message message = std::move(found->second);
    _notification.erase(found);
    if (message.ack)
        message.ack();
    OnChange.Raise();
}

void UnlockNotification::ClaimNotification(const DataObject& obj) { ClaimNotification(obj.UniqueKind()); }

} // namespace qel
