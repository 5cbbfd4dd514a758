/*
 * Serves two HTTP commands that send bots into matches and looks after those bots until they end.
 * A start request is checked and answered at once, while the bot's identity and deck are fetched
 * in the background; the local test starts its bot directly with a fixed deck. Both paths meet in
 * one method that signs the token if a secret is set, starts the bot and puts it on a list under a
 * mutex. A reaper thread takes ended or waiting bots off that list, and shutdown empties it.
 */
#include "server/botservice/RemoteBotService.h"

#include "foundation/core/HtmlEscape.h"
#include "foundation/core/ExceptionText.h"
#include "foundation/core/Log.h"
#include "net/backend/GameServerBuilder.h"
#include "net/backend/GameServerLogger.h"
#include "net/backend/HttpClientServer.h"
#include "rules/cards/DeckCardList.h"
#include "rules/protocol/GameDataSerialization.h"
#include "server/admin/BattleHttpServer.h"
#include "server/botservice/NetworkBot.h"
#include "server/registry/JoinVerifier.h"

#include <boost/describe/class.hpp>

#include <algorithm>
#include <stdexcept>

namespace qel {

namespace {

// The reply of "bots.init".
struct ServerResponse {
    // The names described below are what the reply's fields are matched against, so renaming a
    // member changes the protocol.
    bool success = false;
    std::string botId;
    std::vector<std::string> botCards;
};
BOOST_DESCRIBE_STRUCT(ServerResponse, (), (success, botId, botCards))

constexpr std::chrono::milliseconds REAP_PERIOD{200};

// Peer text as it may stand in a log line: bounded, control characters replaced.
std::string ForLog(const std::string& text)
{
    std::string out = text.substr(0, 100);
    // The cast matters: with a signed char, bytes from 0x80 up would be negative and every UTF-8
    // letter would turn into "?". A line break (0x0a) does become "?", so a peer can't begin a log
    // line of its own.
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = '?';
    return out;
}

} // namespace

std::shared_ptr<RemoteBotService> RemoteBotService::Create(boost::asio::any_io_executor io, ClockService& clock,
                                                           Options options)
{
    // The constructor is private, which rules out make_shared. The shared owner is needed because
    // BotStartHandler calls shared_from_this.
    return std::shared_ptr<RemoteBotService>(new RemoteBotService(std::move(io), clock, std::move(options)));
}

RemoteBotService::RemoteBotService(boost::asio::any_io_executor io, ClockService& clock, Options options)
    : HttpServerBase(io, options.host, options.port), _io(io), _clockService(clock), _options(std::move(options))
{
    // An empty token counts as none, which switches the check off.
    if (_options.secureToken && _options.secureToken->empty())
        _options.secureToken.reset();
    // BotStartHandler compares whole strings, so both sides need the same form: "battle1" in the
    // list becomes "battle1:8052" and then matches a request for either spelling.
    for (auto& address : _options.acceptedServers)
        address = NormalizeAddress(address);
    if (!_options.botInfoUrl.empty()) {
        auto transport = std::make_shared<HttpClientServer>(
            _options.botInfoUrl, GameServerBuilder::CreateLogger("BotServer", _options.botInfoUrl));
        // The predicate accepts every error, so no kind of failure is excluded from the retries.
        _botSrv = GameServerBuilder(transport)
                      .ParseQelError()
                      .Retry([](const GameError&) { return true; }, 3, 1.0, 2.0, _options.retryDelay)
                      .Build();
    }
    AddHandler("GET", BOT_REQUEST_CMD, [this](const Request& request) { return BotStartHandler(request); });
    AddHandler("GET", BOT_LOCAL_TEST_CMD, [this](const Request& request) { return BotLocalTestHandler(request); });
    // Started last, when the members its loop uses are ready.
    _reaper = std::thread([this] { ReapLoop(); });
}

RemoteBotService::~RemoteBotService()
{
    // A std::thread destroyed while still joinable would terminate the process, so the reaper is
    // ended here even if nobody called StopBots.
    StopBots();
}

std::string RemoteBotService::Page(const std::string& heading, const std::string& body)
{
    return "<html>\r\n"
           "    <head>\r\n"
           "        <title>Remote Bot Service</title>\r\n"
           "    </head>\r\n"
           "    <body>\r\n"
           "        <h1>" +
           HtmlEscape(heading) +
           "</h1>\r\n"
           "        <pre>" +
           HtmlEscape(body) +
           "</pre> \r\n"
           "    </body>\r\n"
           "</html>";
}

std::string RemoteBotService::NormalizeAddress(const std::string& address)
{
    // Any colon counts as a port being present, so "host:" is returned unchanged.
    if (address.find(':') == std::string::npos)
        return address + ":8052";
    return address;
}

void RemoteBotService::CheckSecureToken(const Request& request) const
{
    if (!_options.secureToken)
        return;
    // The token must be given exactly once; a repeated parameter is refused even if one of its
    // values is right.
    const std::string* given = request.ParamCount("secure_token") == 1 ? request.Param("secure_token") : nullptr;
    // The constant time comparison keeps the response time from telling how much of a guess was
    // right.
    if (!given || !ConstantTimeEquals(*given, *_options.secureToken))
        throw std::runtime_error("Auth failed"); // answered 500 without a body
}

std::string RemoteBotService::BotStartHandler(const Request& request)
{
    // Checked before anything else, so a caller without the token learns nothing about parameters
    // or accepted servers.
    CheckSecureToken(request);
    const std::string* token = request.Param("token");
    const std::string* srv = request.Param("srv");
    const std::string* config = request.Param("config");
    if (!token || token->empty() || !srv || srv->empty())
        throw std::runtime_error("token and srv are required");
    const std::string address = NormalizeAddress(*srv);
    if (std::find(_options.acceptedServers.begin(), _options.acceptedServers.end(), address) ==
        _options.acceptedServers.end()) {
        Log::Warning("RemoteBotService: refused a bot for a battle server outside the accepted list: " + ForLog(address));
        throw std::runtime_error("battle server not accepted");
    }
    if (!_botSrv)
        throw std::runtime_error("no bot information address configured");

    // The page echoes the query, leaving out the secure token and hiding the values of names the
    // logger counts as secret.
    std::string body;
    for (const auto& [name, value] : request.query) {
        if (name == "secure_token")
            continue;
        if (!body.empty())
            body += "\n";
        body += name + "=" + (GameServerLogger::IsSecret(name) ? std::string("(hidden)") : value);
    }

    // The reply may come after the service is gone. A weak pointer lets it notice that instead of
    // keeping the service alive; the address and token are copied because the request does not
    // last that long.
    std::weak_ptr<RemoteBotService> weak = std::static_pointer_cast<RemoteBotService>(shared_from_this());
    const std::string matchToken = *token;
    Task<ServerResponse> call = RequestAs<ServerResponse>(_botSrv, "bots.init", {{"config", config ? *config : std::string()}});
    Spawn(SharedThreadPool().get_executor(), std::move(call),
          [weak, address, matchToken](std::exception_ptr failure, ServerResponse response) {
              auto self = weak.lock();
              if (!self)
                  return;
              if (failure) {
                  Log::Warning("RemoteBotService: bots.init failed, no bot started: " + ExceptionText(failure));
                  return;
              }
              // There is no request left to answer, so a bad deck or an empty bot id ends as a log
              // line.
              try {
                  std::shared_ptr<DeckCardList> deck(GameDataSerialization::CardDescriptionData::FromCardList(response.botCards));
                  self->StartInstance(response.botId, address, matchToken, std::move(deck));
              } catch (const std::exception& e) {
                  Log::Warning(std::string("RemoteBotService: bot not started: ") + e.what());
              }
          });
    // Sent before "bots.init" has answered, so this page does not mean that a bot has started.
    return Page("BotStartHandler", body);
}

std::string RemoteBotService::BotLocalTestHandler(const Request& request)
{
    CheckSecureToken(request);
    const std::string* given = request.Param("token");
    const std::string token = given && !given->empty() ? *given : std::string("1");
    // Runs within the request, so an exception here fails the request itself, unlike in
    // BotStartHandler.
    StartInstance("debug-enemy", _options.localBattleServer, token, FirstPlayableDeck());
    // The match token is a join credential and is not shown.
    return Page("Started local test battle", given && !given->empty() ? "token = (hidden)" : "token = 1");
}

void RemoteBotService::StartInstance(const std::string& myId, const std::string& srvAddr, const std::string& token,
                                     std::shared_ptr<DeckCardList> botDeck)
{
    if (myId.empty())
        throw std::runtime_error("the bot has no id");
    auto bot = std::make_unique<NetworkBot>(_clockService, _io, _options.pacing);
    {
        // Once StopBots has begun, a late reply starts nothing and returns without an error.
        std::lock_guard lock(_botsMutex);
        if (_stopping)
            return;
    }
    // The signature covers the match token and this bot's id, so the id given to Start must be the
    // same one.
    const std::string joinToken = _options.joinSecret ? JoinVerifier::Sign(*_options.joinSecret, token, myId) : token;
    bot->Start(myId, srvAddr, joinToken, std::move(botDeck));
    Log::Trace("RemoteBotService: bot " + myId + " joins a match at " + srvAddr);
    // Taken only after Start, so that connecting does not hold up BotCount or the reaper. The time
    // noted here begins the match window.
    std::lock_guard lock(_botsMutex);
    _bots.push_back(Entry{std::move(bot), myId, std::chrono::steady_clock::now()});
}

std::size_t RemoteBotService::BotCount() const
{
    std::lock_guard lock(_botsMutex);
    return _bots.size();
}

void RemoteBotService::ReapLoop()
{
    std::unique_lock lock(_botsMutex);
    while (!_stopping) {
        // Waiting releases the mutex. An early wake only means an early pass, and _stopping is
        // read again right after.
        _reapWake.wait_for(lock, REAP_PERIOD);
        if (_stopping)
            break;
        std::vector<Entry> ended;
        const auto now = std::chrono::steady_clock::now();
        for (auto it = _bots.begin(); it != _bots.end();) {
            // The window applies only until "matchready" arrives. With 60 s, a bot that heard
            // nothing is dropped on the first pass after that, about 0.2 s late at most unless a
            // pass runs long; a bot in a match may play for as long as it takes.
            const bool waited = !it->bot->MatchReadyReceived() && now - it->started > _options.matchWindow;
            const bool done = it->bot->Ended();
            if (waited)
                Log::Warning("RemoteBotService: bot " + it->id + " had no match within the match window and gives up");
            if (waited || done) {
                ended.push_back(std::move(*it));
                it = _bots.erase(it);
            } else {
                ++it;
            }
        }
        // Stop waits for deliveries in progress, so it runs without the mutex; otherwise BotCount
        // and new bots would wait too.
        lock.unlock();
        for (Entry& entry : ended) {
            entry.bot->Stop();
            if (entry.bot->Finished())
                Log::Trace("RemoteBotService: bot " + entry.id + " finished its match");
        }
        // Destroys the bots while the mutex is still free.
        ended.clear();
        lock.lock();
    }
}

void RemoteBotService::StopBots()
{
    std::vector<Entry> all;
    {
        // Setting the flag and taking the list under one lock means the reaper and this method
        // never both own a bot.
        std::lock_guard lock(_botsMutex);
        _stopping = true;
        all.swap(_bots);
    }
    _reapWake.notify_all();
    // A thread can't join itself. After the first call the thread is no longer joinable and the
    // list is empty, so calling again does no harm.
    if (_reaper.joinable() && _reaper.get_id() != std::this_thread::get_id())
        _reaper.join();
    for (Entry& entry : all)
        entry.bot->Stop();
}

} // namespace qel
