// The client session's calls: "setSession" (the client's session id, recorded) and "game_init"
// (the A/B groups and when to ask again; set by "/_test/game_init").

#include "TestBackend.h"
#include "methods/Families.h"

#include <boost/json/array.hpp>
#include <boost/json/parse.hpp>

namespace testbackend {

namespace json = boost::json;

namespace {

// Serves "game_init" from a delay and a list of groups that the control route sets and Reset()
// puts back to zero and empty. "setSession" answers success and leaves both alone.
class SessionMethods final : public MethodFamily {
public:
    explicit SessionMethods(Backend& backend) : _backend(backend) {}

    void Register(MethodTable& table) override
    {
        table.Add("/entry.php", "setSession", [this](const Call& call) { return _backend.Success({}, call); });
        table.Add("/entry.php", "game_init", [this](const Call& call) {
            return _backend.Success({{"next_send_delay_s", _nextSendDelay}, {"ab_groups", _groups}}, call);
        });
        // "/_test/game_init?next_send_delay_s=N&ab_groups=[...]": what later replies carry.
        table.AddControl("/_test/game_init", [this](const Call& call) {
            // std::stoi throws when the text does not start with a number or the number does not
            // fit an int; both end as a 400 with the old delay kept.
            try {
                if (const std::string* delay = Find(call.fields, "next_send_delay_s"))
                    _nextSendDelay = std::stoi(*delay);
            } catch (const std::exception&) {
                return Reply{400, "text/plain", "bad delay"};
            }
            // Each field is optional: one that is left out keeps its present value, so a test can
            // change the groups without repeating the delay.
            if (const std::string* groups = Find(call.fields, "ab_groups")) {
                boost::system::error_code error;
                json::value value = json::parse(*groups, error);
                if (error || !value.is_array())
                    return Reply{400, "text/plain", "bad JSON"};
                // The new list replaces the old one whole; "ab_groups=[]" therefore clears the
                // groups.
                _groups = std::move(value.as_array());
            }
            return Reply{200, "application/json", R"({"success":true})"};
        });
    }

    void Reset() override
    {
        _nextSendDelay = 0;
        _groups.clear();
    }

private:
    Backend& _backend;
    int _nextSendDelay = 0;
    json::array _groups;
};

} // namespace

std::unique_ptr<MethodFamily> MakeSessionMethods(Backend& backend)
{
    return std::make_unique<SessionMethods>(backend);
}

} // namespace testbackend
