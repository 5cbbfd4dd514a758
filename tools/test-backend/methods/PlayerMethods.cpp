// A player's public data: "getPlayer" ({player_id}; empty: the caller) and "player.setData"
// ({nickname}: the caller's new name, itself form-encoded). "/_test/player?id=U&profile={...}" sets any of the
// reply's fields of a player.

#include "TestBackend.h"
#include "methods/Families.h"

#include <boost/json/parse.hpp>

#include <map>

namespace testbackend {

namespace json = boost::json;

namespace {

// Answers both calls from one map of JSON objects keyed by player id, so a name set through
// "player.setData" shows in later "getPlayer" replies. The routes reach an entry through
// Profile(), which fills in defaults on first use; asking for an id not met before therefore
// creates that player instead of failing. The control route merges fields into the same entries,
// and Reset() drops them.
class PlayerMethods final : public MethodFamily {
public:
    explicit PlayerMethods(Backend& backend) : _backend(backend) {}

    void Register(MethodTable& table) override
    {
        table.Add("/entry.php", "getPlayer", [this](const Call& call) {
            std::string id = Value(call.fields, "player_id");
            if (id.empty())
                id = call.user.value_or("");
            if (id.empty())
                return Backend::Failure(4, "no such player", call.method);
            return _backend.Success(Profile(id), call);
        });
        table.Add("/entry.php", "player.setData", [this](const Call& call) {
            if (!call.user)
                return Backend::Failure(4, "not signed in", call.method);
            const std::string* nickname = Find(call.fields, "nickname");
            if (!nickname || nickname->empty())
                return Backend::Failure(2108, "empty nickname", call.method);
            // The client sends the name form-encoded inside the form: decoded once more here.
            Profile(*call.user)["nickname"] = FormDecode(*nickname);
            return _backend.Success(Profile(*call.user), call);
        });
        table.AddControl("/_test/player", [this](const Call& call) {
            const std::string id = Value(call.fields, "id");
            boost::system::error_code error;
            json::value value = json::parse(Value(call.fields, "profile"), error);
            // Checked before Profile(id) is called, since that call alone would leave a default
            // entry behind for a refused request.
            if (id.empty() || error || !value.is_object())
                return Reply{400, "text/plain", "bad player"};
            json::object& profile = Profile(id);
            // Merged key by key: {"rating":50} changes the rating and leaves the nickname as it
            // was, and a key the defaults lack is added.
            for (auto& [key, field] : value.as_object())
                profile[key] = field;
            return Reply{200, "application/json", R"({"success":true})"};
        });
    }

    void Reset() override { _profiles.clear(); }

private:
    json::object& Profile(const std::string& id)
    {
        // try_emplace adds an empty object only for a new id, and the defaults are written just
        // then, so later calls keep what was set. Map entries do not move when others are added,
        // so the returned reference holds until Reset().
        auto [found, made] = _profiles.try_emplace(id);
        if (made)
            found->second = json::object{{"nickname", "Player " + id}, {"avatar", ""},
                                         {"battleground", ""}, {"rating", 0},
                                         {"games_count", 0}, {"wins", 0},
                                         {"lifetime_max_rating", 0}, {"cards_count", 0}};
        return found->second;
    }

    Backend& _backend;
    std::map<std::string, json::object> _profiles;
};

} // namespace

std::unique_ptr<MethodFamily> MakePlayerMethods(Backend& backend)
{
    return std::make_unique<PlayerMethods>(backend);
}

} // namespace testbackend
