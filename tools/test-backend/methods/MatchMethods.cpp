// The battle server's reports ("match.start", "match.end", "match.fail", checked against
// --http-key) and the bot service's "bots.init" (a new bot id and the --bot-deck cards).

#include "TestBackend.h"
#include "methods/Families.h"

#include <boost/json/array.hpp>

namespace testbackend {

namespace json = boost::json;

namespace {

class MatchMethods final : public MethodFamily {
public:
    explicit MatchMethods(Backend& backend) : _backend(backend) {}

    void Register(MethodTable& table) override
    {
        for (const char* report : {"match.start", "match.end", "match.fail"})
            table.Add("/entry.php", report, [this](const Call& call) { return Report(call); });
        table.Add("/entry.php", "bots.init", [this](const Call& call) { return BotsInit(call); });
    }

private:
    Reply Report(const Call& call)
    {
        const auto& key = _backend.Config().httpKey;
        const std::string* given = Find(call.fields, "http_key");
        if (key && (!given || *given != *key))
            return Backend::Failure(3, "report key refused", call.method);
        return _backend.Success({}, call);
    }

    Reply BotsInit(const Call& call)
    {
        json::array cards;
        for (const auto& id : _backend.Config().botDeck)
            cards.push_back(json::string(id));
        return _backend.Success({{"botId", _backend.Identities().NewUserId("bot")}, {"botCards", std::move(cards)}}, call);
    }

    Backend& _backend;
};

} // namespace

std::unique_ptr<MethodFamily> MakeMatchMethods(Backend& backend)
{
    return std::make_unique<MatchMethods>(backend);
}

} // namespace testbackend
