// bot-service: the remote bot service. Run it in a folder holding "./Bundles/" (the packed game
// data) and, optionally, "config.json":
//
// | key                   | variable                 | default                          |
// |-----------------------|--------------------------|----------------------------------|
// | botInfoUrl            | QEL_BOT_INFO_URL         | none: "/botStart" is refused     |
// | botPort               | QEL_BOT_PORT             | 8057 (0: any free port)          |
// | listenAddress         | QEL_LISTEN_ADDRESS       | 0.0.0.0 (every IPv4 interface)   |
// | acceptedBattleServers | QEL_BOT_ACCEPTED_SERVERS | none (list; the variable: a,b,c) |
// | localBattleServer     | QEL_BOT_LOCAL_SERVER     | 127.0.0.1:8052                   |
// | botPacing             | QEL_BOT_PACING           | 1 (0: the bots never wait)       |
// | matchWindowSeconds    | QEL_BOT_MATCH_WINDOW     | 60                               |
//
// SECURE_WEB_TOKEN, when set, must be given as "secure_token" with every request.

#include "foundation/core/ExceptionText.h"
#include "foundation/core/Log.h"
#include "foundation/time/ClockService.h"
#include "platform/FileBundleCache.h"
#include "server/botservice/RemoteBotService.h"
#include "server/host/LineLogSink.h"
#include "server/host/ProcessExit.h"
#include "server/match/HeadlessGameData.h"

#include <boost/asio/signal_set.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::optional<std::string> Env(const char* name)
{
    const char* value = std::getenv(name);
    if (!value || !*value)
        return std::nullopt;
    return std::string(value);
}

std::vector<std::string> SplitList(const std::string& text)
{
    std::vector<std::string> out;
    std::stringstream in(text);
    for (std::string item; std::getline(in, item, ',');)
        if (!item.empty())
            out.push_back(item);
    return out;
}

int ParsePort(const std::string& text, const char* what)
{
    try {
        std::size_t used = 0;
        const int port = std::stoi(text, &used);
        if (used == text.size() && port >= 0 && port <= 65535)
            return port;
    } catch (const std::exception&) {
    }
    qel::ExitProcess(std::string("Bot service: bad ") + what + ": " + text, 2);
}

double ParseNumber(const std::string& text, const char* what, double min, double max)
{
    try {
        std::size_t used = 0;
        const double value = std::stod(text, &used);
        if (used == text.size() && value >= min && value <= max)
            return value;
    } catch (const std::exception&) {
    }
    qel::ExitProcess(std::string("Bot service: bad ") + what + ": " + text, 2);
}

// One setting of the service: its key in config.json, its environment variable (which wins over
// the file) and how its text is applied; `name` is the key or the variable, for error messages.
using Options = qel::RemoteBotService::Options;

struct Setting {
    const char* key;
    const char* variable;
    void (*apply)(Options& options, const std::string& value, const char* name);
};

constexpr Setting kSettings[] = {
    {"botInfoUrl", "QEL_BOT_INFO_URL",
     [](Options& options, const std::string& value, const char*) { options.botInfoUrl = value; }},
    {"botPort", "QEL_BOT_PORT",
     [](Options& options, const std::string& value, const char* name) { options.port = ParsePort(value, name); }},
    {"listenAddress", "QEL_LISTEN_ADDRESS",
     [](Options& options, const std::string& value, const char*) { options.host = value; }},
    {"localBattleServer", "QEL_BOT_LOCAL_SERVER",
     [](Options& options, const std::string& value, const char*) { options.localBattleServer = value; }},
    {"botPacing", "QEL_BOT_PACING",
     [](Options& options, const std::string& value, const char* name) { options.pacing = ParseNumber(value, name, 0, 100); }},
    {"matchWindowSeconds", "QEL_BOT_MATCH_WINDOW",
     [](Options& options, const std::string& value, const char* name) {
         options.matchWindow = std::chrono::milliseconds(static_cast<long long>(ParseNumber(value, name, 1, 86400) * 1000));
     }},
};

qel::RemoteBotService::Options LoadOptions()
{
    qel::RemoteBotService::Options options;
    options.host = "0.0.0.0";
    if (std::ifstream file("config.json"); file) {
        std::stringstream text;
        text << file.rdbuf();
        boost::system::error_code error;
        const boost::json::value config = boost::json::parse(text.str(), error);
        if (error || !config.is_object())
            qel::ExitProcess("Bot service: config.json is not a JSON object", 2);
        const auto& object = config.as_object();
        for (const Setting& setting : kSettings) {
            const auto* value = object.if_contains(setting.key);
            if (!value)
                continue;
            if (value->is_string())
                setting.apply(options, std::string(value->as_string()), setting.key);
            else if (value->is_number())
                setting.apply(options, boost::json::serialize(*value), setting.key);
            else
                qel::ExitProcess(std::string("Bot service: config.json: ") + setting.key + " must be a text or a number", 2);
        }
        // The accepted servers are a list in the file and a comma-separated text in the environment.
        if (const auto* list = object.if_contains("acceptedBattleServers")) {
            if (!list->is_array())
                qel::ExitProcess("Bot service: config.json: acceptedBattleServers must be a list of texts", 2);
            for (const auto& item : list->as_array()) {
                if (!item.is_string())
                    qel::ExitProcess("Bot service: config.json: acceptedBattleServers must be a list of texts", 2);
                options.acceptedServers.emplace_back(item.as_string());
            }
        }
    }
    for (const Setting& setting : kSettings)
        if (auto value = Env(setting.variable))
            setting.apply(options, *value, setting.variable);
    if (auto value = Env("QEL_BOT_ACCEPTED_SERVERS"))
        options.acceptedServers = SplitList(*value);
    options.secureToken = Env("SECURE_WEB_TOKEN");
    return options;
}

} // namespace

int main()
{
    static qel::LineLogSink sink(STDOUT_FILENO);
    sink.WriteLine("Starting remote bot service");
    qel::Log::SetLogMethod(sink.AsSink());
    qel::InstallProcessExit(sink);

    qel::RemoteBotService::Options options = LoadOptions();
    {
        std::error_code ec;
        const auto cacheRoot =
            std::filesystem::temp_directory_path(ec) / ("qel-bot-service-bundles-" + std::to_string(::getpid()));
        std::string error;
        bool ok = false;
        {
            qel::FileBundleCache cache(cacheRoot);
            ok = qel::HeadlessGameData::Load(std::filesystem::absolute("./Bundles/", ec).string() + "/", cache, &error);
        }
        std::filesystem::remove_all(cacheRoot, ec);
        if (!ok)
            qel::ExitProcess(error.empty() ? std::string("Bot service: game data failed to load") : error, 3);
    }
    if (options.botInfoUrl.empty())
        qel::Log::Warning("Bot service: no bot information address; /botStart is refused");
    if (!options.secureToken)
        qel::Log::Warning("Bot service: SECURE_WEB_TOKEN is not set; requests need no token");

    boost::asio::thread_pool pool(4);
    static qel::ClockService clock;
    auto service = qel::RemoteBotService::Create(pool.get_executor(), clock, options);
    std::string error;
    if (!service->Start(&error))
        qel::ExitProcess("Bot service: failed to listen: " + error, 4);
    qel::Log::Trace("Bot service: listening on " + service->BaseUrl());

    boost::asio::signal_set signals(pool.get_executor(), SIGINT, SIGTERM);
    signals.async_wait([](const boost::system::error_code& ec, int signal) {
        if (!ec)
            qel::ExitProcess("Bot service: ending on signal " + std::to_string(signal), 0);
    });
    pool.join();
    return 0;
}
