/*
 * Answers HTTP requests from a folder on a background thread, so client code can be tested over a
 * real socket. The constructor binds and listens before it starts the thread, so a client can
 * connect as soon as the object exists. Serve takes one connection at a time, records the path,
 * and answers from the override map first, then from the folder, then with 404. The overrides and
 * the request list are shared by the test and the server thread under one mutex.
 */
#pragma once

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace qel::test {

// A real HTTP server on 127.0.0.1 (a free port) that serves the files of one folder, one
// request per connection, on its own thread. Paths can be overridden with a status and body.
class TestFileServer {
public:
    struct Override {
        unsigned status = 200;
        std::string body;
    };

    explicit TestFileServer(std::filesystem::path root) : _root(std::move(root))
    {
        namespace net = boost::asio;
        _acceptor.open(net::ip::tcp::v4());
        _acceptor.set_option(net::socket_base::reuse_address(true));
        // Port 0 lets the system pick a free port; the real number is read back from the bound
        // acceptor for BaseUrl and the destructor.
        _acceptor.bind({net::ip::make_address("127.0.0.1"), 0});
        _acceptor.listen();
        _port = _acceptor.local_endpoint().port();
        _thread = std::thread([this] { Serve(); });
    }

    ~TestFileServer()
    {
        // The flag is set before the wake-up connection: Serve blocks in accept, and when the
        // connect lets it return it must find _stop true, or it would wait for a request on that
        // socket and join would hang.
        _stop = true;
        boost::system::error_code ec;
        boost::asio::ip::tcp::socket wake(_io);
        wake.connect({boost::asio::ip::make_address("127.0.0.1"), _port}, ec);
        _thread.join();
    }

    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(_port) + "/"; }

    // `path` must equal the request target exactly, with its leading slash and any query, for
    // example "/ver.json".
    void SetOverride(const std::string& path, Override response)
    {
        std::lock_guard lock(_mutex);
        _overrides[path] = std::move(response);
    }

    std::vector<std::string> RequestedPaths() const
    {
        std::lock_guard lock(_mutex);
        return _requested;
    }

private:
    void Serve()
    {
        namespace http = boost::beast::http;
        while (!_stop) {
            boost::system::error_code ec;
            boost::asio::ip::tcp::socket socket(_io);
            _acceptor.accept(socket, ec);
            if (ec || _stop)
                continue;
            boost::beast::flat_buffer buffer;
            http::request<http::string_body> request;
            http::read(socket, buffer, request, ec);
            if (ec)
                continue;
            const std::string path(request.target());
            http::response<http::string_body> response;
            response.version(request.version());
            response.keep_alive(false);
            {
                std::lock_guard lock(_mutex);
                _requested.push_back(path);
                auto found = _overrides.find(path);
                if (found != _overrides.end()) {
                    response.result(found->second.status);
                    response.body() = found->second.body;
                } else if (std::optional<std::string> content = ReadFile(path)) {
                    response.result(http::status::ok);
                    response.body() = std::move(*content);
                } else {
                    response.result(http::status::not_found);
                }
            }
            // Sets Content-Length from the body, so it has to come after the body is filled.
            response.prepare_payload();
            http::write(socket, response, ec);
            socket.shutdown(boost::asio::ip::tcp::socket::shutdown_both, ec);
        }
    }

    std::optional<std::string> ReadFile(const std::string& target) const
    {
        if (target.find("..") != std::string::npos || target.empty() || target[0] != '/')
            return std::nullopt;
        // The leading slash is dropped because joining an absolute path would replace _root:
        // "/a/b.bin" reads a/b.bin under _root.
        std::ifstream in(_root / target.substr(1), std::ios::binary);
        if (!in)
            return std::nullopt;
        std::ostringstream text;
        text << in.rdbuf();
        return std::move(text).str();
    }

    std::filesystem::path _root;
    boost::asio::io_context _io;
    boost::asio::ip::tcp::acceptor _acceptor{_io};
    unsigned short _port = 0;
    std::atomic<bool> _stop{false};
    mutable std::mutex _mutex;
    std::map<std::string, Override> _overrides;
    std::vector<std::string> _requested;
    std::thread _thread;
};

} // namespace qel::test
