#pragma once

#include <cstdint>
#include <string>

namespace qel {

// Who and what the reports speak for: the values the telemetry link puts in its collector
// address and the crash reporter puts in its user and tags. The client boot supplies them as the
// gate reply and the sign-in make them known. Read on the main thread only.
class ITelemetryIdentity {
public:
    virtual ~ITelemetryIdentity() = default;

    // The network id the gate returned; 0 before the gate reply.
    virtual std::int64_t NetworkId() const = 0;
    // The signed-in identity's user id; empty when nobody is signed in or it has none.
    virtual std::string UserId() const = 0;
    // The support credential of the signed-in identity; empty before sign-in. A secret: it
    // travels only in the collector's query and never reaches a log.
    virtual std::string SupportAuth() const = 0;
    // This run's session id (32 hex digits).
    virtual std::string SessionId() const = 0;
    // The build version and the loaded game-data version ("" before the data is loaded).
    virtual std::string BuildVersion() const = 0;
    virtual std::string DataVersion() const = 0;
};

} // namespace qel
