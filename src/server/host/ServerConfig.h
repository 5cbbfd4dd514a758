#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qel {

// The battle server's settings: the file "config.json" of the working directory, then the
// environment. Loaded once during start-up, before any port is opened; a value that cannot serve
// (a port out of range, an address that is not one, a key of the wrong type) fails the load with
// a message naming the key or variable. Secrets (the report key, the join secret) are kept here
// and never written to a log.
//
// | key              | variable              | default                          |
// |------------------|-----------------------|----------------------------------|
// | callbackUrl      | QEL_CALLBACK_URL      | none                             |
// | callbackSecret   | QEL_CALLBACK_SECRET   | none (read with QEL_CALLBACK_URL)|
// | botInfoUrl       | QEL_BOT_INFO_URL      | none                             |
// | port             | QEL_BATTLE_PORT       | 8052 (0: any free port)          |
// | adminPort        | QEL_ADMIN_PORT        | 8056 (0: any free port)          |
// | listenAddress    | QEL_LISTEN_ADDRESS    | 0.0.0.0 (every IPv4 interface)   |
// | joinSecret       | QEL_JOIN_SECRET       | none: every join is confirmed    |
// | monitoringHost   | QEL_MONITORING_HOST   | none: no monitoring datagrams    |
// | monitoringPort   | QEL_MONITORING_PORT   | 10129                            |
// | threads          | QEL_THREADS           | 0: one per core                  |
// | logLevel         | QEL_LOG_LEVEL         | 0: every line (1 trace, 2 warning)|
// | printMatches     | QEL_PRINT_MATCHES     | 0; 1: every match printed move by move |
// | journalFile      | QEL_MATCH_JOURNAL     | match-journal.log (the started matches) |
// | reportDrainSeconds | QEL_REPORT_DRAIN_SECONDS | 10: time a stop gives unsent reports |
//
// A variable set to the empty text counts as unset. A key the server does not know is a warning
// naming it and the nearest known key; the server starts without it.
class ServerConfig {
public:
    static constexpr const char* FILE_NAME = "config.json";
    static constexpr std::size_t MIN_JOIN_SECRET_BYTES = 16;

    // Reads one environment variable; none when unset.
    using Environment = std::function<std::optional<std::string>(const char* name)>;
    static Environment ProcessEnvironment();

    struct LoadResult;
    // `configText` is the file's content, none when the file is missing.
    static LoadResult Load(const std::optional<std::string>& configText, const Environment& environment);
    // Reads `path` (missing is not an error; unreadable is).
    static LoadResult LoadFile(const std::string& path, const Environment& environment);

    const std::optional<std::string>& CallbackUrl() const { return _callbackUrl; }
    const std::optional<std::string>& CallbackSecret() const { return _callbackSecret; }
    const std::optional<std::string>& BotInfoUrl() const { return _botInfoUrl; }
    int Port() const { return _port; }
    int AdminPort() const { return _adminPort; }
    const std::string& ListenAddress() const { return _listenAddress; }
    const std::optional<std::string>& JoinSecret() const { return _joinSecret; }
    const std::optional<std::string>& MonitoringHost() const { return _monitoringHost; }
    int MonitoringPort() const { return _monitoringPort; }
    // Worker threads of the match pool (already resolved: at least 1).
    int Threads() const { return _threads; }
    // Lowest level of the server's own log lines that is written (0 debug, 1 trace, 2 warning).
    int LogLevel() const { return _logLevel; }
    // Each match is written to standard output as a person follows it, a line per move.
    bool PrintMatches() const { return _printMatches != 0; }
    // The file of the match journal (relative to the working directory).
    const std::string& JournalFile() const { return _journalFile; }
    // How long a stop waits for the reports still being sent.
    int ReportDrainSeconds() const { return _reportDrainSeconds; }

    // The keys of config.json, in the order of the table above.
    static const std::vector<std::string>& Keys();

private:
    std::optional<std::string> _callbackUrl;
    std::optional<std::string> _callbackSecret;
    std::optional<std::string> _botInfoUrl;
    int _port = 8052;
    int _adminPort = 8056;
    std::string _listenAddress = "0.0.0.0";
    std::optional<std::string> _joinSecret;
    std::optional<std::string> _monitoringHost;
    int _monitoringPort = 10129;
    int _threads = 1;
    int _logLevel = 0;
    int _printMatches = 0;
    std::string _journalFile = "match-journal.log";
    int _reportDrainSeconds = 10;
};

struct ServerConfig::LoadResult {
    std::optional<ServerConfig> config;  // none when `error` is set
    std::string error;                   // names the bad key or variable
    std::vector<std::string> trace;      // lines for Log.Trace (never a secret)
    std::vector<std::string> warnings;   // lines for Log.Warning (unknown keys)
};

}  // namespace qel
