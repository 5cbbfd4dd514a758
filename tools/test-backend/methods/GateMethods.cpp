// "gate.configuration": the servers of this backend.

#include "TestBackend.h"
#include "methods/Families.h"

namespace testbackend {

namespace {

class GateMethods final : public MethodFamily {
public:
    explicit GateMethods(Backend& backend) : _backend(backend) {}

    void Register(MethodTable& table) override
    {
        auto gate = [this](const Call& call) { return Gate(call); };
        table.Add("/gate", "gate.configuration", gate);
        // The gate answers whatever the query names.
        table.Add("/gate", "*", gate);
    }

private:
    Reply Gate(const Call& call)
    {
        const std::string port = std::to_string(_backend.Port());
        const std::string base = "http://127.0.0.1:" + port;
        return _backend.Success({{"nid", 1},
                                 {"game_version", "1"},
                                 {"data_url", base + "/data/"},
                                 {"data_ver", "1"},
                                 {"server_url", base + "/"},
                                 {"ws_url", "ws://127.0.0.1:" + port + "/ws"},
                                 {"support_url", base + "/support"},
                                 {"update_required", false}},
                                call, "gate.configuration");
    }

    Backend& _backend;
};

} // namespace

std::unique_ptr<MethodFamily> MakeGateMethods(Backend& backend)
{
    return std::make_unique<GateMethods>(backend);
}

} // namespace testbackend
