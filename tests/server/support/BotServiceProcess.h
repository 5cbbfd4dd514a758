/*
 * Starts the executable with a folder of its own, hands it its settings through environment
 * variables and learns from its output which port it listens on. The constructor blocks on that
 * start-up line, so Url() and Port() are ready as soon as it returns. The destructor ends the
 * process first and only then removes the folder it was given.
 */
#pragma once

// The real bot-service executable in a temporary folder next to the packed bundles, on 127.0.0.1
// (a free port, or the one given), accepting the one battle server, without pacing. Ended by its
// pid when the object goes.

#include "net/support/ChildProcess.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace qel::test {

class BotServiceProcess {
public:
    BotServiceProcess(const std::string& botInfoUrl, int battlePort, const std::string& adminToken,
                      const std::string& joinSecret, int port = 0)
    {
        // The pid keeps test programs running side by side apart, the counter the objects within
        // one program: the third object in process 812 gets qel-bot-service-test-812-3.
        static int counter = 0;
        _folder = std::filesystem::temp_directory_path() /
                  ("qel-bot-service-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        // Pids come round again, so an interrupted run may have left a folder of this name, and
        // creating the link below throws if Bundles already exists.
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder);
        std::filesystem::create_directory_symlink(QEL_BUNDLES_DIR, _folder / "Bundles");
        const std::string battle = "127.0.0.1:" + std::to_string(battlePort);
        _process = std::make_unique<ChildProcess>(QEL_BOT_SERVICE_EXE, std::vector<std::string>{}, _folder,
                                                  std::map<std::string, std::string>{
                                                      {"QEL_BOT_INFO_URL", botInfoUrl},
                                                      {"QEL_BOT_PORT", std::to_string(port)},
                                                      {"QEL_LISTEN_ADDRESS", "127.0.0.1"},
                                                      {"QEL_BOT_ACCEPTED_SERVERS", battle},
                                                      {"QEL_BOT_LOCAL_SERVER", battle},
                                                      {"QEL_BOT_PACING", "0"},
                                                      {"SECURE_WEB_TOKEN", adminToken},
                                                      {"QEL_JOIN_SECRET", joinSecret},
                                                  });
        // With port 0 the number is known only once the service prints it. If no number is found,
        // _port stays 0.
        if (auto found = _process->WaitForNumberAfter("Http server: starting at http://127.0.0.1:"))
            _port = std::stoi(*found);
    }
    ~BotServiceProcess()
    {
        _process.reset();
        std::error_code ec;
        // Removes the Bundles link, not the bundles it points to. The error_code overload reports
        // a failure without throwing, since an exception leaving a destructor would end the test
        // program.
        std::filesystem::remove_all(_folder, ec);
    }
    std::string Url(const std::string& pathAndQuery) const
    {
        return "http://127.0.0.1:" + std::to_string(_port) + pathAndQuery;
    }
    int Port() const { return _port; }
    ChildProcess& Process() { return *_process; }

private:
    std::filesystem::path _folder;
    std::unique_ptr<ChildProcess> _process;
    int _port = 0;
};

} // namespace qel::test
