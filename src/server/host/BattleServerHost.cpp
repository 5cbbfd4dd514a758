/*
 * Runs the battle server process from its command line to its exit code. Startup goes in a fixed
 * order: log, settings, game data, match journal, game port, recovery of unfinished matches, admin
 * port; a step that fails ends the process with its own code. The main thread then only waits for
 * a signal while a thread pool serves the matches. On the signal it closes things in the reverse
 * spirit: admin requests first, then matches, connections and finally the reports. After the
 * arguments are accepted, the way out is ExitProcess and not a return.
 */
#include "server/host/BattleServerHost.h"

#include "foundation/core/CommandLine.h"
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
#include "server/registry/MatchJournal.h"
#include "server/registry/TcpGameServer.h"
#include "server/testhost/MatchPrinter.h"

#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/thread_pool.hpp>

#include <future>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>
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
    // Each run arms the timer again from its handler, so the calls do not nest. The handler holds
    // the timer and the server alive; a cancelled wait ends the chain.
    server->DebugPrintStats();
    timer->expires_after(std::chrono::seconds(60));
    timer->async_wait([timer, server](const boost::system::error_code& ec) {
        if (!ec)
            RunDiagTimer(timer, server);
    });
}

}  // namespace

// Printed by --help. The exit codes 2 to 5 listed here are the numbers passed or returned in Main,
// so both have to change together.
const char* BattleServerHost::HELP_DESCRIPTION =
    "The headless battle server. Run it in a folder holding ./Bundles/ (the packed game data) and,\n"
    "optionally, config.json. Each setting is a key of config.json or, winning over the file, an\n"
    "environment variable:\n"
    "  key                 variable                  default\n"
    "  port                QEL_BATTLE_PORT           8052 (0: any free port)\n"
    "  adminPort           QEL_ADMIN_PORT            8056 (0: any free port)\n"
    "  listenAddress       QEL_LISTEN_ADDRESS        0.0.0.0 (every IPv4 interface)\n"
    "  joinSecret          QEL_JOIN_SECRET           none: every join is confirmed (at least 16 bytes)\n"
    "  callbackUrl         QEL_CALLBACK_URL          none: no match reports\n"
    "  callbackSecret      QEL_CALLBACK_SECRET       none (read together with QEL_CALLBACK_URL)\n"
    "  botInfoUrl          QEL_BOT_INFO_URL          none\n"
    "  monitoringHost      QEL_MONITORING_HOST       none: no monitoring datagrams\n"
    "  monitoringPort      QEL_MONITORING_PORT       10129\n"
    "  threads             QEL_THREADS               0: one per core\n"
    "  logLevel            QEL_LOG_LEVEL             0: every line (1 trace and up, 2 warnings only)\n"
    "  printMatches        QEL_PRINT_MATCHES         0 (1: every match printed move by move)\n"
    "  journalFile         QEL_MATCH_JOURNAL         match-journal.log\n"
    "  reportDrainSeconds  QEL_REPORT_DRAIN_SECONDS  10\n"
    "SECURE_WEB_TOKEN: the token every admin request must carry (unset: the admin pages refuse all).\n"
    "The log goes to standard output. SIGTERM or SIGINT stops the server: live matches end with an\n"
    "error and are reported failed, unsent reports get reportDrainSeconds, then it exits 0.\n"
    "Exit codes: 0 stopped, 2 bad setting or argument, 3 game data, 4 a port cannot be opened,\n"
    "5 the match journal cannot be written, 70 an unhandled failure.";

int BattleServerHost::Main(int argc, const char* const* argv)
{
    {
        // Handled before the log exists, so help and argument errors go straight to the standard
        // streams and nothing has to be undone on return.
        CommandLine line("battle-server", "", HELP_DESCRIPTION);
        std::string message;
        switch (line.Parse(argc, argv, message)) {
        case CommandLine::Outcome::Help:
            std::fputs(message.c_str(), stdout);
            return 0;
        case CommandLine::Outcome::Error:
            std::fprintf(stderr, "battle-server: %s (battle-server --help lists the settings)\n", message.c_str());
            return 2;
        case CommandLine::Outcome::Run:
            break;
        }
    }
    // Static because the log and lambdas without captures use it from pool threads until the
    // process ends.
    static LineLogSink sink(STDOUT_FILENO);
    sink.WriteLine("Starting server behaviour");
    Log::SetLogMethod(sink.AsSink());
    InstallProcessExit(sink);

    auto loaded = ServerConfig::LoadFile(ServerConfig::FILE_NAME, ServerConfig::ProcessEnvironment());
    // The loader returns its lines instead of logging them. They are written before the error
    // test, so a refused configuration still shows what led up to it.
    for (const auto& line : loaded.trace)
        Log::Trace(line);
    for (const auto& line : loaded.warnings)
        Log::Warning("Server: " + line);
    if (!loaded.config)
        ExitProcess("Server: bad configuration: " + loaded.error, 2);
    const ServerConfig config = std::move(*loaded.config);
    // The boards and abilities log through the level-filtered path; their lines obey logLevel
    // like the server's own (0 debug, 1 trace, 2 warnings only).
    Log::SetLogLevel(config.LogLevel());
    // The card names of printed matches; kept for the life of the process.
    static std::optional<MatchPrinter::TextTable> texts;

    {
        std::error_code ec;
        // The process id keeps servers on one machine apart: process 4711 unpacks into
        // "qel-battle-server-bundles-4711". If no temporary directory is found the path is
        // relative, and the folder lands in the working directory.
        const auto cacheRoot =
            std::filesystem::temp_directory_path(ec) / ("qel-battle-server-bundles-" + std::to_string(::getpid()));
        std::string error;
        bool ok = false;
        {
            // The inner block closes the cache before its folder is deleted below.
            FileBundleCache cache(cacheRoot);
            ok = HeadlessGameData::Load(std::filesystem::absolute("./Bundles/", ec).string() + "/", cache, &error);
            // The text table is read only when matches are printed, and then a missing table
            // counts as failed game data.
            if (ok && config.PrintMatches()) {
                texts = HeadlessGameData::LoadTextTable(cache, "en", &error);
                ok = texts.has_value();
            }
        }
        // Deleted before the exit below, so a failed load leaves no folder behind either. An error
        // while deleting is ignored.
        std::filesystem::remove_all(cacheRoot, ec);
        if (!ok)
            ExitProcess(error.empty() ? std::string("Server: game data failed to load") : error, 3);
    }

    // Opened before any port: a server that cannot keep its journal does not serve.
    MatchJournal::Recovery recovery;
    std::string journalError;
    // The server gets a bare pointer to the journal, so the journal must last as long as the
    // process. Open also fills `recovery` with the matches an earlier run left unfinished, which
    // are used once the server is up.
    static std::unique_ptr<MatchJournal> journal = MatchJournal::Open(config.JournalFile(), recovery, &journalError);
    if (!journal)
        ExitProcess("Server: " + journalError, 5);

    boost::asio::thread_pool pool(static_cast<std::size_t>(config.Threads()));
    static ClockService clock;

    TcpGameServer::Options options;
    options.network.Address = config.ListenAddress();
    options.network.Port = config.Port();
    options.joinSecret = config.JoinSecret();
    // This form of make_address_v4 throws on bad text, so the monitoring host has to be an IPv4
    // address by now.
    if (config.MonitoringHost())
        options.monitoring = boost::asio::ip::udp::endpoint(boost::asio::ip::make_address_v4(*config.MonitoringHost()),
                                                            static_cast<unsigned short>(config.MonitoringPort()));
    options.logLevel = config.LogLevel();
    options.journal = journal.get();
    if (texts) {
        // "#<match number> <line>": the lines of matches played at once stay apart.
        options.matchObserver = [](std::int64_t matchIndex) -> std::unique_ptr<IMatchObserver> {
            // Copied into the printer's callback: match 7 writes lines that begin with "#7 ".
            // `texts` and `sink` need no capture because they are static.
            const std::string prefix = "#" + std::to_string(matchIndex) + " ";
            return std::make_unique<MatchPrinter>(*texts, [prefix](const std::string& line) { sink.WriteLine(prefix + line); });
        };
    }
    auto server = TcpGameServer::Create(pool.get_executor(), clock, options);
    // Both callbacks are set before StartServer, which may already need them.
    server->WriteLine = [](const std::string& line) { sink.WriteLine(line); };
    server->OnFailedListenToSocket = [](const std::string& message) {
        ExitProcess("ServerBehaviour: failed listen to socket: " + message + "\nExiting...", 4);
    };
    if (!config.JoinSecret())
        Log::Warning("Server: no joinSecret is set; every join is confirmed (development only)");
    // Catches a failed start that did not go through the callback above; the exit code is the
    // same.
    if (!server->StartServer())
        ExitProcess("ServerBehaviour: failed listen to socket\nExiting...", 4);
    // Logs the port really opened, which differs from the setting when that is 0.
    Log::Trace("Server is listening on " + config.ListenAddress() + ":" + std::to_string(server->LocalPort()));

    // Registered before the recovery below, so whatever that tells the listeners reaches the link
    // too.
    auto link = std::make_shared<ServerToServerLink>(config.CallbackUrl(), config.CallbackSecret());
    server->RegisterListener(link);
    {
        // The two lists run in parallel: players[i] belongs to tokens[i].
        std::vector<std::string> tokens;
        std::vector<std::pair<std::string, std::string>> players;
        for (const auto& match : recovery.unfinished) {
            tokens.push_back(match.token);
            players.emplace_back(match.p1, match.p2);
        }
        server->RecoverUnfinished(recovery.failed, tokens, players);
    }

    std::optional<std::string> secureToken;
    // An empty variable counts as unset.
    if (const char* token = std::getenv(BattleHttpServer::SECURE_WEB_TOKEN_ENV_FIELD); token && *token)
        secureToken = token;
    else
        Log::Warning("Server: SECURE_WEB_TOKEN is not set; the admin pages refuse every request");
    auto http = BattleHttpServer::Create(pool.get_executor(), config.ListenAddress(), config.AdminPort(), *server,
                                         std::move(secureToken));
    std::string httpError;
    // Shares exit code 4 with the game port; the message tells them apart.
    if (!http->Start(&httpError))
        ExitProcess("ServerBehaviour: failed listen to admin port: " + httpError + "\nExiting...", 4);

    auto diag = std::make_shared<boost::asio::steady_timer>(pool.get_executor());
    RunDiagTimer(diag, server);

    boost::asio::signal_set signals(pool.get_executor(), SIGINT, SIGTERM);
    std::promise<int> stopSignal;
    // Waits for one signal only, and a promise can be set just once. Later signals stay queued in
    // the set, so a second SIGTERM does not cut the shutdown short.
    signals.async_wait([&stopSignal](const boost::system::error_code& ec, int signal) {
        if (!ec)
            stopSignal.set_value(signal);
    });
    // The stop waits for matches and reports, so it runs here, off the pool that serves them. The
    // pool is never joined: once the ports and connections are closed it may have nothing left to
    // do, and a main that returned then would end the process before the reports were drained.
    const int signal = stopSignal.get_future().get();
    Log::Trace("Server: stopping on signal " + std::to_string(signal));
    // The admin server works on `server` by reference, so it stops taking requests before the
    // matches are ended.
    http->Stop();
    server->BeginShutdown("the battle server is stopping");
    // The matches end on their strands at once; a match stuck in a long pass gets a bound.
    const auto matchesDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (server->MatchesStillEnding() > 0 && std::chrono::steady_clock::now() < matchesDeadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Their last frames are flushed by the closes; then what is left is closed.
    const auto flushDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (server->ConnectedCount() > 0 && std::chrono::steady_clock::now() < flushDeadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    server->Stop();
    // Drained last, because matches ended by the shutdown still add their own reports.
    const int unsent = link->Drain(std::chrono::seconds(config.ReportDrainSeconds()));
    // Unsent reports are named in the message, but the exit code stays 0.
    ExitProcess("Server: stopped on signal " + std::to_string(signal) +
                    (unsent > 0 ? "; " + std::to_string(unsent) + " reports were not sent" : ""),
                0);
}

}  // namespace qel
