/*
 * Turns match starts and ends into named form reports and posts them to the backend without
 * blocking the match. A record is flattened into name and value pairs, entered in the shared
 * pending table, and sent by a task on the shared thread pool whose completion removes the entry.
 * The same table lets Drain wait for outstanding reports and log those that remain. Whoever
 * removes an entry, the completion or Drain, is the one that logs it, so a lost report is logged
 * once.
 */
#include "server/reports/ServerToServerLink.h"

#include "foundation/core/EnumNames.h"
#include "foundation/core/ExceptionText.h"
#include "foundation/core/GameException.h"
#include "foundation/core/Log.h"
#include "foundation/http/HttpTaskClient.h"
#include "net/backend/GameServerBuilder.h"
#include "net/backend/GameServerLogger.h"
#include "net/backend/HttpClientServer.h"
#include "rules/board/Board.h"

#include <boost/describe/members.hpp>
#include <boost/mp11/algorithm.hpp>

#include <algorithm>
#include <stdexcept>
#include <type_traits>

namespace qel {

namespace {

template <class V>
std::string FieldText(const V& value)
{
    // The branch must be chosen at compile time, because std::to_string has no overload for a
    // string and a plain if would not compile.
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
    // Reached only for a value outside the enumerators, which is then reported as Default.
    return "Default";
}

// Below the retry layer: a transfer that ran out of time is a failure like any other, so the
// report is tried again rather than lost with the first slow reply.
class TimeoutIsFailure final : public GameServerWrapper {
public:
    using GameServerWrapper::GameServerWrapper;
    Task<boost::json::object> Request(std::string commandName, GameServerArguments arguments) override
    {
        return Run(std::static_pointer_cast<TimeoutIsFailure>(shared_from_this()), std::move(commandName),
                   std::move(arguments));
    }

private:
    // Static, with self taken by value: the coroutine frame then owns a reference and keeps this
    // wrapper and its inner server alive while the request is suspended.
    static Task<boost::json::object> Run(std::shared_ptr<TimeoutIsFailure> self, std::string commandName,
                                         GameServerArguments arguments)
    {
        bool timedOut = false;
        std::string text;
        try {
            // Other exceptions pass through unchanged; only the HTTP timeout is translated. Its
            // text is copied because the caught exception may be gone once the handler is left.
            co_return co_await self->_inner->Request(std::move(commandName), std::move(arguments));
        } catch (const HttpTimeoutException& e) {
            timedOut = true;
            text = e.what();
        }
        if (timedOut)
            throw GameException("Timeout", std::make_exception_ptr(std::runtime_error(text)));
        co_return boost::json::object{};
    }
};

} // namespace

// The form keys are the C++ member names themselves, so renaming a public member of a record
// renames the field the backend receives. A member type needs to be a string or something
// std::to_string takes.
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

// The template body is visible only here, so each record type used with Fields needs its own
// instantiation line, or other translation units fail to link.
template GameServerArguments ServerToServerLink::Fields(const GameDataSerialization::SrvGameStartData&);
template GameServerArguments ServerToServerLink::Fields(const GameDataSerialization::SrvGameCompleteData&);
template GameServerArguments ServerToServerLink::Fields(const GameDataSerialization::SrvGameErrorCompleteData&);

ServerToServerLink::ServerToServerLink(std::optional<std::string> uri, std::optional<std::string> httpKey,
                                       GameServerWrapper::Retry::Delay retryDelay, long requestTimeoutSeconds)
{
    // An empty address counts as none. _srv then stays null, which PostRequest takes as the sign
    // to send nothing.
    if (!uri || uri->empty()) {
        Log::Trace("ServerToServerLink: no report address, match reports are not sent");
        return;
    }
    HttpClientServer::Settings settings;
    settings.method = "POST";
    settings.headers = {{"User-Agent", "VantorServer"}};
    settings.timeoutSeconds = requestTimeoutSeconds;
    // Connecting is part of the attempt, so its limit is never allowed to exceed the limit of the
    // whole request.
    settings.connectTimeoutSeconds = std::min(settings.connectTimeoutSeconds, requestTimeoutSeconds);
    auto logger = std::make_shared<DebugGameServerLogger>("MatchMakeServer", *uri + HttpClientServer::QuerySeparator(*uri));
    auto transport = std::make_shared<TimeoutIsFailure>(
        std::make_shared<HttpClientServer>(std::make_shared<HttpTaskClient>(), *uri, settings, logger));
    // The retry condition accepts every GameError, so an error answer is repeated just like a
    // timeout. A missing key is sent as an empty http_key.
    _srv = GameServerBuilder(transport)
               .ParseQelError()
               .Retry([](const GameError&) { return true; }, RETRY_COUNT, RETRY_DELAY_SECONDS, 1.0,
                      std::move(retryDelay))
               .AppendArgument("http_key", httpKey.value_or(""))
               .AppendRequestId("request_id")
               .Build();
}

ServerToServerLink::~ServerToServerLink() = default;

// A disconnection with winner "a" is a match.end; with an empty winner, or with an error record in
// place of a result, it is a match.fail. Surrender and Default are match.end whatever the record
// holds.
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
    // Fields would write a numeric reason as digits; here a surrender goes out as "Surrender". The
    // name comes from the argument, not from the record's own member. Error records keep their
    // fields as they are.
    if (std::holds_alternative<GameDataSerialization::SrvGameCompleteData>(data)) {
        // The reason travels as its name.
        for (auto& [name, value] : fields)
            if (name == "reason")
                value = ReasonName(reason);
    }
    PostRequest(ReportName(reason, data), std::move(fields));
}

int ServerToServerLink::InFlight() const
{
    std::lock_guard lock(_pending->mutex);
    return static_cast<int>(_pending->reports.size());
}

namespace {

std::string FatalLine(const std::string& commandName, const std::string& failure, const GameServerArguments& arguments)
{
    // Everything an operator needs to replay the report; the key is added by a layer of the
    // stack and so is not among these fields.
    return "Failed executing " + commandName + " on server: " + failure + ":\n" + GameServerLogger::ArgumentLines(arguments);
}

} // namespace

void ServerToServerLink::PostRequest(std::string commandName, GameServerArguments arguments)
{
    if (!_srv)
        return;
    std::uint64_t id = 0;
    {
        // The drained check and the insertion share one lock, so a report is either seen by Drain
        // or refused here and logged. It is entered before the request is spawned, since a fast
        // completion would otherwise find nothing to erase and leave the entry behind for good.
        std::lock_guard lock(_pending->mutex);
        if (_pending->drained) {
            Log::Fatal(FatalLine(commandName, "the server stopped before it was sent", arguments));
            return;
        }
        id = _pending->nextId++;
        _pending->reports.emplace(id, std::make_pair(commandName, arguments));
    }
    // The completion captures the table and not this, because it may run after the link is
    // destroyed. Name and arguments are copied into the request, as the completion still needs
    // them for the log line.
    auto pending = _pending;
    Task<boost::json::object> request = _srv->Request(commandName, arguments);
    Spawn(SharedThreadPool().get_executor(), std::move(request),
          [pending, id, commandName, arguments](std::exception_ptr failure, const boost::json::object&) {
              std::lock_guard lock(pending->mutex);
              // A report the drain has already logged is not logged twice.
              if (pending->reports.erase(id) == 0)
                  return;
              if (failure)
                  Log::Fatal(FatalLine(commandName, ExceptionText(failure), arguments));
              if (pending->reports.empty())
                  pending->idle.notify_all();
          });
}

int ServerToServerLink::Drain(std::chrono::milliseconds limit)
{
    // The wait releases the mutex, so completions can remove their entries, and reports posted
    // meanwhile are accepted and waited for too. Once it ends, setting drained, counting, logging
    // and clearing happen under one hold of the lock. Clearing makes a late completion's erase
    // return 0 and stay quiet. A second call finds the table empty and returns 0 at once.
    std::unique_lock lock(_pending->mutex);
    _pending->idle.wait_for(lock, limit, [&] { return _pending->reports.empty(); });
    _pending->drained = true;
    const int unsent = static_cast<int>(_pending->reports.size());
    for (const auto& [id, report] : _pending->reports)
        Log::Fatal(FatalLine(report.first, "the server stopped before it was sent", report.second));
    _pending->reports.clear();
    return unsent;
}

} // namespace qel
