#pragma once

// The real battle-server executable, started in a temporary folder holding the build's packed
// bundles and a config.json, on free ports of 127.0.0.1. Its standard output is collected line
// by line. The process is ended by its pid when the object goes.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace qel::test {

class BattleServerProcess {
public:
    struct Options {
        std::string configJson;                  // extra keys, without braces: "\"joinSecret\":\"...\""
        std::map<std::string, std::string> env;  // extra environment variables
        bool withBundles;
    };

    BattleServerProcess() : BattleServerProcess(Options{}) {}
    explicit BattleServerProcess(const Options& options)
    {
        static int counter = 0;
        _folder = std::filesystem::temp_directory_path() /
                  ("qel-battle-server-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder);
        if (options.withBundles)
            std::filesystem::create_directory_symlink(QEL_BUNDLES_DIR, _folder / "Bundles");
        {
            std::ofstream config(_folder / "config.json");
            config << R"({"port":0,"adminPort":0,"listenAddress":"127.0.0.1","threads":4)"
                   << (options.configJson.empty() ? "" : ",") << options.configJson << "}";
        }
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            if (entry.rfind("QEL_", 0) == 0 || entry.rfind("SECURE_WEB_TOKEN=", 0) == 0)
                continue;  // only what the test sets
            env.push_back(entry);
        }
        for (const auto& [name, value] : options.env)
            env.push_back(name + "=" + value);
        std::vector<char*> envp;
        for (auto& entry : env)
            envp.push_back(entry.data());
        envp.push_back(nullptr);

        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0)
            return;
        const std::string exe = QEL_BATTLE_SERVER_EXE;
        const std::string folder = _folder.string();
        _pid = ::fork();
        if (_pid == 0) {
            ::dup2(fds[1], STDOUT_FILENO);
            ::dup2(fds[1], STDERR_FILENO);
            if (::chdir(folder.c_str()) != 0)
                ::_exit(127);
            char* argv[] = {const_cast<char*>(exe.c_str()), nullptr};
            ::execve(exe.c_str(), argv, envp.data());
            ::_exit(127);
        }
        ::close(fds[1]);
        _out = fds[0];
        _reader = std::thread([this] { ReadOutput(); });
    }

    ~BattleServerProcess()
    {
        Stop();
        if (_reader.joinable())
            _reader.join();
        if (_out >= 0)
            ::close(_out);
        std::error_code ec;
        std::filesystem::remove_all(_folder, ec);
    }

    // Ends the process (SIGTERM, then SIGKILL after 5 s); returns its exit status.
    int Stop()
    {
        if (_pid <= 0)
            return _status;
        ::kill(_pid, SIGTERM);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        int status = 0;
        while (::waitpid(_pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                ::kill(_pid, SIGKILL);
                ::waitpid(_pid, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        _pid = -1;
        _status = status;
        return status;
    }

    // Waits for the process to end by itself; its exit status, none after `timeout`.
    std::optional<int> WaitExit(std::chrono::milliseconds timeout)
    {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (_pid > 0 && std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            if (::waitpid(_pid, &status, WNOHANG) == _pid) {
                _pid = -1;
                _status = status;
                return status;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (_pid > 0)
            return std::nullopt;
        return _status;
    }

    // The first output line holding `text`, waiting up to `timeout`.
    std::optional<std::string> WaitForLine(const std::string& text, std::chrono::milliseconds timeout = std::chrono::seconds(20))
    {
        std::unique_lock lock(_mutex);
        std::optional<std::string> found;
        std::size_t scanned = 0;
        _changed.wait_for(lock, timeout, [&] {
            for (; scanned < _lines.size(); ++scanned) {
                const auto& line = _lines[scanned];
                if (line.find(text) != std::string::npos) {
                    found = line;
                    return true;
                }
            }
            return _ended;
        });
        return found;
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
    int Pid() const { return _pid; }
    std::vector<std::string> Lines()
    {
        std::lock_guard lock(_mutex);
        return _lines;
    }
    std::string Output()
    {
        std::string text;
        for (const auto& line : Lines())
            text += line + "\n";
        return text;
    }

private:
    void ReadOutput()
    {
        std::string partial;
        char buffer[8192];
        for (;;) {
            const ssize_t n = ::read(_out, buffer, sizeof buffer);
            if (n <= 0)
                break;
            partial.append(buffer, static_cast<std::size_t>(n));
            std::size_t start = 0;
            std::vector<std::string> lines;
            for (std::size_t nl; (nl = partial.find('\n', start)) != std::string::npos; start = nl + 1)
                lines.push_back(partial.substr(start, nl - start));
            partial.erase(0, start);
            std::lock_guard lock(_mutex);
            for (auto& line : lines)
                _lines.push_back(std::move(line));
            _changed.notify_all();
        }
        std::lock_guard lock(_mutex);
        _ended = true;
        _changed.notify_all();
    }

    std::filesystem::path _folder;
    pid_t _pid = -1;
    int _status = 0;
    int _out = -1;
    int _port = 0;
    int _adminPort = 0;
    std::thread _reader;
    std::mutex _mutex;
    std::condition_variable _changed;
    std::vector<std::string> _lines;  // guarded by _mutex
    bool _ended = false;              // guarded by _mutex
};

}  // namespace qel::test
