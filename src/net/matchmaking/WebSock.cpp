/*
 * Opens one WebSocket over plain TCP or TLS and runs it as coroutines on the given io_context:
 * Main connects and then reads until the stream ends, while Write drains the outbox. Start parses
 * the address, picks the stream type and hands Main a shared_ptr to the WebSock, so both objects
 * live while it runs. They share two flags: open gates sending and both loops, and cancelled keeps
 * OnDisconnected from being raised after Cancel. The flags are plain bools, so calls must stay on
 * the thread that runs the io_context.
 */
#include "net/matchmaking/WebSock.h"

#include "foundation/core/EngineLog.h"
#include "foundation/core/Log.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <boost/url/parse.hpp>

#include <openssl/ssl.h>

#include <chrono>
#include <stdexcept>

namespace qel {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace {

struct Address {
    bool secure = false;
    std::string host;
    std::string port;
    std::string target;
};

// Throws std::runtime_error for text that is no URI, a scheme other than ws or wss, or an empty
// host. Start logs the exception's text, so the messages don't quote the address.
Address ParseAddress(const std::string& uri)
{
    auto parsed = boost::urls::parse_uri(uri);
    if (!parsed)
        throw std::runtime_error("invalid address");
    Address out;
    const std::string scheme(parsed->scheme());
    if (scheme == "wss")
        out.secure = true;
    else if (scheme != "ws")
        throw std::runtime_error("unsupported scheme " + scheme);
    out.host = std::string(parsed->host_address());
    if (out.host.empty())
        throw std::runtime_error("no host");
    out.port = parsed->has_port() ? std::string(parsed->port()) : (out.secure ? "443" : "80");
    // Path and query stay percent-encoded because they go into the HTTP upgrade request. An empty
    // path with the query x=1 gives "/?x=1".
    out.target = std::string(parsed->encoded_path());
    if (out.target.empty())
        out.target = "/";
    if (parsed->has_query())
        out.target += "?" + std::string(parsed->encoded_query());
    return out;
}

} // namespace

// The running connection: its stream, its outbox and its two loops. Held by the WebSock and by
// its own coroutines, so it lives until the last loop has ended.
class WebSock::Connection : public std::enable_shared_from_this<Connection> {
public:
    // The context sits in the base class because base members are destroyed after the derived
    // ones, hence after the stream that uses it.
    explicit Connection(std::shared_ptr<asio::ssl::context> tls) : tlsContext(std::move(tls)) {}
    virtual ~Connection() = default;
    // Outlives the stream of the derived connection (null for plain ws).
    const std::shared_ptr<asio::ssl::context> tlsContext;
    virtual void Run(std::shared_ptr<WebSock> owner) = 0;
    virtual void Send(std::string message) = 0;
    virtual void Cancel() = 0;
    bool open = false;
    bool cancelled = false;
};

namespace {

template <class Stream>
class ConnectionOf final : public WebSock::Connection {
public:
    // The trailing arguments build the stream's lowest layers: the io_context alone for ws, the
    // io_context and the TLS context for wss.
    template <class... A>
    ConnectionOf(asio::io_context& io, Address address, std::shared_ptr<asio::ssl::context> tls, A&&... streamArgs)
        : Connection(std::move(tls)), _io(io), _address(std::move(address)), _ws(std::forward<A>(streamArgs)...)
    {
    }

    void Run(std::shared_ptr<WebSock> owner) override
    {
        auto self = std::static_pointer_cast<ConnectionOf>(shared_from_this());
        asio::co_spawn(_io, Main(self, std::move(owner)), asio::detached);
    }

    void Send(std::string message) override
    {
        if (!open || message.empty())
            return;
        _outbox.push_back(std::move(message));
        // A message stays at the front of the outbox while it is being written, so a size of 1
        // after the push means that no Write is running. Starting a second one would put two
        // writes on the stream at once, which Beast forbids.
        if (_outbox.size() == 1) {
            auto self = std::static_pointer_cast<ConnectionOf>(shared_from_this());
            asio::co_spawn(_io, Write(self), asio::detached);
        }
    }

    void Cancel() override
    {
        // The flags are set before the socket closes, so a loop resumed by the aborted operation
        // already sees them. No WebSocket close frame is sent, and errors are ignored because the
        // socket may not be open yet.
        cancelled = true;
        open = false;
        boost::system::error_code ignored;
        auto& socket = beast::get_lowest_layer(_ws).socket();
        socket.shutdown(tcp::socket::shutdown_both, ignored);
        socket.close(ignored);
    }

private:
    static asio::awaitable<void> Main(std::shared_ptr<ConnectionOf> self, std::shared_ptr<WebSock> owner)
    {
        try {
            co_await self->Connect();
        } catch (const std::exception& failure) {
            // A failure after Cancel is the expected result of closing the socket, so it is
            // neither logged nor raised.
            if (!self->cancelled) {
                Log::Warning(std::string("Can't connect to websocket: ") + failure.what());
                owner->OnDisconnected.Raise(*owner);
            }
            co_return;
        }
        // Closing the socket does not stop a name lookup, so a connect cancelled during that step
        // can still succeed; it is dropped here before OnConnected.
        if (self->cancelled)
            co_return;
        self->open = true;
        try {
            owner->OnConnected.Raise(*owner);
            co_await self->Listen(*owner);
        } catch (const boost::system::system_error& failure) {
            if (self->cancelled || failure.code() == asio::error::operation_aborted)
                Log::Info("WebSock canceled");
            else if (failure.code() != websocket::error::closed)
                Log::Info(std::string("WebSock exception ") + failure.what());
        } catch (const std::exception& failure) {
            Log::Info(std::string("WebSock exception ") + failure.what());
        }
        // Closed before the event goes out, so a handler of OnDisconnected finds IsConnected false
        // and its messages are dropped. Emptying the outbox also ends a suspended Write once it
        // resumes.
        self->open = false;
        self->_outbox.clear();
        boost::system::error_code ignored;
        beast::get_lowest_layer(self->_ws).socket().close(ignored);
        if (!self->cancelled) {
            self->cancelled = true;
            owner->OnDisconnected.Raise(*owner);
        }
        owner->OnConnected.Clear();
        owner->OnMessage.Clear();
        owner->OnDisconnected.Clear();
    }

    asio::awaitable<void> Connect()
    {
        tcp::resolver resolver(_io);
        auto endpoints = co_await resolver.async_resolve(_address.host, _address.port, asio::use_awaitable);
        // Set once after the lookup, so the TCP connect and the TLS handshake share these 30
        // seconds; the lookup itself is not covered.
        beast::get_lowest_layer(_ws).expires_after(std::chrono::seconds(30));
        co_await beast::get_lowest_layer(_ws).async_connect(endpoints, asio::use_awaitable);
        // The plain stream has no TLS layer, so this branch must not be compiled for it.
        if constexpr (!std::is_same_v<Stream, beast::tcp_stream>) {
            auto& tls = _ws.next_layer();
            // The parse serves only as a test: an error means that the host is a name, not an
            // address literal.
            boost::system::error_code notAnAddress;
            asio::ip::make_address(_address.host, notAnAddress);
            // The server name goes out for host names only, never for address literals.
            if (notAnAddress && !SSL_set_tlsext_host_name(tls.native_handle(), _address.host.c_str()))
                throw std::runtime_error("cannot set the TLS server name");
            tls.set_verify_mode(asio::ssl::verify_peer);
            tls.set_verify_callback(asio::ssl::host_name_verification(_address.host));
            co_await tls.async_handshake(asio::ssl::stream_base::client, asio::use_awaitable);
        }
        // The WebSocket stream has its own timers from here on. Beast requires the TCP stream's
        // timer to be off then, or the two would conflict.
        beast::get_lowest_layer(_ws).expires_never();
        websocket::stream_base::timeout timeout{};
        timeout.handshake_timeout = std::chrono::seconds(30);
        // Idle pings at half the idle time: one every 20 s.
        timeout.idle_timeout = std::chrono::seconds(40);
        timeout.keep_alive_pings = true;
        _ws.set_option(timeout);
        _ws.read_message_max(WebSock::MaxMessageBytes);
        // Write cuts messages into frames itself, so Beast must not split them again.
        _ws.auto_fragment(false);
        _ws.text(true);
        co_await _ws.async_handshake(_address.host + ":" + _address.port, _address.target, asio::use_awaitable);
    }

    asio::awaitable<void> Listen(WebSock& owner)
    {
        Log::Trace("WebSock: started listening");
        while (open) {
            std::string message;
            char buffer[WebSock::ReceiveChunkSize];
            // A message may arrive in many pieces; it is raised only when its last frame has been
            // read in full. 2500 bytes take at least three reads of up to 1024.
            do {
                const std::size_t n = co_await _ws.async_read_some(asio::buffer(buffer), asio::use_awaitable);
                message.append(buffer, n);
            } while (!_ws.is_message_done());
            owner.OnMessage.Raise(message, owner);
        }
    }

    static asio::awaitable<void> Write(std::shared_ptr<ConnectionOf> self)
    {
        while (!self->_outbox.empty() && self->open) {
            // Copied, not referenced: Main may clear the outbox while the write below is
            // suspended, and the buffer must stay valid until the write completes.
            const std::string message = self->_outbox.front();
            const std::size_t chunk = static_cast<std::size_t>(WebSock::SendChunkSize);
            for (std::size_t at = 0; at < message.size() && self->open; at += chunk) {
                const std::size_t size = std::min(chunk, message.size() - at);
                // Only the final frame carries the end mark. For 2500 bytes the frames are 1024,
                // 1024 and 452 long, and last is true at 2048 + 452 = 2500.
                const bool last = at + size == message.size();
                try {
                    co_await self->_ws.async_write_some(last, asio::buffer(message.data() + at, size),
                                                        asio::use_awaitable);
                } catch (const std::exception& failure) {
                    EngineLog::Log(std::string("WebSock.SendAsync exception: ") + failure.what());
                }
            }
            // Main may have emptied the outbox during the write, and pop_front on an empty deque
            // is undefined.
            if (!self->_outbox.empty())
                self->_outbox.pop_front();
        }
        self->_outbox.clear();
    }

    asio::io_context& _io;
    Address _address;
    websocket::stream<Stream> _ws;
    std::deque<std::string> _outbox;
};

} // namespace

std::shared_ptr<WebSock> WebSock::Create(asio::io_context& io, std::string uri, Settings settings)
{
    // Start calls shared_from_this, which needs an owning shared_ptr to exist already, so the
    // constructor cannot start the connection. The constructor is private, hence new instead of
    // make_shared.
    std::shared_ptr<WebSock> sock(new WebSock(io, std::move(uri), std::move(settings)));
    sock->Start();
    return sock;
}

WebSock::WebSock(asio::io_context& io, std::string uri, Settings settings)
    : _io(io), _uri(std::move(uri)), _settings(std::move(settings))
{
}

// Main holds a shared_ptr to this object while it runs, so letting go of the last outside
// reference does not end a live connection; Destroy does.
WebSock::~WebSock()
{
    if (_connection)
        _connection->Cancel();
}

std::string WebSock::WithoutQuery(const std::string& uri)
{
    // Cuts at whichever of the two marks comes first, without parsing, so it also works on an
    // address that ParseAddress would refuse.
    const auto cut = uri.find_first_of("?#");
    return cut == std::string::npos ? uri : uri.substr(0, cut);
}

void WebSock::Start()
{
    Log::Trace("Web Sock connecting to: " + WithoutQuery(_uri));
    Address address;
    // A refused address and a CA file that cannot be loaded end in the same catch. _connection is
    // then still null, so IsConnected stays false and SendMessage drops its text.
    try {
        address = ParseAddress(_uri);
        if (address.secure) {
            auto tls = std::make_shared<asio::ssl::context>(asio::ssl::context::tls_client);
            tls->set_default_verify_paths();
            if (!_settings.extraCaFile.empty())
                tls->load_verify_file(_settings.extraCaFile);
            tls->set_verify_mode(asio::ssl::verify_peer);
            using Tls = beast::ssl_stream<beast::tcp_stream>;
            asio::ssl::context& context = *tls;
            _connection = std::make_shared<ConnectionOf<Tls>>(_io, address, tls, _io, context);
        } else {
            _connection = std::make_shared<ConnectionOf<beast::tcp_stream>>(_io, address, nullptr, _io);
        }
    } catch (const std::exception& failure) {
        // Reported from the loop, never from inside the constructor's caller.
        const std::string text = failure.what();
        // The posted handler keeps the object alive until it has run, even if the caller has let
        // go of it. Posting also gives the caller time to attach handlers after Create returns.
        auto self = shared_from_this();
        asio::post(_io, [self, text] {
            Log::Warning("Can't connect to websocket: " + text);
            self->OnDisconnected.Raise(*self);
        });
        return;
    }
    _connection->Run(shared_from_this());
}

bool WebSock::IsConnected() const
{
    return _connection && _connection->open;
}

void WebSock::SendMessage(std::string message)
{
    if (_connection)
        _connection->Send(std::move(message));
}

void WebSock::Destroy()
{
    // Handlers go first, so the ending that Cancel sets off finds none to call. Main resumes later
    // on the io_context and lets go of its references then.
    OnConnected.Clear();
    OnMessage.Clear();
    OnDisconnected.Clear();
    if (_connection)
        _connection->Cancel();
}

} // namespace qel
