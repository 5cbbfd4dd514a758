/*
 * CaptureEvent serializes an event and starts a post without waiting for it; the outcome is
 * handled in a callback as Update drives the HTTP client, so Update must keep being called.
 */
#include "devtools/crash/SentryClient.h"

#include "foundation/core/EngineLog.h"
#include "foundation/json/JsonRecord.h"

#include <chrono>

namespace qel {

SentryClient::SentryClient(Dsn dsn, std::function<std::int64_t()> now) : _dsn(std::move(dsn)), _now(std::move(now))
{
    // Filled in here so that CaptureEvent can call _now without a check.
    if (!_now)
        _now = [] {
            return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                .count();
        };
}

void SentryClient::CaptureEvent(const Sentry::SentryExceptionEvent& event)
{
    HttpRequest request;
    request.url = _dsn.CallUri();
    request.method = "POST";
    request.body = JsonRecord::Serialize(event);
    request.headers.emplace_back("Content-Type", "application/json; charset=utf-8");
    // Without a secret key the sentry_secret field is still sent, with an empty value.
    request.headers.emplace_back("X-Sentry-Auth", "Sentry sentry_version=5,sentry_client=Vantor0.1,sentry_timestamp=" +
                                                      Sentry::FormatTimestamp(_now()) + ",sentry_key=" +
                                                      _dsn.PublicKey() + ",sentry_secret=" +
                                                      _dsn.SecretKey().value_or(std::string()));
    request.connectTimeoutSeconds = 10;
    request.timeoutSeconds = 30;
    request.maxBodyBytes = 64u * 1024u;
    _http.Start(request, [](const HttpResponse& response) {
        if (response.Ok() && response.status == 200)
            return;
        const std::string reason = response.IsNetworkError() ? response.error
                                                             : "HTTP status " + std::to_string(response.status);
        // SentryComponent keeps a warning only as a breadcrumb. Logged as an exception, a failed
        // post would queue another event, whose post could fail in turn.
        EngineLog::LogWarning("error sending request to sentry: " + reason);
    });
}

void SentryClient::Update()
{
    _http.Update();
}

} // namespace qel
