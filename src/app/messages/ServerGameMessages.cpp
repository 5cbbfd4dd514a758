/*
 * The inbox lives on the backend client: it watches every response for an announcement of new
 * messages, pulls the list, stores unknown entries and raises each to the listeners. A message is
 * held from its arrival until the backend confirms its acknowledgement, so repeated pulls do not
 * raise it twice. Replies may come after the inbox is gone, so the request callbacks reach it
 * through a weak handle.
 */
#include "app/messages/ServerGameMessages.h"

#include "foundation/core/EngineLog.h"
#include "foundation/core/GameContext.h"
#include "foundation/core/Log.h"
#include "net/holder/Player.h"
#include "net/mainserver/IMainServerInterface.h"
#include "net/mainserver/ServerModule.h"

#include <boost/json/parse.hpp>

#include <stdexcept>

namespace qel {

namespace {

struct MessagesResponse : BaseResponse {
    // Kept as raw JSON so that entries are read one by one and a malformed one does not cost the
    // whole list. Empty when the reply has no such field.
    std::optional<boost::json::value> messages;
};
BOOST_DESCRIBE_STRUCT(MessagesResponse, (BaseResponse), (messages))

// One entry of the list.
struct ServerMessageRecord {
    std::string id;
    std::string type;
    std::string content;
};
BOOST_DESCRIBE_STRUCT(ServerMessageRecord, (), (id, type, content))

// An id or a type longer than this is not the backend's.
constexpr std::size_t MAX_NAME = 256;

} // namespace

// One held message, whose Ack goes through the inbox. Others may share ownership and outlive the
// inbox, so its destructor orphans the messages and Ack then does nothing.
class ServerGameMessages::Message final : public IGameMessage {
public:
    Message(ServerGameMessages* owner, ServerMessageRecord record)
        : _owner(owner), _id(std::move(record.id)), _type(std::move(record.type)), _content(std::move(record.content))
    {
    }
    const std::string& Type() const override { return _type; }
    const std::string& Content() const override { return _content; }
    void Ack() override
    {
        if (_owner)
            _owner->Ack(_id);
    }
    const std::string& Id() const { return _id; }
    void Orphan() { _owner = nullptr; }

private:
    ServerGameMessages* _owner; // null once the inbox is gone
    std::string _id;
    std::string _type;
    std::string _content;
};

// _self is a shared cell holding this pointer. It dies with the inbox, so a weak reference to it
// tells a late callback whether the inbox still exists.
ServerGameMessages::ServerGameMessages(std::shared_ptr<IMainServerInterface> server)
    : _server(std::move(server)), _self(std::make_shared<ServerGameMessages*>(this))
{
    if (!_server)
        throw std::invalid_argument("ServerGameMessages needs a backend client");
    _responseToken = _server->OnResponse.Subscribe([this](const std::string& text) { OnResponse(text); });
}

ServerGameMessages::~ServerGameMessages()
{
    // No null check is needed, since the constructor throws without a client.
    _server->OnResponse.Unsubscribe(_responseToken);
    for (auto& message : _messages)
        message->Orphan();
}

IGameMessages& ServerGameMessages::EnsureRegistered()
{
    GameContext& context = GameContext::Instance();
    if (context.Has<IGameMessages>()) {
        if (IGameMessages* held = context.Get<IGameMessages>())
            return *held;
    }
    auto inbox = std::make_shared<ServerGameMessages>(Player::MainServer());
    context.Add<IGameMessages>(inbox);
    return *inbox;
}

void ServerGameMessages::OnResponse(const std::string& text)
{
    Announcement announcement;
    if (!JsonRecord::Parse(text, announcement))
        return;
    // Replies to the inbox's own requests are ignored, otherwise a messages.get reply that
    // announces new messages would start another pull. Announcements during a pull are also
    // dropped.
    if (announcement.method.starts_with("messages.") || announcement.new_messages < 1 || _pulling)
        return;
    Pull();
}

// Only OnResponse consults _pulling; a direct call sends its request regardless.
void ServerGameMessages::Pull()
{
    _pulling = true;
    std::weak_ptr<ServerGameMessages*> self = _self;
    auto done = std::make_shared<Callback<MessagesResponse>>(
        [self](std::shared_ptr<const MessagesResponse> reply) {
            auto inbox = self.lock();
            if (!inbox)
                return;
            (*inbox)->_pulling = false;
            // The flag is already cleared here, so an announcement that arrives while the messages
            // are being raised can start the next pull.
            if (reply && reply->messages)
                (*inbox)->OnMessages(*reply->messages);
        },
        [self](const GameError&) {
            if (auto inbox = self.lock())
                (*inbox)->_pulling = false;
        });
    _server->AddRequest({{"method", "messages.get"}}, done, &ResponseType::Of<MessagesResponse>());
}

void ServerGameMessages::OnMessages(const boost::json::value& messages)
{
    if (!messages.is_array()) {
        Log::Warning("ServerGameMessages: the message list is not a list");
        return;
    }
    for (const auto& entry : messages.as_array()) {
        ServerMessageRecord record;
        std::string error;
        if (!entry.is_object() || !JsonRecord::Read(entry, record, &error) || record.id.empty() ||
            record.id.size() > MAX_NAME || record.type.size() > MAX_NAME) {
            Log::Warning("ServerGameMessages: a message that is not one skipped" + (error.empty() ? "" : ": " + error));
            continue;
        }
        // Unconfirmed messages can be listed again by a later pull; they are already held and are
        // not raised a second time.
        if (_byId.contains(record.id))
            continue;
        if (_byId.size() >= MAX_HELD) {
            Log::Warning("ServerGameMessages: too many messages held; the rest wait for a later pull");
            return;
        }
        EngineLog::Log("ServerGameMessages.OnNewMessage: " + record.id + " " + record.type);
        auto message = std::make_shared<Message>(this, std::move(record));
        // Stored before it is raised, because listeners look the message up in Messages() to get a
        // shared handle. The id is read from the message, as the record has been moved from.
        _messages.push_back(message);
        _byId.emplace(message->Id(), message);
        Raise(*message);
    }
}

void ServerGameMessages::Raise(IGameMessage& message)
{
    // Listeners may subscribe or unsubscribe while being called, so the loop runs over a copy. The
    // copy shares the function objects, which keeps a listener alive even when it removes itself.
    // One added during the round first hears the next message.
    const auto listeners = _listeners;
    for (const auto& entry : listeners) {
        const EventToken token = entry.first;
        const auto& listener = entry.second;
        // A listener removed by an earlier one in this round is not called.
        const bool live = std::any_of(_listeners.begin(), _listeners.end(),
                                      [token](const auto& held) { return held.first == token; });
        if (!live)
            continue;
        try {
            (*listener)(message);
        } catch (const std::exception& failure) {
            Log::Warning("ServerGameMessages: a listener failed on a " + message.Type() + " message: " + failure.what());
        } catch (...) {
            Log::Warning("ServerGameMessages: a listener failed on a " + message.Type() + " message");
        }
    }
}

std::vector<std::shared_ptr<IGameMessage>> ServerGameMessages::Messages() const
{
    return {_messages.begin(), _messages.end()};
}

void ServerGameMessages::Ack(const std::string& id)
{
    std::weak_ptr<ServerGameMessages*> self = _self;
    // The id is captured by value, since the reference passed in may belong to a message that is
    // gone when the reply comes. A second confirmation finds no entry and does nothing.
    auto done = std::make_shared<Callback<BaseResponse>>(
        [self, id](std::shared_ptr<const BaseResponse>) {
            auto inbox = self.lock();
            if (!inbox)
                return;
            ServerGameMessages& owner = **inbox;
            auto found = owner._byId.find(id);
            if (found == owner._byId.end())
                return;
            // The list entry goes first, as the map entry supplies the pointer to match. With no
            // failure handler, a failed request leaves the message held and it can be acknowledged
            // again.
            std::erase(owner._messages, found->second);
            owner._byId.erase(found);
        },
        nullptr);
    _server->AddRequest({{"method", "messages.ack"}, {"message_id", id}}, done, nullptr);
}

EventToken ServerGameMessages::AddOnNewMessage(Listener listener)
{
    // An empty listener is not stored and gets token 0.
    if (!listener)
        return 0;
    _listeners.emplace_back(++_lastListener, std::make_shared<Listener>(std::move(listener)));
    return _lastListener;
}

void ServerGameMessages::RemoveOnNewMessage(EventToken token)
{
    // An unknown token matches nothing, so removing twice is harmless.
    std::erase_if(_listeners, [token](const auto& entry) { return entry.first == token; });
}

} // namespace qel
