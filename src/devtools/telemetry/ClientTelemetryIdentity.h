#pragma once

#include "devtools/telemetry/ITelemetryIdentity.h"

#include <cstdint>
#include <string>

namespace qel {

// The identity of the running client: the user id and support credential of the current
// sign-in (AuthenticationProvider), the build version (PlayerInfo) and the loaded game-data
// version (RManager); the boot sets the network id from the gate reply and the session id at
// launch. Main thread only.
class ClientTelemetryIdentity final : public ITelemetryIdentity {
public:
    explicit ClientTelemetryIdentity(std::string sessionId) : _sessionId(std::move(sessionId)) {}

    void SetNetworkId(std::int64_t nid) { _networkId = nid; }

    std::int64_t NetworkId() const override { return _networkId; }
    std::string UserId() const override;
    std::string SupportAuth() const override;
    std::string SessionId() const override { return _sessionId; }
    std::string BuildVersion() const override;
    std::string DataVersion() const override;

private:
    std::string _sessionId;
    std::int64_t _networkId = 0;
};

} // namespace qel
