#pragma once

// The real battle-server executable, started in a temporary folder holding the build's packed
// bundles and a config.json, on free ports of 127.0.0.1. Its standard output is collected line
// by line. The process is ended by its pid when the object goes.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/support/ChildProcess.h"

namespace qel::test {

class BattleServerProcess {
public:
    struct Options {
        std::string configJson;                  // extra keys, without braces: "\"joinSecret\":\"...\""
        std::map<std::string, std::string> env;  // extra environment variables
        bool withBundles;
        // A folder of the test's own that outlives the process (a restart in the same folder);
        // empty: a fresh temporary one, removed at the end.
        std::filesystem::path folder = {};
        std::vector<std::string> args = {};
        // Written as config.json as it stands, instead of the usual settings plus configJson.
        std::optional<std::string> wholeConfig = std::nullopt;
    };

    BattleServerProcess() : BattleServerProcess(Options{}) {}
    explicit BattleServerProcess(const Options& options)
    {
        static int counter = 0;
        _keepFolder = !options.folder.empty();
        _folder = _keepFolder ? options.folder
                              : std::filesystem::temp_directory_path() / ("qel-battle-server-test-" +
                                                                          std::to_string(::getpid()) + "-" +
                                                                          std::to_string(++counter));
        if (!_keepFolder)
            std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder);
        std::error_code ec;
        std::filesystem::remove(_folder / "Bundles", ec);
        if (options.withBundles)
            std::filesystem::create_directory_symlink(QEL_BUNDLES_DIR, _folder / "Bundles");
        {
            std::ofstream config(_folder / "config.json");
            if (options.wholeConfig)
                config << *options.wholeConfig;
            else
                config << R"({"port":0,"adminPort":0,"listenAddress":"127.0.0.1","threads":4)"
                       << (options.configJson.empty() ? "" : ",") << options.configJson << "}";
        }
        _process = std::make_unique<ChildProcess>(QEL_BATTLE_SERVER_EXE, options.args, _folder, options.env);
    }

    ~BattleServerProcess()
    {
        _process.reset();
        std::error_code ec;
        if (!_keepFolder)
            std::filesystem::remove_all(_folder, ec);
    }

    // Sends `signal` to the process (SIGTERM for an orderly stop, SIGKILL for a crash).
    void Signal(int signal) { ::kill(_process->Pid(), signal); }

    // Ends the process (SIGTERM, then SIGKILL after 5 s); returns its exit status.
    int Stop() { return _process->Stop(); }
    // Waits for the process to end by itself; its exit status, none after `timeout`.
    std::optional<int> WaitExit(std::chrono::milliseconds timeout) { return _process->WaitExit(timeout); }
    // The first output line holding `text`, waiting up to `timeout`.
    std::optional<std::string> WaitForLine(const std::string& text, std::chrono::milliseconds timeout = std::chrono::seconds(20))
    {
        return _process->WaitForLine(text, timeout);
    }

    // Waits until both ports are known; false when the server did not come up.
    bool WaitReady()
    {
        const std::string battleText = "Server is listening on 127.0.0.1:";
        const std::string adminText = "Http server: starting at http://127.0.0.1:";
        const auto battle = WaitForLine(battleText);
        const auto admin = WaitForLine(adminText);
        if (!battle || !admin)
            return false;
        _port = std::atoi(battle->c_str() + battle->find(battleText) + battleText.size());
        _adminPort = std::atoi(admin->c_str() + admin->find(adminText) + adminText.size());
        return _port > 0 && _adminPort > 0;
    }

    int Port() const { return _port; }
    int AdminPort() const { return _adminPort; }
    int Pid() const { return _process->Pid(); }
    std::vector<std::string> Lines() { return _process->Lines(); }
    std::string Output() { return _process->Output(); }

private:
    std::filesystem::path _folder;
    bool _keepFolder = false;
    std::unique_ptr<ChildProcess> _process;
    int _port = 0;
    int _adminPort = 0;
};

}  // namespace qel::test
