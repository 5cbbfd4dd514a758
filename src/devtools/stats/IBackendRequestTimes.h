#pragma once

#include <cstdint>
#include <memory>

namespace qel {

// What the backend statistics read of the backend client: how many requests have completed and
// the round trip of the last one. Main thread only.
class IBackendRequestTimes {
public:
    virtual ~IBackendRequestTimes() = default;
    // False while there is no backend client of the kind that counts its requests.
    virtual bool Available() const = 0;
    virtual int CompletedRequestCount() const = 0;
    // In 100-ns ticks.
    virtual std::int64_t LastRoundtripTime() const = 0;
};

// The current backend client (Player::MainServer) when it is a QelMainServer.
std::unique_ptr<IBackendRequestTimes> MakePlayerBackendRequestTimes();

} // namespace qel
