/*
 * Keeps a single matchmaking socket going by polling: Update runs the socket's queued work and
 * calls Init when no socket exists. Init wires the socket to three private handlers; on a loss
 * OnDisconnected clears the socket, so a later Update can open a new one. DoRequest sends at once
 * or leaves the text for OnConnected to send. Incoming text goes through DecodePush, which touches
 * no members, and OnMessage acts on the kind it returns. No socket is opened before Start has been
 * called and a token is set.
 */
#include "net/matchmaking/WebSocketServer.h"

#include "foundation/core/Log.h"
#include "foundation/http/HttpClient.h"
#include "foundation/json/JsonRecord.h"
#include "foundation/time/SystemClock.h"
#include "net/backend/GameServerLogger.h"
#include "net/backend/QelServerErrorList.h"

#include <boost/json/serialize.hpp>

#include <stdexcept>

namespace qel {

WebSocketServer::WebSocketServer() : WebSocketServer(Settings{}) {}

WebSocketServer::WebSocketServer(Settings settings)
    : _settings(std::move(settings)), _clock(_settings.clock ? _settings.clock : &SystemClock::Instance())
{
}

WebSocketServer::~WebSocketServer()
{
    DropConnection();
}

void WebSocketServer::Init()
{
    if (!_working || _webSock || _token.empty())
        return;
    const std::int64_t now = _clock->GetTime();
    // Zero means no attempt has been made yet, so the first one is not delayed. After an attempt
    // at tick 1,000,000,000, a call at 1,030,000,000 is 30,000,000 ticks later, below the spacing
    // of 50,000,000, and returns.
    if (_lastInitTime != 0 && now - _lastInitTime < ReopenSpacingTicks)
        return;
    // Noted before the socket is created, so an attempt that fails counts towards the spacing too.
    _lastInitTime = now;
    // A URL ending in "/ws" gets "?token=..." appended, one ending in "/ws?v=1" gets "&token=...".
    const char* separator = _url.find('?') == std::string::npos ? "?" : "&";
    _webSock = WebSock::Create(_io, _url + separator + "token=" + HttpClient::Escape(_token), _settings.sock);
    _webSock->OnConnected.Subscribe([this](WebSock&) { OnConnected(); });
    _webSock->OnMessage.Subscribe([this](const std::string& text, WebSock&) { OnMessage(text); });
    _webSock->OnDisconnected.Subscribe([this](WebSock&) { OnDisconnected(); });
}

bool WebSocketServer::IsConnected() const
{
    return _webSock && _webSock->IsConnected();
}

void WebSocketServer::UpdateToken(std::string token)
{
    // Compared before the new value is stored. The kept request and the time of the last attempt
    // survive the change, so the connection for the new token may still have to wait out the
    // spacing.
    if (token != _token)
        DropConnection();
    _token = std::move(token);
}

void WebSocketServer::DoRequest(std::string request)
{
    Init();
    if (IsConnected()) {
        // A request kept from before is dropped here: the newer one replaces it, and OnConnected
        // must not send the old one later.
        _pendingRequest.reset();
        _webSock->SendMessage(std::move(request));
        return;
    }
    _pendingRequest = std::move(request);
}

void WebSocketServer::CancelFindMatch()
{
    DoRequest(JsonRecord::Serialize(CancelFindRequest{}));
}

bool WebSocketServer::Update()
{
    // An io_context that has run out of work stays stopped, and poll would then return without
    // running anything until restart is called.
    _io.restart();
    _io.poll();
    if (_token.empty())
        return false;
    // Checked after poll, because a handler run there may have dropped the socket. A socket that
    // is still connecting gives false without a second one being opened.
    if (_webSock)
        return _webSock->IsConnected();
    Init();
    return false;
}

std::string WebSocketServer::FindMatchRequest(bool useCustomization, const std::optional<std::string>& deckId)
{
    boost::json::object request;
    request["method"] = "find_opponent";
    if (deckId)
        request["deck_id"] = *deckId;
    else
        request["deck_id"] = nullptr;
    request["use_customization"] = useCustomization;
    return boost::json::serialize(request);
}

MatchmakingEventData WebSocketServer::GetData(const MatchmakingResponseData& data, const std::string& status)
{
    // Tested before the token, so a "findmatch" status is a search result even if the data carries
    // a token.
    if (status == "findmatch")
        return FindingMatchResult(data.can_stop);
    if (!data.token.empty())
        return MatchMakingResult{data.token, data.srv, data.enemyId};
    return std::monostate{};
}

WebSocketServer::Push WebSocketServer::DecodePush(const std::string& text)
{
    Push push;
    MatchmakingResponse response;
    if (!JsonRecord::Parse(text, response))
        return push;
    // Parsed text counts as unexpected until a branch below recognises it; a "maintenance" push
    // without its data therefore stays unexpected.
    push.kind = Push::Kind::Unexpected;
    if (response.status.empty()) {
        if (response.type == "online") {
            push.kind = Push::Kind::Ignored;
        } else if (response.type == "maintenance" && response.maintenanceData) {
            push.kind = Push::Kind::Maintenance;
            push.maintenance = *response.maintenanceData;
        }
        return push;
    }
    push.kind = Push::Kind::Status;
    push.status = response.status;
    if (response.data)
        push.data = GetData(*response.data, response.status);
    return push;
}

void WebSocketServer::OnConnected()
{
    if (_pendingRequest && _webSock) {
        std::string request = std::move(*_pendingRequest);
        // Moving the text out leaves the optional engaged; without the reset the next connection
        // would send the leftover string.
        _pendingRequest.reset();
        _webSock->SendMessage(std::move(request));
    }
}

void WebSocketServer::OnMessage(const std::string& text)
{
    // A match push carries the battle token: its value stays out of the line.
    const std::string visible = GameServerLogger::VisibleReply(text);
    Log::Info("WebSockeServer message: " + visible);
    Push push = DecodePush(text);
    switch (push.kind) {
    case Push::Kind::Status:
        StatusUpdated.Raise(push.status, push.data);
        break;
    case Push::Kind::Maintenance:
        MaintenanceMessage.Raise(push.maintenance);
        break;
    case Push::Kind::Ignored:
        break;
    case Push::Kind::Unexpected:
        Log::Warning("WebSockeServer: unexpected reply " + visible);
        break;
    case Push::Kind::Unreadable:
        // Ends the connection like any failure of its loop; the pump reopens it.
        throw std::runtime_error("unreadable push");
    }
}

void WebSocketServer::OnDisconnected()
{
    // Dropped before the event is raised, so an OnError handler that calls DoRequest finds no dead
    // socket in the way.
    DropConnection();
    OnError.Raise(QelServerErrorList::Make(QelServerErrorList::ERR_MATCHMAKING_TRANSPORT));
}

void WebSocketServer::DropConnection()
{
    if (!_webSock)
        return;
    std::shared_ptr<WebSock> sock = std::move(_webSock);
    // The member is empty before Destroy runs, so a call back into this class during it sees no
    // connection, while the local keeps the socket alive until it returns.
    _webSock.reset();
    sock->Destroy();
}

} // namespace qel
