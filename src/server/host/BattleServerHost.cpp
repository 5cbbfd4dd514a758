#include "server/host/BattleServerHost.h"

#include "foundation/core/ExceptionText.h"
#include "foundation/core/Log.h"
#include "foundation/time/ClockService.h"
#include "platform/FileBundleCache.h"
#include "server/admin/BattleHttpServer.h"
#include "server/host/LineLogSink.h"
#include "server/host/ProcessExit.h"
#include "server/host/ServerConfig.h"
#include "server/reports/ServerToServerLink.h"
#include "server/match/HeadlessGameData.h"
#include "server/registry/TcpGameServer.h"
#include "server/testhost/MatchPrinter.h"

#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/thread_pool.hpp>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <system_error>

namespace qel {

namespace {

// The statistics line now and then once a minute, on the pool.
void RunDiagTimer(const std::shared_ptr<boost::asio::steady_timer>& timer, const std::shared_ptr<TcpGameServer>& server)
{
    server->DebugPrintStats();
    timer->expires_after(std::chrono::seconds(60));
    timer->async_wait([timer, server](const boost::system::error_code& ec) {
        if (!ec)
            RunDiagTimer(timer, server);
    });
}

}  // namespace

int BattleServerHost::Main()
{
    static LineLogSink sink(STDOUT_FILENO);
    sink.WriteLine("Starting server behaviour");
    Log::SetLogMethod(sink.AsSink());
    InstallProcessExit(sink);

    auto loaded = ServerConfig::LoadFile(ServerConfig::FILE_NAME, ServerConfig::ProcessEnvironment());
    for (const auto& line : loaded.trace)
        Log::Trace(line);
    if (!loaded.config)
        ExitProcess("Server: bad configuration: " + loaded.error, 2);
    const ServerConfig config = std::move(*loaded.config);
    // The card names of printed matches; kept for the life of the process.
    static std::optional<MatchPrinter::TextTable> texts;

    {
        std::error_code ec;
        const auto cacheRoot =
            std::filesystem::temp_directory_path(ec) / ("qel-battle-server-bundles-" + std::to_string(::getpid()));
        std::string error;
        bool ok = false;
        {
            FileBundleCache cache(cacheRoot);
            ok = HeadlessGameData::Load(std::filesystem::absolute("./Bundles/", ec).string() + "/", cache, &error);
            if (ok && config.PrintMatches()) {
                texts = HeadlessGameData::LoadTextTable(cache, "en", &error);
                ok = texts.has_value();
            }
        }
        std::filesystem::remove_all(cacheRoot, ec);
        if (!ok)
            ExitProcess(error.empty() ? std::string("Server: game data failed to load") : error, 3);
    }

    boost::asio::thread_pool pool(static_cast<std::size_t>(config.Threads()));
    static ClockService clock;

    TcpGameServer::Options options;
    options.network.Address = config.ListenAddress();
    options.network.Port = config.Port();
    options.joinSecret = config.JoinSecret();
    if (config.MonitoringHost())
        options.monitoring = boost::asio::ip::udp::endpoint(boost::asio::ip::make_address_v4(*config.MonitoringHost()),
                                                            static_cast<unsigned short>(config.MonitoringPort()));
    options.logLevel = config.LogLevel();
    if (texts) {
        // "#<match number> <line>": the lines of matches played at once stay apart.
        options.matchObserver = [](std::int64_t matchIndex) -> std::unique_ptr<IMatchObserver> {
            const std::string prefix = "#" + std::to_string(matchIndex) + " ";
            return std::make_unique<MatchPrinter>(*texts, [prefix](const std::string& line) { sink.WriteLine(prefix + line); });
        };
    }
    auto server = TcpGameServer::Create(pool.get_executor(), clock, options);
    server->WriteLine = [](const std::string& line) { sink.WriteLine(line); };
    server->OnFailedListenToSocket = [](const std::string& message) {
        ExitProcess("ServerBehaviour: failed listen to socket: " + message + "\nExiting...", 4);
    };
    if (!config.JoinSecret())
        Log::Warning("Server: no joinSecret is set; every join is confirmed (development only)");
    if (!server->StartServer())
        ExitProcess("ServerBehaviour: failed listen to socket\nExiting...", 4);
    Log::Trace("Server is listening on " + config.ListenAddress() + ":" + std::to_string(server->LocalPort()));

    server->RegisterListener(std::make_shared<ServerToServerLink>(config.CallbackUrl(), config.CallbackSecret()));

    std::optional<std::string> secureToken;
    if (const char* token = std::getenv(BattleHttpServer::SECURE_WEB_TOKEN_ENV_FIELD); token && *token)
        secureToken = token;
    else
        Log::Warning("Server: SECURE_WEB_TOKEN is not set; the admin pages refuse every request");
    auto http = BattleHttpServer::Create(pool.get_executor(), config.ListenAddress(), config.AdminPort(), *server,
                                         std::move(secureToken));
    std::string httpError;
    if (!http->Start(&httpError))
        ExitProcess("ServerBehaviour: failed listen to admin port: " + httpError + "\nExiting...", 4);

    auto diag = std::make_shared<boost::asio::steady_timer>(pool.get_executor());
    RunDiagTimer(diag, server);

    boost::asio::signal_set signals(pool.get_executor(), SIGINT, SIGTERM);
    signals.async_wait([](const boost::system::error_code& ec, int signal) {
        if (!ec)
            ExitProcess("Server: ending on signal " + std::to_string(signal), 0);
    });

    pool.join();  // never returns while the ports are open
    return 0;
}

}  // namespace qel
