#pragma once

// A real executable started for a test: in a given folder, with the environment cleared of the
// project's own variables plus what the test sets, its standard output and error collected line
// by line. It is ended by its pid (SIGTERM, then SIGKILL after 5 s) when the object goes.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace qel::test {

class ChildProcess {
public:
    ChildProcess(const std::string& exe, const std::vector<std::string>& args, const std::filesystem::path& folder,
                 const std::map<std::string, std::string>& extraEnv = {})
    {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            if (entry.rfind("QEL_", 0) == 0 || entry.rfind("SECURE_WEB_TOKEN=", 0) == 0)
                continue; // only what the test sets
            env.push_back(entry);
        }
        for (const auto& [name, value] : extraEnv)
            env.push_back(name + "=" + value);
        std::vector<std::string> argvText{exe};
        argvText.insert(argvText.end(), args.begin(), args.end());

        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0)
            return;
        const std::string dir = folder.string();
        _pid = ::fork();
        if (_pid == 0) {
            std::vector<char*> envp;
            for (auto& entry : env)
                envp.push_back(entry.data());
            envp.push_back(nullptr);
            std::vector<char*> argv;
            for (auto& arg : argvText)
                argv.push_back(arg.data());
            argv.push_back(nullptr);
            ::dup2(fds[1], STDOUT_FILENO);
            ::dup2(fds[1], STDERR_FILENO);
            if (::chdir(dir.c_str()) != 0)
                ::_exit(127);
            ::execve(exe.c_str(), argv.data(), envp.data());
            ::_exit(127);
        }
        ::close(fds[1]);
        _out = fds[0];
        _reader = std::thread([this] { ReadOutput(); });
    }

    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    ~ChildProcess()
    {
        Stop();
        if (_reader.joinable())
            _reader.join();
        if (_out >= 0)
            ::close(_out);
    }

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
        WaitOutputEnd(std::chrono::steady_clock::now() + std::chrono::seconds(5));
        return status;
    }

    // Waits for the process to end by itself; its exit status, none after `timeout`. Once it has
    // ended, Output() holds all it wrote.
    std::optional<int> WaitExit(std::chrono::milliseconds timeout)
    {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (_pid > 0 && std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            if (::waitpid(_pid, &status, WNOHANG) == _pid) {
                _pid = -1;
                _status = status;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (_pid > 0)
            return std::nullopt;
        WaitOutputEnd(deadline + std::chrono::seconds(5));
        return _status;
    }

    // What `pick` takes from the first output line it takes something from, waiting up to
    // `timeout` for such a line; none when the time ran out or the output ended first.
    template <class Pick>
    std::optional<std::string> WaitForOutput(Pick pick, std::chrono::milliseconds timeout)
    {
        std::unique_lock lock(_mutex);
        std::optional<std::string> found;
        std::size_t scanned = 0;
        _changed.wait_for(lock, timeout, [&] {
            for (; scanned < _lines.size(); ++scanned)
                if ((found = pick(_lines[scanned])))
                    return true;
            return _ended;
        });
        return found;
    }

    // The first output line holding `text`, waiting up to `timeout`.
    std::optional<std::string> WaitForLine(const std::string& text,
                                           std::chrono::milliseconds timeout = std::chrono::seconds(20))
    {
        return WaitForOutput(
            [&](const std::string& line) {
                return line.find(text) != std::string::npos ? std::optional<std::string>(line) : std::nullopt;
            },
            timeout);
    }

    // The number that follows `text` in the first line holding `text` followed by digits.
    // (No std::regex: GCC 12 reports false uninitialized reads inside it at -O2 with sanitizers.)
    std::optional<std::string> WaitForNumberAfter(const std::string& text,
                                                  std::chrono::milliseconds timeout = std::chrono::seconds(20))
    {
        return WaitForOutput(
            [&](const std::string& line) -> std::optional<std::string> {
                const auto at = line.find(text);
                if (at == std::string::npos)
                    return std::nullopt;
                std::size_t end = at + text.size();
                while (end < line.size() && line[end] >= '0' && line[end] <= '9')
                    ++end;
                if (end == at + text.size())
                    return std::nullopt;
                return line.substr(at + text.size(), end - at - text.size());
            },
            timeout);
    }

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
    int Pid() const { return _pid; }

private:
    // The process has ended, but its last lines may still be in the pipe: waits until the reader
    // has taken them (the pipe closes with the process), or until `deadline`.
    void WaitOutputEnd(std::chrono::steady_clock::time_point deadline)
    {
        if (!_reader.joinable())
            return;
        std::unique_lock lock(_mutex);
        _changed.wait_until(lock, deadline, [&] { return _ended; });
    }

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

    pid_t _pid = -1;
    int _status = 0;
    int _out = -1;
    std::thread _reader;
    std::mutex _mutex;
    std::condition_variable _changed;
    std::vector<std::string> _lines; // guarded by _mutex
    bool _ended = false;             // guarded by _mutex
};

} // namespace qel::test
