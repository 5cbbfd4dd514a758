/*
 * Starts the backend executable in an empty folder of its own and reads the port it chose from the
 * line it prints. The constructor blocks until that line comes or the default wait of 20 s ends,
 * and the destructor stops the process before it removes the folder.
 */
#pragma once

#include "net/support/ChildProcess.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qel::test {

// The test backend in a temporary folder on a free port of 127.0.0.1.
class TestBackendProcess {
public:
    explicit TestBackendProcess(std::vector<std::string> args = {}, const std::map<std::string, std::string>& env = {})
    {
        // The pid separates test programs running at the same time, and the counter separates
        // objects within one.
        static int counter = 0;
        _folder = std::filesystem::temp_directory_path() /
                  ("qel-test-backend-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder);
        args.insert(args.begin(), {"--port", "0"});
        _process = std::make_unique<ChildProcess>(QEL_TEST_BACKEND_EXE, args, _folder, env);
        // Without such a line the port stays 0.
        if (auto port = _process->WaitForNumberAfter("listening 127.0.0.1:"))
            _port = std::stoi(*port);
    }
    ~TestBackendProcess()
    {
        _process.reset();
        std::error_code ec;
        std::filesystem::remove_all(_folder, ec);
    }
    int Port() const { return _port; }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }
    ChildProcess& Process() { return *_process; }
    const std::filesystem::path& Folder() const { return _folder; }

private:
    std::filesystem::path _folder;
    std::unique_ptr<ChildProcess> _process;
    int _port = 0;
};

} // namespace qel::test
