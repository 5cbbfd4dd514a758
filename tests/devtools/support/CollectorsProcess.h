#pragma once

#include "foundation/http/HttpClient.h"
#include "net/support/ChildProcess.h"

#include <boost/json.hpp>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace qel::test {

// The local collectors (tools/test-collectors) on a free port of 127.0.0.1, in a temporary
// folder, ended by its pid when the object goes.
class CollectorsProcess {
public:
    CollectorsProcess()
    {
        static int counter = 0;
        _folder = std::filesystem::temp_directory_path() /
                  ("qel-test-collectors-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder);
        _process = std::make_unique<ChildProcess>(QEL_TEST_COLLECTORS_EXE, std::vector<std::string>{"--port", "0"}, _folder);
        if (auto port = _process->WaitForNumberAfter("listening 127.0.0.1:"))
            _port = std::stoi(*port);
    }
    ~CollectorsProcess()
    {
        _process.reset();
        std::error_code ec;
        std::filesystem::remove_all(_folder, ec);
    }
    int Port() const { return _port; }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }

    // The recorded requests, oldest first.
    boost::json::array Requests() const
    {
        HttpRequest request;
        request.url = Url("/_test/requests");
        const HttpResponse response = HttpClient::Perform(request);
        if (!response.Ok())
            return {};
        return boost::json::parse(response.body).as_array();
    }
    // Waits until at least `count` requests are recorded (at most 10 s).
    boost::json::array WaitForRequests(std::size_t count) const
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (;;) {
            auto requests = Requests();
            if (requests.size() >= count || std::chrono::steady_clock::now() > deadline)
                return requests;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    void SetStatus(int code, const std::string& path = {}) const
    {
        HttpRequest request;
        request.url = Url("/_test/status?code=" + std::to_string(code) + (path.empty() ? "" : "&path=" + HttpClient::Escape(path)));
        HttpClient::Perform(request);
    }

private:
    std::filesystem::path _folder;
    std::unique_ptr<ChildProcess> _process;
    int _port = 0;
};

// The text of a JSON string value ("" for anything else).
inline std::string Text(const boost::json::value& value)
{
    return value.is_string() ? std::string(value.as_string()) : std::string();
}

// A free port of 127.0.0.1 that nothing listens on (bound, then closed).
int ClosedPort();

} // namespace qel::test
