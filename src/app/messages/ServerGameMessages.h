#pragma once

#include "app/messages/IGameMessages.h"

#include <boost/describe/class.hpp>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qel {

class IMainServerInterface;

// The inbox over the backend: every successful reply of another call that announces
// "new_messages" pulls them with "messages.get" (one pull in flight at a time); a message is
// held from its pull until its "messages.ack" succeeds, and a pull never raises a held id
// again. Untrusted replies: a bad entry of the list is skipped with a warning, the rest are
// handled; at most MAX_HELD messages are held.
//
// Main thread only: replies arrive through the backend client's per-frame pump. The backend
// client must outlive the inbox (the inbox unsubscribes from it when destroyed).
class ServerGameMessages final : public IGameMessages {
public:
    static constexpr std::size_t MAX_HELD = 1000;

    // The announcement every reply may carry.
    struct Announcement {
        std::string method;
        std::int32_t new_messages = 0;
    };

    explicit ServerGameMessages(std::shared_ptr<IMainServerInterface> server);
    ~ServerGameMessages() override;
    ServerGameMessages(const ServerGameMessages&) = delete;
    ServerGameMessages& operator=(const ServerGameMessages&) = delete;

    void Pull() override;
    std::vector<std::shared_ptr<IGameMessage>> Messages() const override;
    void Ack(const std::string& id) override;
    EventToken AddOnNewMessage(Listener listener) override;
    void RemoveOnNewMessage(EventToken token) override;

    bool Pulling() const { return _pulling; }

    // The registered inbox; when none is registered yet, a new one over `Player::MainServer()`
    // is made and registered as IGameMessages.
    static IGameMessages& EnsureRegistered();

    // Handles the list of one "messages.get" reply (public for the fuzz target).
    void OnMessages(const boost::json::value& messages);

private:
    class Message;

    void OnResponse(const std::string& text);
    void Raise(IGameMessage& message);

    std::shared_ptr<IMainServerInterface> _server;
    // Reply callbacks hold it weakly: a reply after the inbox is gone finds nothing.
    std::shared_ptr<ServerGameMessages*> _self;
    EventToken _responseToken = 0;
    bool _pulling = false;
    // Insertion order, with the index by id.
    std::vector<std::shared_ptr<Message>> _messages;
    std::map<std::string, std::shared_ptr<Message>> _byId;
    std::vector<std::pair<EventToken, std::shared_ptr<Listener>>> _listeners;
    EventToken _lastListener = 0;
};

BOOST_DESCRIBE_STRUCT(ServerGameMessages::Announcement, (), (method, new_messages))

} // namespace qel
