/*
 * Runs backend calls one at a time: AddRequest queues a SingleRequest, and Update moves the front
 * one to _current, sends it and retires it once isDone is set. A request that fails with a
 * retryable error stays in _current and holds up the queue until its next attempt is due. Without
 * a session token the pump creates a sign-in request instead, and its reply fills the bound
 * identity. The completion handler decides between retry, re-queue, failure and success, and it
 * runs inside the request object, so _current must not be replaced meanwhile.
 */
#include "net/mainserver/QelMainServer.h"

#include "foundation/core/HtmlEscape.h"
#include "foundation/core/CollectionUtils.h"
#include "foundation/core/ExceptionText.h"
#include "foundation/core/Log.h"
#include "foundation/http/HttpClient.h"
#include "foundation/json/JsonRecord.h"
#include "foundation/time/SystemClock.h"
#include "foundation/time/Ticks.h"
#include "net/auth/Authentication.h"
#include "net/backend/GameServerBuilder.h"
#include "net/backend/GameServerLogger.h"
#include "net/backend/HttpClientServer.h"
#include "net/backend/QelServerErrorList.h"

#include <boost/url/parse.hpp>

#include <map>
#include <stdexcept>

namespace qel {

namespace {

// Clock values are counted in 100-ns ticks, so 10,000 of them make one millisecond.
constexpr std::int64_t TicksPerMs = 10'000;
constexpr std::int64_t TicksPerSecond = 10'000'000;
// The reply times the clock estimate accepts: "t" from 1970 to the end of year 9999, "qt" up to
// a day. Beyond them the tick arithmetic would overflow; such a reply is not the backend's.
constexpr std::int64_t MaxServerSeconds = 253'402'300'799;
constexpr std::int64_t MaxQueryMs = 24LL * 60 * 60 * 1000;
// The wait before signing in again after a refused sign-in: doubling from 1 s up to a minute.
constexpr std::int64_t FirstSignInDelayMs = 1'000;
constexpr std::int64_t MaxSignInDelayMs = 60'000;

bool IsCredential(const std::string& name)
{
    return GameServerLogger::IsSecret(name);
}

// Works on a copy, because the request still needs its credentials for sending.
RequestFields Visible(const RequestFields& fields)
{
    RequestFields out;
    for (const auto& pair : fields)
        if (!IsCredential(pair.first))
            out.push_back(pair);
    return out;
}

// Returns a pointer to the first match inside `fields`, valid only while that list is unchanged,
// or null when the name is absent.
const std::string* FindField(const RequestFields& fields, std::string_view name)
{
    for (const auto& [key, value] : fields)
        if (key == name)
            return &value;
    return nullptr;
}

// Host and path of an address; empty when it does not parse.
std::string HostAndPath(const std::string& uri)
{
    auto parsed = boost::urls::parse_uri_reference(uri);
    if (!parsed)
        return {};
    // The port is part of the result, so the same host with and without an explicit port compares
    // as different. Scheme, query and fragment play no part.
    return std::string(parsed->encoded_host_and_port()) + std::string(parsed->encoded_path());
}

// The address without its query and fragment.
std::string WithoutQuery(const std::string& uri)
{
    const auto cut = uri.find_first_of("?#");
    return cut == std::string::npos ? uri : uri.substr(0, cut);
}

} // namespace

// One call: queued, due, in exchange, waiting for a retry, ended.
class QelMainServer::SingleRequest {
public:
    // Absent `arguments` make the request a GET. It is due at once, as the send time starts at the
    // present. Only a pointer to `type` is kept, so the ResponseType must outlive the request.
    SingleRequest(QelMainServer& server, std::string uri, std::optional<RequestFields> arguments,
                  std::shared_ptr<IServerCallResult> result, const ResponseType& type, bool isSignIn)
        : result(std::move(result)), responseClassType(&type), isSignIn(isSignIn), _server(server),
          _uri(std::move(uri)), _arguments(std::move(arguments)), _willSendAt(server.Now())
    {
    }

    // The copy starts with no attempts counted and is due at once, but keeps the fields, including
    // the request id, and shares the caller's result. It leaves signInFor unset, which suffices
    // because SetError copies only ordinary calls.
    std::unique_ptr<SingleRequest> Copy() const
    {
        return std::make_unique<SingleRequest>(_server, _uri, _arguments, result, *responseClassType, isSignIn);
    }

    void Update()
    {
        // While an exchange is open the completion handler decides what comes next; sending again
        // here would start a second one.
        if (isDone || inRequest)
            return;
        if (_server.Now() >= _willSendAt)
            SendWebRequest();
    }

    std::shared_ptr<IServerCallResult> result;
    const ResponseType* responseClassType;
    const bool isSignIn;
    // For a sign-in: the identity it was made for; a reply is applied only to it.
    std::weak_ptr<Authentication> signInFor;
    int retryCount = 0;
    bool inRequest = false;
    bool isDone = false;
    std::int64_t RequestDuration() const { return _requestDuration; }

private:
    // The address as logs show it: a sign-in without its query.
    std::string ShownUri() const { return _arguments ? _uri : WithoutQuery(_uri); }

    void SendWebRequest()
    {
        HttpRequest request;
        request.url = _uri;
        if (_arguments) {
            // The token is read at each send, not when the call was queued. A call queued before
            // sign-in holds an empty token and gets the real one here, as does a call repeated
            // after the session was renewed.
            for (auto& [key, value] : *_arguments)
                if (key == TOKEN_FIELD)
                    value = _server.SessionToken().value_or(std::string());
            request.method = "POST";
            request.body = HttpClientServer::FormEncode(*_arguments);
            request.headers = {{"Content-Type", "application/x-www-form-urlencoded; charset=utf-8"}};
        }
        LogSend();
        inRequest = true;
        // Counted before the reply arrives, so the retry rule sees 1 after the first attempt
        // fails.
        ++retryCount;
        _sendTime = _server.Now();
        // The callback holds a bare pointer to this request, which therefore has to stay at its
        // address until the exchange ends or is dropped.
        auto done = [this](const HttpResponse& response) { OnWebRequestCompleted(response); };
        _request = _server._http.Start(request, std::move(done));
    }

    void LogSend() const
    {
        // Leaves before any text is built when the log would not keep it.
        if (!Log::Keeps(Log::Severity::Info))
            return;
        const std::string link = TraceLink(ShownUri(), _arguments ? &*_arguments : nullptr,
                                           _server._settings.productionEntryUrl, _server._settings.traceLinkBase);
        // The link text is the call's method name, or host and path when there is none, as for the
        // sign-in GET.
        const std::string* method = _arguments ? FindField(*_arguments, METHOD_FIELD) : nullptr;
        const std::string text = method ? *method : HostAndPath(ShownUri());
        std::string line = std::string(_arguments ? "SendWebRequest Post " : "SendWebRequest Get ") + "<a href=\"" +
                           HtmlEscape(link) + "\" onclick=\"OpenURL\">" + HtmlEscape(text) + "</a>";
        if (_arguments) {
            line += ":";
            for (const auto& [key, value] : *_arguments)
                if (key != METHOD_FIELD && !IsCredential(key))
                    line += "\n" + key + "=" + value;
        }
        Log::Trace(line);
    }

    // Adds the address, the visible fields and the reply text to a server error. The error object
    // is held through a shared pointer, so a copy is extended and other holders keep theirs
    // unchanged. Errors of another type pass through as they are.
    GameError WithDebugData(const GameError& error, const std::string& body) const
    {
        const auto* serverError = error.As<QelServerErrorList::ServerError>();
        if (!serverError)
            return error;
        auto copy = std::make_shared<QelServerErrorList::ServerError>(*serverError);
        std::string fields = _arguments ? CollectionUtils::DictionaryToString(Visible(*_arguments)) : std::string();
        // A sign-in reply may carry credentials, so its text stays out.
        copy->AttachDebugData(ShownUri() + " " + fields + " -> " +
                              (isSignIn ? std::string() : GameServerLogger::VisibleReply(body)));
        return GameError(std::shared_ptr<GameErrorBase>(std::move(copy)));
    }

    // Turns the HTTP response into either an error or data, then takes one of three ways: wait for
    // a retry, end with an error, or end with success. Callers hear nothing of a retried failure;
    // they get one call at the end, unless SetError has put a copy back in the queue.
    void OnWebRequestCompleted(const HttpResponse& response)
    {
        QelMainServer& server = _server;
        _requestDuration = server.Now() - _sendTime;
        Log::Trace("OnWebRequestComplete " + std::to_string(response.status) + " " +
                   (isSignIn ? std::string() : GameServerLogger::VisibleReply(response.body)));
        inRequest = false;
        _request.reset();

        GameError error;
        std::shared_ptr<BaseResponse> reply;
        std::any data;
        if (!response.Ok()) {
            error = QelServerErrorList::Make(QelServerErrorList::ERR_TRANSPORT);
        } else {
            std::optional<boost::json::value> value = JsonRecord::ParseValue(response.body);
            if (value)
                reply = responseClassType->Read(*value, nullptr);
            if (!reply) {
                // Reached both when the body is not JSON and when the record reader returns
                // nothing.
                error = QelServerErrorList::Make(QelServerErrorList::ERR_PARSE, "response is not an instance of BaseResponse");
            } else if (reply->success && (reply->t < 0 || reply->t > MaxServerSeconds || reply->qt < 0 ||
                                          reply->qt > MaxQueryMs)) {
                error = QelServerErrorList::Make(QelServerErrorList::ERR_PARSE, "reply times out of range");
            } else if (reply->success) {
                reply->Data = response.body;
                try {
                    // An exception thrown while the result is extracted becomes this call's error
                    // instead of escaping through the pump.
                    data = responseClassType->Data(reply);
                } catch (const std::exception& failure) {
                    error = GameError::Make<QelServerErrorList::ServerError>("ParseError", failure.what(),
                                                                             std::current_exception());
                }
                if (!error && isSignIn) {
                    std::shared_ptr<Authentication> bound = server._authentication;
                    // The identity may have been replaced or unbound during the exchange. The
                    // reply is then not applied, though it still counts as a success.
                    if (bound && bound == signInFor.lock()) {
                        // The cast holds because PerformAuth, the only maker of sign-in requests,
                        // gives them the AuthResponse type.
                        bound->UpdateFromData(static_cast<const AuthResponse&>(*reply));
                        server.UpdateAuth(bound);
                    }
                }
            } else {
                reply->Data = response.body;
                error = QelServerErrorList::GetErrorFromCode(reply->errorId, reply->errorDescription);
            }
        }

        if (error) {
            error = WithDebugData(error, response.body);
            int delayMs = 0;
            if (QelServerErrorList::CanRetry(error, retryCount, delayMs)) {
                // isDone stays false, so this object remains _current and Update sends it again
                // once the delay is over. Calls behind it wait, which keeps their order.
                _willSendAt = server.Now() + delayMs * TicksPerMs;
                return;
            }
        }
        isDone = true;
        std::deque<std::unique_ptr<SingleRequest>> dropped;
        bool repeat = false;
        if (error)
            repeat = server.SetError(*this, error, dropped);
        if (error && isSignIn) {
            // A refused sign-in: the calls waiting for a session end with its error, and the next
            // attempt waits, longer after each refusal.
            server.OnSignInRefused();
            // The queue is emptied before any callback runs, so a call that a callback adds joins
            // the fresh queue and is not ended with this error. Calls added by an OnError handler
            // are already in it and do end here.
            for (auto& call : std::exchange(server._queue, {}))
                dropped.push_back(std::move(call));
        } else if (!error && isSignIn) {
            server._signInRefusals = 0;
        }
        // The caller is told before the clock estimate is renewed, so CurrentServerTime read
        // inside the callback still rests on an earlier reply.
        if (!repeat && result)
            result->OnServerCall(error ? std::any(error) : data);
        // Calls dropped by the maintenance rule end with the same error, so no caller waits for
        // ever.
        for (auto& call : dropped)
            if (call->result)
                call->result->OnServerCall(std::any(error));
        if (error)
            return;
        // Only successful replies get here, so the range check above covers both factors. For
        // example, t = 1,700,000,000 becomes 17,000,000,000,000,000 ticks after the Unix epoch,
        // and qt = 12 becomes 120,000 ticks.
        server._serverTime.Update(_sendTime, SystemClock::UnixEpochTicks + reply->t * TicksPerSecond, _requestDuration,
                                  reply->qt * TicksPerMs);
        server.OnResponse.Raise(response.body);
    }

    QelMainServer& _server;
    std::string _uri;
    std::optional<RequestFields> _arguments; // none for the sign-in GET
    std::shared_ptr<const HttpMultiClient::Operation> _request;
    std::int64_t _willSendAt;
    std::int64_t _sendTime = 0;
    std::int64_t _requestDuration = 0;
};

// Each successful reply replaces the previous sample whole; nothing is averaged.
void QelMainServer::ServerTime::Update(std::int64_t clientTimeOfRequest, std::int64_t serverTimeOfRequest,
                                       std::int64_t roundTrip, std::int64_t queryTime)
{
    _clientTimeOfRequest = clientTimeOfRequest;
    _serverTimeOfRequest = serverTimeOfRequest;
    _roundTripTime = roundTrip;
    _quertyTime = queryTime;
}

std::int64_t QelMainServer::ServerTime::Now(std::int64_t utcNow) const
{
    // Whole milliseconds of the network part of the round trip, as the estimate counts them.
    const std::int64_t networkMs = _roundTripTime / TicksPerMs - _quertyTime / TicksPerMs;
    return _serverTimeOfRequest + (utcNow - _clientTimeOfRequest) + networkMs * TicksPerMs / 2;
}

QelMainServer::QelMainServer() : QelMainServer(Settings{}) {}

QelMainServer::QelMainServer(Settings settings)
    : _settings(std::move(settings)), _clock(_settings.clock ? _settings.clock : &SystemClock::Instance())
{
}

QelMainServer::~QelMainServer()
{
    // The exchange in flight must not complete into a freed request.
    _current.reset();
}

std::int64_t QelMainServer::Now() const
{
    return _clock->GetTime();
}

void QelMainServer::Setup(std::string baseUrl, std::string sessionId)
{
    _baseUrl = std::move(baseUrl);
    _sessionId = std::move(sessionId);
    // A sign-in needs both the address and an identity, so Setup and UpdateAuth may come in either
    // order: the later one finds both present.
    PerformAuth();
}

void QelMainServer::AddRequest(RequestFields getFields, std::shared_ptr<IServerCallResult> result,
                               const ResponseType* type)
{
    if (FindField(getFields, TOKEN_FIELD) || FindField(getFields, REQUEST_ID_FIELD))
        throw std::invalid_argument("An item with the same key has already been added");
    // The token may still be empty here; SendWebRequest fills in the current one. Both fields
    // follow the caller's own on the wire.
    getFields.emplace_back(TOKEN_FIELD, SessionToken().value_or(std::string()));
    getFields.emplace_back(REQUEST_ID_FIELD, GameServerBuilder::NewRequestId());
    AddRequest(EntryUrl(), std::move(getFields), std::move(result), type);
}

// Adds no fields, but a field named "token" among those given still has its value replaced at each
// send. A null type falls back to BaseResponse.
void QelMainServer::AddRequest(std::string uri, RequestFields arguments, std::shared_ptr<IServerCallResult> result,
                               const ResponseType* responseClassType)
{
    const ResponseType& type = responseClassType ? *responseClassType : ResponseType::Of<BaseResponse>();
    _queue.push_back(std::make_unique<SingleRequest>(*this, std::move(uri), std::move(arguments), std::move(result),
                                                     type, false));
}

void QelMainServer::UpdateAuth(std::shared_ptr<Authentication> auth)
{
    Log::Trace("UpdateAuth " + (auth ? auth->UserId : std::string()));
    // A successful sign-in calls this with the same identity, so the wait is reset only for a
    // different one.
    if (auth != _authentication) {
        // Another identity signs in without the wait of the previous one's refusals.
        _signInRefusals = 0;
        _nextSignInAt = 0;
    }
    _authentication = std::move(auth);
    OnAuthUpdated.Raise(_authentication);
    // This may be called from the completion of _current, whose object is still running. Starting
    // a sign-in would destroy it, so that is left to the pump.
    if (!_current)
        PerformAuth();
}

std::optional<std::string> QelMainServer::SessionToken() const
{
    if (!_authentication)
        return std::nullopt;
    return _authentication->SessionToken;
}

std::int64_t QelMainServer::CurrentServerTime() const
{
    return _serverTime.Now(Now());
}

void QelMainServer::OnSignInRefused()
{
    ++_signInRefusals;
    std::int64_t delayMs = FirstSignInDelayMs;
    // The waits run 1, 2, 4, 8, 16, 32 and then 60 seconds: the seventh refusal reaches 64,000 ms,
    // which is cut to 60,000. Stopping at the limit also keeps the value from overflowing however
    // many refusals follow.
    for (int i = 1; i < _signInRefusals && delayMs < MaxSignInDelayMs; ++i)
        delayMs *= 2;
    _nextSignInAt = Now() + std::min(delayMs, MaxSignInDelayMs) * TicksPerMs;
}

// Each guard simply returns, since Update calls again on every frame in which calls wait without a
// token.
void QelMainServer::PerformAuth()
{
    if (_baseUrl.empty() || !_authentication || _authentication->HasAllData())
        return;
    if (Now() < _nextSignInAt)
        return;
    // Never replaces an exchange in flight; the pump signs in once it has ended.
    if (_current && !_current->isDone)
        return;
    // Only creates the request; a later Update sends it. The session id is appended with "&", so
    // the text from GetAuthRequest must already have opened the query.
    _current = std::make_unique<SingleRequest>(
        *this, AuthUrl() + _authentication->GetAuthRequest() + "&session_id=" + HttpClient::Escape(_sessionId),
        std::nullopt, nullptr, ResponseType::Of<AuthResponse>(), true);
    _current->signInFor = _authentication;
}

void QelMainServer::Update()
{
    // Runs first because completions happen inside it; a request that ends here is retired and its
    // successor started in the same call.
    _http.Update(0);
    if (_current && !_current->isDone) {
        _current->Update();
        return;
    }
    if (_current) {
        // Counts sign-ins and failed calls too, but a call with several attempts counts once, and
        // the duration is that of its last attempt.
        ++_completedRequestCount;
        _lastRoundtripTime = _current->RequestDuration();
        _current.reset();
    }
    if (_queue.empty())
        return;
    // The queue is left untouched without a token, so waiting calls keep their order until a
    // sign-in succeeds or is refused.
    if (!_authentication || _authentication->SessionToken.empty()) {
        PerformAuth();
        return;
    }
    _current = std::move(_queue.front());
    _queue.pop_front();
    _current->Update();
}

// OnError is raised before the queue is touched, so its handlers still see the waiting calls.
bool QelMainServer::SetError(SingleRequest& request, const GameError& error,
                             std::deque<std::unique_ptr<SingleRequest>>& dropped)
{
    OnError.Raise(error);
    if (error.Code() == QelServerErrorList::ERR_SERVER_MAINTENANCE) {
        // Maintenance would fail the waiting calls as well, so they are handed back for the
        // completion handler to end with this error.
        dropped = std::exchange(_queue, {});
        return false;
    }
    if (QelServerErrorList::RequiresNewSessionToken(error)) {
        Log::Trace("QelMainServer requires new token: " + error.ToString());
        if (_authentication)
            _authentication->MarkExpired();
    } else if (QelServerErrorList::RequiresNewAuth(error)) {
        Log::Warning("QelMainServer requires new auth: " + error.ToString());
        DropAuthentication();
    } else {
        Log::Fatal("QelMainServer.SetError: " + error.ToString());
        return false;
    }
    // The repeat goes to the back of the queue, behind calls that were already waiting. A sign-in
    // is not copied, because PerformAuth builds a new one from the identity bound at that time.
    if (!request.isSignIn)
        _queue.push_back(request.Copy());
    return true;
}

void QelMainServer::DropAuthentication()
{
    // An installed hook replaces both default steps, the unbinding and the deletion of the saved
    // record.
    if (_settings.dropAuthentication) {
        _settings.dropAuthentication();
        return;
    }
    UpdateAuth(nullptr);
    Authentication::DeleteSavedAuthentication();
}

std::string QelMainServer::TraceLink(const std::string& uri, const RequestFields* fields,
                                     const std::string& productionEntryUrl, const std::string& traceLinkBase)
{
    std::string link = uri;
    if (fields)
        link += HttpClientServer::QuerySeparator(uri) + HttpClientServer::FormEncode(Visible(*fields));
    // The replacement needs both settings and the same host and path.
    if (!productionEntryUrl.empty() && !traceLinkBase.empty() && HostAndPath(link) == HostAndPath(productionEntryUrl)) {
        const auto query = link.find('?');
        // Only the text after the first "?" is kept and joined directly to the base: the query
        // "method=match.info" gives the base followed by exactly that, so the base must bring its
        // own separator.
        link = traceLinkBase + (query == std::string::npos ? std::string() : link.substr(query + 1));
    }
    return link;
}

} // namespace qel
