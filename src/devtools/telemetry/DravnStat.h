#pragma once

#include "foundation/core/Statistics.h"
#include "foundation/core/ThreadSafety.h"
#include "foundation/http/HttpMultiClient.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qel {

class IClock;
class ITelemetryIdentity;

// The client's link to the telemetry collector: the statistics logger that queues every event
// as an array of texts ["", name, args...] and posts everything queued at most once every
// SEND_DELAY_S seconds, as the one form field "data", to
// "<url>?nid=<nid>&uid=<uid>&sid=<sid>&auth=<auth>&tag=<build>|<data version>" (each value
// percent-encoded). Events wait in the queue until the address can be built (a collector
// address, a network id and a support credential); a failed post loses its batch.
//
// Threads: Send and SendBig may be called from any thread; TryToSend (the per-frame step, which
// also completes the posts) and Init run on the main thread. _eventsMutex guards the queue and
// is held for each add and for the whole drain, so every thread's events keep their order.
// The address holds the support credential and is never logged.
class DravnStat final : public Statistics::IStatLogger {
public:
    static constexpr int PARAM_COUNT = 8;
    static constexpr int NAME_FIELD_INDEX = 1;
    static constexpr int TX_FIELD_INDEX = 10;
    static constexpr int SEND_DELAY_S = 5;

    // Both must outlive the link.
    DravnStat(const IClock& clock, const ITelemetryIdentity& identity);

    void Send(const std::string& eventName, const std::vector<std::string>& args) override;
    // Throws std::invalid_argument for more than PARAM_COUNT arguments.
    void SendBig(const std::string& eventName, const std::string& bigData,
                 const std::vector<std::string>& args) override;

    void Init(std::string url) { _url = std::move(url); }
    void TryToSend();
    void Update() { TryToSend(); }

    // The queued event arrays, oldest first (a copy).
    std::vector<std::vector<std::string>> Queued() const;
    // Posts started and not yet answered.
    std::size_t PostsInFlight() const { return _http.ActiveCount(); }

    // The batch text of `events`: a JSON array of JSON arrays of strings.
    static std::string WriteBatch(const std::vector<std::vector<std::string>>& events);

private:
    void Add(std::vector<std::string> event);
    std::string BuildAddress() const;

    const IClock& _clock;
    const ITelemetryIdentity& _identity;
    std::string _url;
    std::optional<std::int64_t> _lastSendTime; // ticks; none lets the first attempt through at once
    HttpMultiClient _http;

    mutable Mutex _eventsMutex;
    std::vector<std::vector<std::string>> _events QEL_GUARDED_BY(_eventsMutex);
};

} // namespace qel
