/*
 * Answers one HTTP request per connection and then closes it. The accept strand takes connections,
 * checks them against the limits and starts a Session on a strand of its own. The session reads
 * the request, moves to the shared handler strand to run the route, and moves back to write the
 * answer. Pending operations hold shared pointers, which keep the server and its sessions alive
 * until they finish. Routes must be added before Start because the list is read without a lock,
 * and Stop ends accepting only, leaving open sessions to run out.
 */
#include "server/admin/HttpServerBase.h"

#include "server/network/ListeningSocket.h"

#include "foundation/core/Log.h"

#include <boost/asio/ip/address_v4.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/http/write.hpp>
#include <boost/url/parse.hpp>

#include <chrono>
#include <exception>

namespace qel {

namespace http = boost::beast::http;

namespace {

http::response<http::string_body> MakeAnswer(http::status status, const char* reason, std::string body)
{
    // 11 is Beast's notation for HTTP/1.1.
    http::response<http::string_body> res{status, 11};
    res.reason(reason);
    res.set(http::field::server, "qel-battle-server");
    res.set(http::field::connection, "close");
    if (status == http::status::ok)
        res.set(http::field::content_type, "text/html; charset=utf-8");
    res.body() = std::move(body);
    // Has to follow the body, since it derives the Content-Length header from it.
    res.prepare_payload();
    res.keep_alive(false);
    return res;
}

constexpr const char* REASON_200 = "The request was fulfilled.";
constexpr const char* REASON_404 = "The server has not found anything matching the URI given.";
constexpr const char* REASON_500 =
    "The server encountered an unexpected condition which prevented it from fulfilling the request.";
constexpr const char* REASON_400 = "The request could not be understood by the server.";

}  // namespace

const std::string* HttpServerBase::Request::Param(std::string_view name) const
{
    // The pointer leads into the request and is valid only as long as the request is.
    for (const auto& [key, value] : query)
        if (key == name)
            return &value;
    return nullptr;
}

std::size_t HttpServerBase::Request::ParamCount(std::string_view name) const
{
    std::size_t count = 0;
    // Counts every occurrence as sent: for a=1&a=2 the result is 2, although query holds a single
    // entry for a.
    for (const auto& key : rawNames)
        if (key == name)
            ++count;
    return count;
}

// One accepted connection: read one request, answer it, close. Lives on its own strand.
class HttpServerBase::Session : public std::enable_shared_from_this<Session> {
public:
    // Create a session only after Admit has accepted the address: the destructor gives that place
    // back, so each session must match one admission.
    Session(std::shared_ptr<HttpServerBase> server, boost::asio::ip::tcp::socket socket, std::string address)
        : _server(std::move(server)), _stream(std::move(socket)), _address(std::move(address))
    {
        // A request over either limit makes the read fail, which OnRead answers with 400.
        _parser.header_limit(static_cast<std::uint32_t>(MAX_HEADER_BYTES));
        _parser.body_limit(MAX_BODY_BYTES);
    }
    // Runs when the last pending operation lets go of the session, whichever thread that is on;
    // Release takes a lock for that reason.
    ~Session() { _server->Release(_address); }

    void Run()
    {
        // The whole request, head and body, within a short time: a slow sender holds no slot long.
        _stream.expires_after(std::chrono::seconds(REQUEST_TIMEOUT_SECONDS));
        // The captured pointer keeps the session alive during the read. It also means Run needs an
        // existing shared owner and cannot be called from the constructor.
        http::async_read(_stream, _buffer, _parser,
                         [self = shared_from_this()](const boost::system::error_code& ec, std::size_t) { self->OnRead(ec); });
    }

private:
    void OnRead(const boost::system::error_code& ec)
    {
        if (ec) {
            if (ec != http::error::end_of_stream && ec != boost::beast::error::timeout)
                Log::Trace("Http server: exception " + ec.message());
            // A peer that left or was too slow gets no answer, just a close. Other read errors,
            // such as malformed input, get a 400.
            if (ec == boost::beast::error::timeout || ec == http::error::end_of_stream) {
                Close();
                return;
            }
            Respond(MakeAnswer(http::status::bad_request, REASON_400, ""));
            return;
        }
        // Handlers run one at a time on the server's handler strand; the answer is written back
        // on this connection's own strand.
        boost::asio::post(_server->_handlerStrand, [self = shared_from_this()] {
            auto answer = self->Handle();
            boost::asio::post(self->_stream.get_executor(),
                              [self, answer = std::move(answer)]() mutable { self->Respond(std::move(answer)); });
        });
    }

    http::response<http::string_body> Handle()
    {
        const auto& req = _parser.get();
        Request request;
        request.method = std::string(req.method_string());
        // Accepts a path with an optional query, such as /stats?a=1; a target that is a full URL
        // is answered with 400.
        const auto target = boost::urls::parse_origin_form(std::string_view(req.target()));
        if (!target)
            return MakeAnswer(http::status::bad_request, REASON_400, "");
        // The path stays percent-encoded, so /%73tats does not match a route registered as /stats.
        request.path = std::string(target->encoded_path());
        for (const auto& param : target->params()) {
            request.rawNames.push_back(param.key);
            bool joined = false;
            for (auto& [key, value] : request.query) {
                if (key == param.key) {
                    // Repeats are joined in order of arrival: a=1&a=2 becomes one entry with the
                    // value "1,2". rawNames still records both.
                    value += "," + param.value;
                    joined = true;
                    break;
                }
            }
            if (!joined)
                request.query.emplace_back(param.key, param.value);
        }
        const Route* route = _server->FindHandler(request.method, request.path);
        // A known path asked for with the wrong method ends here too, as a 404.
        if (!route)
            return MakeAnswer(http::status::not_found, REASON_404, "");
        // An exception that got past this point would leave through the thread running the io
        // context. The text goes to the log only; the client sees a bare 500.
        try {
            return MakeAnswer(http::status::ok, REASON_200, route->handler(request));
        } catch (const std::exception& e) {
            Log::Trace(std::string("Http server: exception ") + e.what());
        } catch (...) {
            Log::Trace("Http server: exception (unknown)");
        }
        return MakeAnswer(http::status::internal_server_error, REASON_500, "");
    }

    void Respond(http::response<http::string_body> answer)
    {
        // async_write refers to the message until it completes, so it has to live in the session
        // and not on the stack.
        _answer = std::move(answer);
        // Starts a fresh time limit for the answer, replacing the one set for reading.
        _stream.expires_after(std::chrono::seconds(IO_TIMEOUT_SECONDS));
        http::async_write(_stream, _answer, [self = shared_from_this()](const boost::system::error_code& ec, std::size_t) {
            if (ec && ec != boost::beast::error::timeout)
                Log::Trace("Http server: exception " + ec.message());
            self->Close();
        });
    }

    void Close()
    {
        // Shutting down fails when the peer is already gone, which makes no difference here.
        boost::system::error_code ignored;
        _stream.socket().shutdown(boost::asio::ip::tcp::socket::shutdown_both, ignored);
        _stream.close();
    }

    // Keeps the server alive for as long as a session may post to its handler strand or release
    // its address.
    std::shared_ptr<HttpServerBase> _server;
    boost::beast::tcp_stream _stream;
    std::string _address;  // the peer's, counted against its limit until the session ends
    boost::beast::flat_buffer _buffer{MAX_HEADER_BYTES + MAX_BODY_BYTES};
    http::request_parser<http::string_body> _parser;
    http::response<http::string_body> _answer;
};

HttpServerBase::HttpServerBase(boost::asio::any_io_executor io, std::string host, int port)
    : _io(std::move(io)),
      _host(std::move(host)),
      _port(port),
      _acceptStrand(boost::asio::make_strand(_io)),
      _handlerStrand(boost::asio::make_strand(_io)),
      _acceptor(_acceptStrand),
      _acceptRetry(_acceptStrand)
{
}

HttpServerBase::~HttpServerBase() = default;

void HttpServerBase::AddHandler(std::string method, std::string path, Handler handler)
{
    _handlers.push_back(Route{std::move(method), std::move(path), std::move(handler)});
}

std::string HttpServerBase::BaseUrl() const
{
    // Shows the bound port once Start has stored it and the configured one before that; the two
    // differ when port 0 lets the system choose.
    return _scheme + "://" + _host + ":" + std::to_string(_localPort.load() ? _localPort.load() : _port) + "/";
}

const HttpServerBase::Route* HttpServerBase::FindHandler(const std::string& method, const std::string& path) const
{
    // Method and path must match exactly, case included, and the first route added wins. The
    // result points into the vector, so adding a route later could leave it dangling.
    for (const auto& route : _handlers)
        if (route.method == method && route.path == path)
            return &route;
    return nullptr;
}

bool HttpServerBase::Start(std::string* error)
{
    int boundPort = 0;
    if (const auto failure = OpenListeningSocket(_acceptor, _host, _port, boundPort, true)) {
        if (error)
            *error = *failure;
        return false;
    }
    // Stored before the log line, because BaseUrl reads it.
    _localPort = boundPort;
    Log::Trace("Http server: starting at " + BaseUrl());
    // From here on the acceptor is used only on its strand, so Accept and Stop need no lock for
    // it.
    boost::asio::post(_acceptStrand, [self = shared_from_this()] { self->Accept(); });
    return true;
}

void HttpServerBase::Stop()
{
    // Only the first call gets through; later ones do nothing.
    if (_stopped.exchange(true))
        return;
    boost::asio::post(_acceptStrand, [self = shared_from_this()] {
        boost::system::error_code ignored;
        // Closing ends a pending accept with operation_aborted, and cancelling the timer ends a
        // pending retry with an error; neither path calls Accept again.
        self->_acceptor.close(ignored);
        self->_acceptRetry.cancel();
        Log::Trace("Http server: closed");
    });
}

bool HttpServerBase::Admit(const std::string& address)
{
    // Testing and counting happen under one lock, so two connections cannot both take the last
    // free place.
    std::lock_guard lock(_addressesMutex);
    if (_openConnections.load() >= MAX_CONNECTIONS)
        return false;
    std::size_t& fromAddress = _connectionsByAddress[address];
    if (fromAddress >= MAX_CONNECTIONS_PER_ADDRESS) {
        // A count of zero means the lookup above has just created the entry, which can be refused
        // only if the limit itself is zero. Erasing it keeps refused addresses out of the map.
        if (fromAddress == 0)
            _connectionsByAddress.erase(address);
        return false;
    }
    ++fromAddress;
    ++_openConnections;
    return true;
}

void HttpServerBase::Release(const std::string& address)
{
    std::lock_guard lock(_addressesMutex);
    // A count going from 2 to 1 keeps the entry; going from 1 to 0 removes it, so the map holds
    // only addresses with open connections.
    if (const auto it = _connectionsByAddress.find(address); it != _connectionsByAddress.end() && --it->second == 0)
        _connectionsByAddress.erase(it);
    --_openConnections;
}

void HttpServerBase::Accept()
{
    if (_stopped.load())
        return;
    // Each accepted socket gets its own strand, which is what keeps a session's callbacks from
    // overlapping.
    _acceptor.async_accept(boost::asio::make_strand(_io), [self = shared_from_this()](const boost::system::error_code& ec,
                                                                                       boost::asio::ip::tcp::socket socket) {
        if (self->_stopped.load() || ec == boost::asio::error::operation_aborted)
            return;
        if (ec) {
            // Out of descriptors, for example: wait a little so the failure does not spin.
            Log::Trace("Http server: exception " + ec.message());
            self->_acceptRetry.expires_after(std::chrono::milliseconds(100));
            // The retry takes over the loop, so this path returns before the Accept at the end;
            // otherwise two accepts would be pending on one acceptor.
            self->_acceptRetry.async_wait([self](const boost::system::error_code& waitError) {
                if (!waitError)
                    self->Accept();
            });
            return;
        }
        boost::system::error_code peerError;
        // The peer may have disconnected already, and then the lookup fails. Such a socket is
        // closed without having been counted.
        const auto peer = socket.remote_endpoint(peerError);
        const std::string address = peerError ? std::string() : peer.address().to_string();
        if (peerError || !self->Admit(address)) {
            boost::system::error_code ignored;
            socket.close(ignored);
        } else {
            std::make_shared<Session>(self, std::move(socket), address)->Run();
        }
        // The next accept is started only now, so there is one at a time, and a refused connection
        // does not stop the loop.
        self->Accept();
    });
}

}  // namespace qel
