#include "server/reports/ServerToServerLink.h"

#include "foundation/core/EnumNames.h"
#include "foundation/core/ExceptionText.h"
#include "foundation/core/Log.h"
#include "foundation/http/HttpTaskClient.h"
#include "net/backend/GameServerBuilder.h"
#include "net/backend/GameServerLogger.h"
#include "net/backend/HttpClientServer.h"
#include "rules/board/Board.h"

#include <boost/describe/members.hpp>
#include <boost/mp11/algorithm.hpp>

#include <type_traits>

namespace qel {

namespace {

template <class V>
std::string FieldText(const V& value)
{
    if constexpr (std::is_same_v<V, std::string>)
        return value;
    else
        return std::to_string(value);
}

const char* ReasonName(GameCompleteReason reason)
{
    switch (reason) {
    case GameCompleteReason::Default: return "Default";
    case GameCompleteReason::Surrender: return "Surrender";
    case GameCompleteReason::Disconnect: return "Disconnect";
    case GameCompleteReason::Error: return "Error";
    }
    return "Default";
}

} // namespace

template <class T>
GameServerArguments ServerToServerLink::Fields(const T& record)
{
    GameServerArguments out;
    using Members = boost::describe::describe_members<T, boost::describe::mod_public>;
    boost::mp11::mp_for_each<Members>([&](auto member) {
        out.emplace_back(member.name, FieldText(record.*member.pointer));
    });
    return out;
}

template GameServerArguments ServerToServerLink::Fields(const GameDataSerialization::SrvGameStartData&);
template GameServerArguments ServerToServerLink::Fields(const GameDataSerialization::SrvGameCompleteData&);
template GameServerArguments ServerToServerLink::Fields(const GameDataSerialization::SrvGameErrorCompleteData&);

ServerToServerLink::ServerToServerLink(std::optional<std::string> uri, std::optional<std::string> httpKey,
                                       GameServerWrapper::Retry::Delay retryDelay)
{
    if (!uri || uri->empty()) {
        Log::Trace("ServerToServerLink: no report address, match reports are not sent");
        return;
    }
    HttpClientServer::Settings settings;
    settings.method = "POST";
    settings.headers = {{"User-Agent", "VantorServer"}};
    auto logger = std::make_shared<DebugGameServerLogger>("MatchMakeServer", *uri + HttpClientServer::QuerySeparator(*uri));
    auto transport = std::make_shared<HttpClientServer>(std::make_shared<HttpTaskClient>(), *uri, settings, logger);
    _srv = GameServerBuilder(transport)
               .ParseQelError()
               .Retry([](const GameError&) { return true; }, RETRY_COUNT, RETRY_DELAY_SECONDS, 1.0,
                      std::move(retryDelay))
               .AppendArgument("http_key", httpKey.value_or(""))
               .AppendRequestId("request_id")
               .Build();
}

ServerToServerLink::~ServerToServerLink() = default;

std::string ServerToServerLink::ReportName(GameCompleteReason reason, const EndRecord& data)
{
    if (reason == GameCompleteReason::Error)
        return "match.fail";
    if (reason == GameCompleteReason::Disconnect) {
        const auto* complete = std::get_if<GameDataSerialization::SrvGameCompleteData>(&data);
        if (!complete || complete->winner.empty())
            return "match.fail";
    }
    return "match.end";
}

void ServerToServerLink::MatchStart(const GameDataSerialization::SrvGameStartData& data)
{
    PostRequest("match.start", Fields(data));
}

void ServerToServerLink::MatchEnd(GameCompleteReason reason, const EndRecord& data)
{
    GameServerArguments fields = std::visit([](const auto& record) { return Fields(record); }, data);
    if (std::holds_alternative<GameDataSerialization::SrvGameCompleteData>(data)) {
        // The reason travels as its name.
        for (auto& [name, value] : fields)
            if (name == "reason")
                value = ReasonName(reason);
    }
    PostRequest(ReportName(reason, data), std::move(fields));
}

void ServerToServerLink::PostRequest(std::string commandName, GameServerArguments arguments)
{
    if (!_srv)
        return;
    _inFlight->fetch_add(1);
    auto inFlight = _inFlight;
    Task<boost::json::object> request = _srv->Request(commandName, arguments);
    Spawn(SharedThreadPool().get_executor(), std::move(request),
          [inFlight, commandName, arguments](std::exception_ptr failure, const boost::json::object&) {
              if (failure) {
                  // Everything an operator needs to replay the report; the key is added by a
                  // layer of the stack and so is not among these fields.
                  std::string message = "Failed executing " + commandName + " on server: " + ExceptionText(failure) + ":\n";
                  message += GameServerLogger::ArgumentLines(arguments);
                  Log::Fatal(message);
              }
              inFlight->fetch_sub(1);
          });
}

} // namespace qel
