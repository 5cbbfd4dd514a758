// The game-message inbox of each player: "messages.get" gives the held messages {id, type,
// content} in the order they were added, "messages.ack" {message_id} removes one.
// "/_test/messages?user=U&messages=[...]" adds messages to U's inbox (announce them with
// "/_test/inject?new_messages=N"); "/_test/inbox?user=U" shows what U's inbox holds. The inboxes
// are the accounts' (a finished match puts its results there too).

#include "TestBackend.h"
#include "methods/Families.h"

#include <boost/json/array.hpp>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

namespace testbackend {

namespace json = boost::json;

namespace {

class MessagesMethods final : public MethodFamily {
public:
    explicit MessagesMethods(Backend& backend) : _backend(backend) {}

    void Register(MethodTable& table) override
    {
        table.Add("/entry.php", "messages.get", [this](const Call& call) {
            return _backend.Success({{"messages", Inbox(call.user.value_or(""))}}, call);
        });
        table.Add("/entry.php", "messages.ack", [this](const Call& call) {
            const std::string id = Value(call.fields, "message_id");
            json::array& inbox = Inbox(call.user.value_or(""));
            for (auto it = inbox.begin(); it != inbox.end(); ++it) {
                const json::value* held = it->is_object() ? it->as_object().if_contains("id") : nullptr;
                if (held && held->is_string() && held->as_string() == id) {
                    inbox.erase(it);
                    break;
                }
            }
            return _backend.Success({}, call);
        });
        table.AddControl("/_test/messages", [this](const Call& call) {
            boost::system::error_code error;
            json::value value = json::parse(Value(call.fields, "messages"), error);
            if (error || !value.is_array())
                return Reply{400, "text/plain", "bad JSON"};
            json::array& inbox = Inbox(Value(call.fields, "user"));
            for (auto& message : value.as_array())
                inbox.push_back(message);
            return Reply{200, "application/json", R"({"success":true})"};
        });
        table.AddControl("/_test/inbox", [this](const Call& call) {
            return Reply{200, "application/json", json::serialize(Inbox(Value(call.fields, "user")))};
        });
    }

    void Reset() override { _backend.Identities().ClearInboxes(); }

private:
    json::array& Inbox(const std::string& userId) { return _backend.Identities().Inbox(userId); }

    Backend& _backend;
};

} // namespace

std::unique_ptr<MethodFamily> MakeMessagesMethods(Backend& backend)
{
    return std::make_unique<MessagesMethods>(backend);
}

} // namespace testbackend
