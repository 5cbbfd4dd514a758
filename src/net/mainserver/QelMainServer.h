#pragma once

// The game client's only path for remote calls to the main backend: a first-in-first-out queue
// of url-encoded form POSTs to "entry.php" with exactly one exchange in flight, the sign-in GET
// ("auth.php") that turns the bound identity into a session token, the retry and session rules,
// and an estimate of the server's clock.
//
// Threads: main thread only. Update() is the per-frame pump: it advances the HTTP exchange and
// runs its completion, the callbacks and the three events, all on the calling thread. No locks.
//
// A refused sign-in ends the calls waiting for a session with its error; the next sign-in
// waits 1 s, doubling after each further refusal up to a minute. Reply times ("t", "qt") out of
// range make the reply unreadable (ERR:Parse).
//
// Credentials never reach a log line, a trace link, an error's debug data: the value of
// "token" is left out, the sign-in GET is shown by its address without the query, and the
// sign-in reply is not written.

#include "foundation/core/Event.h"
#include "foundation/core/GameError.h"
#include "foundation/http/HttpMultiClient.h"
#include "net/mainserver/BaseResponse.h"
#include "net/mainserver/IMainServerInterface.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace qel {

class Authentication;
class IClock;

class QelMainServer final : public IMainServerInterface {
public:
    static constexpr const char* METHOD_FIELD = "method";
    static constexpr const char* TOKEN_FIELD = "token";
    static constexpr const char* REQUEST_ID_FIELD = "request_id";

    using BaseResponse = qel::BaseResponse;
    using AuthResponse = qel::AuthResponse;

    struct Settings {
        // The device clock for retry times and the UTC clock of the server estimate; must
        // outlive the client. Null: the system clock.
        IClock* clock = nullptr;
        // Trace links of calls to this entry address go under `traceLinkBase` instead.
        std::string productionEntryUrl;
        std::string traceLinkBase;
        // What "ERR::AuthIncorrect" does to the identity. Default: unbinds it here and deletes
        // its saved record. The sign-in provider installs its own DropAuthentication.
        std::function<void()> dropAuthentication;
    };

    // Server clock estimate from the last successful reply.
    class ServerTime {
    public:
        // Times in 100-ns ticks of the UTC clock; `roundTrip` and `queryTime` in ticks.
        void Update(std::int64_t clientTimeOfRequest, std::int64_t serverTimeOfRequest, std::int64_t roundTrip,
                    std::int64_t queryTime);
        // The device's UTC now before the first reply.
        std::int64_t Now(std::int64_t utcNow) const;

    private:
        std::int64_t _clientTimeOfRequest = 0;
        std::int64_t _serverTimeOfRequest = 0;
        std::int64_t _roundTripTime = 0;
        std::int64_t _quertyTime = 0;
    };

    QelMainServer();
    explicit QelMainServer(Settings settings);
    ~QelMainServer() override;
    QelMainServer(const QelMainServer&) = delete;
    QelMainServer& operator=(const QelMainServer&) = delete;

    // `baseUrl` ends in "/"; then tries the sign-in.
    void Setup(std::string baseUrl, std::string sessionId);

    // Queues a call to EntryUrl(). Throws std::invalid_argument when the fields already hold
    // "token" or "request_id"; nothing is queued then.
    void AddRequest(RequestFields getFields, std::shared_ptr<IServerCallResult> result,
                    const ResponseType* type) override;
    // Queues a request with exactly this address and these fields.
    void AddRequest(std::string uri, RequestFields arguments, std::shared_ptr<IServerCallResult> result,
                    const ResponseType* responseClassType);

    // Binds the identity (null unbinds it).
    void UpdateAuth(std::shared_ptr<Authentication> auth);
    // The per-frame pump.
    void Update();

    std::int64_t CurrentServerTime() const override;
    // The bound identity's session token; none without an identity.
    std::optional<std::string> SessionToken() const;
    std::string EntryUrl() const { return _baseUrl + "entry.php"; }
    std::string AuthUrl() const { return _baseUrl + "auth.php"; }
    int CompletedRequestCount() const { return _completedRequestCount; }
    // In 100-ns ticks.
    std::int64_t LastRoundtripTime() const { return _lastRoundtripTime; }
    const std::shared_ptr<Authentication>& BoundAuthentication() const { return _authentication; }
    // Calls waiting behind the current one.
    std::size_t QueuedCount() const { return _queue.size(); }

    // Every request that failed finally (after its own retries).
    Event<const GameError&> OnError;
    // Every UpdateAuth, also after each successful sign-in reply.
    Event<const std::shared_ptr<Authentication>&> OnAuthUpdated;

    // The trace link of a request (credentials left out); public for the tests of the link
    // rule.
    static std::string TraceLink(const std::string& uri, const RequestFields* fields,
                                 const std::string& productionEntryUrl, const std::string& traceLinkBase);

    class SingleRequest;

private:
    void PerformAuth();
    void OnSignInRefused();
    // The session rules of a final failure; true when the call was re-queued (no callback).
    // Calls dropped by the maintenance rule are moved to `dropped`.
    bool SetError(SingleRequest& request, const GameError& error, std::deque<std::unique_ptr<SingleRequest>>& dropped);
    void DropAuthentication();
    std::int64_t Now() const;

    friend class SingleRequest;

    Settings _settings;
    IClock* _clock; // not owned; see Settings::clock
    HttpMultiClient _http;
    std::deque<std::unique_ptr<SingleRequest>> _queue;
    std::unique_ptr<SingleRequest> _current;
    std::shared_ptr<Authentication> _authentication;
    std::string _baseUrl;
    std::string _sessionId;
    int _completedRequestCount = 0;
    std::int64_t _lastRoundtripTime = 0;
    ServerTime _serverTime;
    // Refused sign-ins in a row, and the device time before which no sign-in is sent.
    int _signInRefusals = 0;
    std::int64_t _nextSignInAt = 0;
};

} // namespace qel
