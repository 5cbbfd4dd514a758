// The player's inventory: "user.get_inventory" answers the caller's items {k, c,
// acquired_timestamp}. "/_test/inventory?items=JSON" sets them (with `user=U` for U alone, else
// for every player, those still to come included). Changes between loads reach the client
// through "/_test/inject?inventory_update=JSON".

#include "TestBackend.h"
#include "methods/Families.h"

#include <boost/json/array.hpp>
#include <boost/json/parse.hpp>

#include <map>

namespace testbackend {

namespace json = boost::json;

namespace {

class InventoryMethods final : public MethodFamily {
public:
    explicit InventoryMethods(Backend& backend) : _backend(backend) {}

    void Register(MethodTable& table) override
    {
        table.Add("/entry.php", "user.get_inventory", [this](const Call& call) {
            if (!call.user)
                return Backend::Failure(4, "not signed in", call.method);
            return _backend.Success({{"items", Items(*call.user)}}, call);
        });
        table.AddControl("/_test/inventory", [this](const Call& call) {
            boost::system::error_code error;
            json::value items = json::parse(Value(call.fields, "items"), error);
            if (error || !items.is_array())
                return Reply{400, "text/plain", "bad items"};
            const std::string user = Value(call.fields, "user");
            if (!user.empty()) {
                _items[user] = items.as_array();
            } else {
                _start = items.as_array();
                for (auto& [id, mine] : _items)
                    mine = items.as_array();
            }
            return Reply{200, "application/json", R"({"success":true})"};
        });
    }

    void Reset() override
    {
        _items.clear();
        _start.clear();
    }

private:
    json::array& Items(const std::string& user) { return _items.try_emplace(user, _start).first->second; }

    Backend& _backend;
    std::map<std::string, json::array> _items;
    // What a player who has not asked yet starts with.
    json::array _start;
};

} // namespace

std::unique_ptr<MethodFamily> MakeInventoryMethods(Backend& backend)
{
    return std::make_unique<InventoryMethods>(backend);
}

} // namespace testbackend
