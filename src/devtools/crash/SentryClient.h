#pragma once

#include "devtools/crash/Dsn.h"
#include "devtools/crash/SentryRecords.h"
#include "foundation/http/HttpMultiClient.h"

#include <functional>
#include <string>

namespace qel {

// Posts crash-report events to the collector named by a Dsn: the event as UTF-8 JSON to the
// store address with the "X-Sentry-Auth" header of protocol version 5. A post succeeds only
// with status 200; anything else writes "error sending request to sentry: <reason>" to the
// engine log. No retry. Main thread only: Update completes the posts once a frame.
class SentryClient {
public:
    // `now` gives the unix time for the header's timestamp (the system clock by default).
    explicit SentryClient(Dsn dsn, std::function<std::int64_t()> now = {});

    void CaptureEvent(const Sentry::SentryExceptionEvent& event);
    void Update();

    std::size_t PostsInFlight() const { return _http.ActiveCount(); }
    const Dsn& GetDsn() const { return _dsn; }

private:
    Dsn _dsn;
    std::function<std::int64_t()> _now;
    HttpMultiClient _http;
};

} // namespace qel
