#pragma once

// Threads: the server runs on its own strands of the I/O executor: one for accepting and one
// on which every handler runs, one request at a time. AddHandler is called before Start; Start,
// Stop and LocalPort may be called from any thread.

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>

#include <atomic>
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qel {

// A small embedded HTTP server: handlers registered by method and exact path; each request is
// answered with a text body (200) or an error status and its connection closed. Requests are
// untrusted: headers and body are bounded, a client that has not sent its whole request within
// REQUEST_TIMEOUT_SECONDS or is slow to read the answer is cut off, and only so many connections
// are open at once, and only so many of them from one address (a slow sender from one address
// cannot take every slot). A handler that fails is
// answered 500 with an empty body; no failure text or trace reaches the client.
//
// Ownership: held by shared_ptr (pending socket operations keep it alive); Stop closes the port.
class HttpServerBase : public std::enable_shared_from_this<HttpServerBase> {
public:
    struct Request {
        std::string method;
        std::string path;  // the absolute path, query excluded, as sent (percent-encoded)
        // Decoded query parameters in the order of the query; a repeated name once, its values
        // joined by ",".
        std::vector<std::pair<std::string, std::string>> query;
        // The value of a query parameter; none when absent.
        const std::string* Param(std::string_view name) const;
        // How often a name appears in the query (before joining).
        std::size_t ParamCount(std::string_view name) const;
        std::vector<std::string> rawNames;  // every name as it appeared, repeated ones included
    };
    using Handler = std::function<std::string(const Request&)>;

    static constexpr std::size_t MAX_CONNECTIONS = 32;
    static constexpr std::size_t MAX_HEADER_BYTES = 8 * 1024;
    static constexpr std::size_t MAX_BODY_BYTES = 4 * 1024;
    static constexpr std::size_t MAX_CONNECTIONS_PER_ADDRESS = 8;
    static constexpr int REQUEST_TIMEOUT_SECONDS = 2;
    static constexpr int IO_TIMEOUT_SECONDS = 5;

    virtual ~HttpServerBase();
    HttpServerBase(const HttpServerBase&) = delete;
    HttpServerBase& operator=(const HttpServerBase&) = delete;

    void AddHandler(std::string method, std::string path, Handler handler);
    // scheme + "://" + host + ":" + port + "/".
    std::string BaseUrl() const;
    // Opens the port and starts serving; false (with `error` set) when the port cannot be opened.
    bool Start(std::string* error = nullptr);
    void Stop();
    int LocalPort() const { return _localPort.load(); }

protected:
    // `host` "*" means every IPv4 interface.
    HttpServerBase(boost::asio::any_io_executor io, std::string host, int port);

private:
    struct Route {
        std::string method;
        std::string path;
        Handler handler;
    };
    class Session;

    void Accept();
    // Takes a slot for a connection from `address`; false when the server or the address is full.
    bool Admit(const std::string& address);
    void Release(const std::string& address);
    const Route* FindHandler(const std::string& method, const std::string& path) const;

    boost::asio::any_io_executor _io;
    std::string _host;
    int _port;
    std::string _scheme = "http";
    std::vector<Route> _handlers;  // fixed once started
    boost::asio::strand<boost::asio::any_io_executor> _acceptStrand;
    boost::asio::strand<boost::asio::any_io_executor> _handlerStrand;
    boost::asio::ip::tcp::acceptor _acceptor;  // accept strand only
    boost::asio::steady_timer _acceptRetry;    // accept strand only
    std::atomic<int> _localPort{0};
    std::atomic<bool> _stopped{false};
    std::atomic<std::size_t> _openConnections{0};
    std::mutex _addressesMutex;
    std::map<std::string, std::size_t> _connectionsByAddress;  // guarded by _addressesMutex
};

}  // namespace qel
