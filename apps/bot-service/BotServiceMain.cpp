// bot-service: the remote bot service. Run it in a folder holding "./Bundles/" (the packed game
// data) and, optionally, "config.json"; the settings are listed by --help (BotServiceConfig).

#include "foundation/core/CommandLine.h"
#include "foundation/core/ExceptionText.h"
#include "foundation/core/Log.h"
#include "foundation/time/ClockService.h"
#include "platform/FileBundleCache.h"
#include "server/botservice/BotServiceConfig.h"
#include "server/botservice/RemoteBotService.h"
#include "server/host/LineLogSink.h"
#include "server/host/ProcessExit.h"
#include "server/match/HeadlessGameData.h"

#include <boost/asio/signal_set.hpp>

#include <future>
#include <boost/asio/thread_pool.hpp>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <thread>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Starts the bot service and keeps it alive until a stop signal. Arguments are parsed first, then
// the log and exit handling go in, so that later failures can be logged and end with their own
// exit code. Settings and game data are loaded before the service opens its port. The service then
// runs on a four-thread pool while the main thread sleeps on a future, which the signal handler
// fills. That wakes the main thread to stop the service, end the bots and leave through
// ExitProcess.
constexpr const char* HELP_DESCRIPTION =
    "The remote bot service: sends bots into matches on the battle servers it trusts. Run it in a\n"
    "folder holding ./Bundles/ (the packed game data) and, optionally, config.json. Each setting is\n"
    "a key of config.json or, winning over the file, an environment variable:\n"
    "  key                    variable                  default\n"
    "  botInfoUrl             QEL_BOT_INFO_URL          none: /botStart is refused\n"
    "  botPort                QEL_BOT_PORT              8057 (0: any free port)\n"
    "  listenAddress          QEL_LISTEN_ADDRESS        0.0.0.0 (every IPv4 interface)\n"
    "  acceptedBattleServers  QEL_BOT_ACCEPTED_SERVERS  none (a list; the variable: a,b,c)\n"
    "  localBattleServer      QEL_BOT_LOCAL_SERVER      127.0.0.1:8052\n"
    "  botPacing              QEL_BOT_PACING            1 (0: the bots never wait)\n"
    "  matchWindowSeconds     QEL_BOT_MATCH_WINDOW      60\n"
    "  joinSecret             QEL_JOIN_SECRET           none: the bots' joins are not signed\n"
    "SECURE_WEB_TOKEN: the token every request must carry as secure_token.\n"
    "The log goes to standard output. SIGTERM or SIGINT ends every bot and exits 0.\n"
    "Exit codes: 0 stopped, 2 bad setting or argument, 3 game data, 4 the port cannot be opened.";

// Reads one environment variable. A variable set to the empty string counts as not set, so callers
// test only for nullopt. The value is copied, because getenv's pointer belongs to the environment.
std::optional<std::string> Env(const char* name)
{
    const char* value = std::getenv(name);
    if (!value || !*value)
        return std::nullopt;
    return std::string(value);
}

} // namespace

int main(int argc, char** argv)
{
    {
        qel::CommandLine line("bot-service", "", HELP_DESCRIPTION);
        std::string message;
        switch (line.Parse(argc, argv, message)) {
        case qel::CommandLine::Outcome::Help:
            std::fputs(message.c_str(), stdout);
            return 0;
        case qel::CommandLine::Outcome::Error:
            std::fprintf(stderr, "bot-service: %s (bot-service --help lists the settings)\n", message.c_str());
            return 2;
        case qel::CommandLine::Outcome::Run:
            break;
        }
    }
    // Static, because the log method installed below keeps using the sink for as long as the
    // process lives, beyond main's own locals.
    static qel::LineLogSink sink(STDOUT_FILENO);
    sink.WriteLine("Starting remote bot service");
    qel::Log::SetLogMethod(sink.AsSink());
    qel::InstallProcessExit(sink);

    auto loaded = qel::BotServiceConfig::LoadFile("config.json", [](const char* name) { return Env(name); });
    // Warnings are written before the error check, so they reach the log even when the
    // configuration is then refused.
    for (const auto& line : loaded.warnings)
        qel::Log::Warning("Bot service: " + line);
    if (!loaded.options)
        qel::ExitProcess("Bot service: bad configuration: " + loaded.error, 2);
    // Dereferencing the options relies on ExitProcess not returning in the branch above.
    qel::RemoteBotService::Options options = std::move(*loaded.options);
    options.secureToken = Env("SECURE_WEB_TOKEN");
    {
        std::error_code ec;
        // The process id in the folder name keeps two services on one machine from sharing, and
        // deleting, each other's unpacked bundles.
        const auto cacheRoot =
            std::filesystem::temp_directory_path(ec) / ("qel-bot-service-bundles-" + std::to_string(::getpid()));
        std::string error;
        bool ok = false;
        {
            qel::FileBundleCache cache(cacheRoot);
            ok = qel::HeadlessGameData::Load(std::filesystem::absolute("./Bundles/", ec).string() + "/", cache, &error);
        }
        // The folder is removed before the result is looked at, because the failure branch ends
        // the process and would leave it behind.
        std::filesystem::remove_all(cacheRoot, ec);
        if (!ok)
            qel::ExitProcess(error.empty() ? std::string("Bot service: game data failed to load") : error, 3);
    }
    if (options.botInfoUrl.empty())
        qel::Log::Warning("Bot service: no bot information address; /botStart is refused");
    if (!options.secureToken)
        qel::Log::Warning("Bot service: SECURE_WEB_TOKEN is not set; requests need no token");
    if (!options.joinSecret)
        qel::Log::Warning("Bot service: no joinSecret is set; the bots cannot join a battle server that has one");

    boost::asio::thread_pool pool(4);
    // Static like the sink: the pool's threads are never joined, so the clock must not go away
    // with main's locals.
    static qel::ClockService clock;
    auto service = qel::RemoteBotService::Create(pool.get_executor(), clock, options);
    std::string error;
    if (!service->Start(&error))
        qel::ExitProcess("Bot service: failed to listen: " + error, 4);
    qel::Log::Trace("Bot service: listening on " + service->BaseUrl());

    boost::asio::signal_set signals(pool.get_executor(), SIGINT, SIGTERM);
    std::promise<int> stopSignal;
    // One async_wait delivers at most one signal, so the promise is set once; a second set_value
    // would throw. A cancelled wait arrives with an error code and leaves the promise alone.
    signals.async_wait([&stopSignal](const boost::system::error_code& ec, int signal) {
        if (!ec)
            stopSignal.set_value(signal);
    });
    // Ending the bots waits for their loops, so it runs here, off the pool their connections use.
    // The pool is never joined: with the port closed it may run out of work, and a main that
    // returned then would end the process before the bots were ended and the stop was written.
    const int signal = stopSignal.get_future().get();
    qel::Log::Trace("Bot service: stopping on signal " + std::to_string(signal));
    // Both calls run on the main thread, which leaves the pool's four threads free to finish the
    // connection work that the bots' loops may still need.
    service->Stop();
    service->StopBots();
    qel::ExitProcess("Bot service: stopped on signal " + std::to_string(signal), 0);
}
