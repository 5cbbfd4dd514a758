/*
 * Serves plain HTTP, optional TLS and the matchmaking WebSocket on the loopback interface, as
 * coroutines on one io context. Accept starts Serve for a connection, which reads requests in a
 * loop and passes them to Backend::Handle; that answers from a control, a data file, a queued
 * script or the method table, tried in that order. An upgrade at "/ws" turns the connection into a
 * Session, whose Read loop calls back into the matchmaking queue. The queue, scripts and recorded
 * requests are shared without locks, so one thread must run the context. Nothing is accepted until
 * Start is called.
 */
#include "TestBackend.h"

#include "methods/Families.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <boost/url/parse.hpp>
#include <boost/url/url.hpp>

#include <algorithm>
#include <iostream>
#include <sstream>

namespace testbackend {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace json = boost::json;
using tcp = asio::ip::tcp;

namespace {

// A request body over 262144 bytes makes the read in Serve fail, which ends the connection without
// a reply.
constexpr std::size_t MAX_BODY = 256 * 1024;

// Pairs are split before they are decoded, so an escaped "%26" or "%3D" stays part of its name or
// value. "a=1&&b&c=x=y" appends ("a", "1"), ("b", "") and ("c", "x=y"): empty pairs are skipped, a
// bare name gets an empty value and the first "=" divides the pair. What `out` already holds is
// kept.
void ParseForm(std::string_view text, Fields& out)
{
    while (!text.empty()) {
        const auto amp = text.find('&');
        const std::string_view pair = text.substr(0, amp);
        text = amp == std::string_view::npos ? std::string_view() : text.substr(amp + 1);
        if (pair.empty())
            continue;
        const auto eq = pair.find('=');
        out.emplace_back(FormDecode(pair.substr(0, eq)), eq == std::string_view::npos ? std::string() : FormDecode(pair.substr(eq + 1)));
    }
}

} // namespace

// One matchmaking WebSocket connection; every step runs on the io thread. After the handshake
// the frames are read and written by hand, so that the fragments a client sends can be recorded
// as they arrived.
class Backend::MatchmakingSession : public std::enable_shared_from_this<MatchmakingSession> {
public:
    explicit MatchmakingSession(std::string userId) : userId(std::move(userId)) {}
    virtual ~MatchmakingSession() = default;

    void Push(const json::object& message) { Send(0x1, json::serialize(message)); }
    // Starts the closing handshake from the server's side.
    void Close() { Send(0x8, std::string("\x03\xE8", 2)); }

    // One unmasked frame, queued behind the frames before it.
    void Send(std::uint8_t opcode, const std::string& payload)
    {
        std::string frame;
        // The high bit marks a whole, unfragmented message, so a text push starts with 0x81 and a
        // close with 0x88.
        frame += static_cast<char>(0x80 | opcode);
        // A length below 126 fits in the second byte. Up to 65535 that byte is 126 and two bytes
        // follow, high byte first, so 300 goes out as 126, 1, 44. Longer payloads use 127 and
        // eight bytes. The mask bit stays clear, as the protocol demands of a server.
        if (payload.size() < 126) {
            frame += static_cast<char>(payload.size());
        } else if (payload.size() <= 0xFFFF) {
            frame += static_cast<char>(126);
            frame += static_cast<char>(payload.size() >> 8);
            frame += static_cast<char>(payload.size() & 0xFF);
        } else {
            frame += static_cast<char>(127);
            for (int shift = 56; shift >= 0; shift -= 8)
                frame += static_cast<char>((static_cast<std::uint64_t>(payload.size()) >> shift) & 0xFF);
        }
        frame += payload;
        _outbox.push_back(std::move(frame));
        // The frame being written stays at the front until it is out, so a size of 1 means that no
        // writer is running. Starting a writer at a larger size would put two writes on one stream
        // and mix their bytes.
        if (_outbox.size() == 1)
            StartWriting();
    }

    virtual void StartWriting() = 0;
    virtual void Shutdown() = 0;

    // Frames in the order they are to be sent; the front one may be in the middle of a write and
    // must not be changed or removed by anyone but the writer.
    std::deque<std::string> _outbox;
    const std::string userId;
    // Set once either side has begun to close. Backend::Push then passes the session over, and the
    // writer shuts the socket down after the close frame.
    bool closed = false;
    // The number of this session's latest search among all searches; 0 before the first.
    std::uint64_t search = 0;
};

namespace {

constexpr std::size_t MAX_FRAME = 1024 * 1024;

// Binds a session to its stream type, so that plain and TLS connections share one implementation.
// The WebSocket stream is used for the handshake; afterwards reads and writes go to the layer
// below it.
template <class Stream>
class Session final : public Backend::MatchmakingSession {
public:
    Session(websocket::stream<Stream> ws, std::string userId)
        : MatchmakingSession(std::move(userId)), _ws(std::move(ws))
    {
    }

    void StartWriting() override
    {
        // The writer coroutine owns a shared pointer, so the session lives until the write has
        // ended even if Read has returned meanwhile.
        auto self = std::static_pointer_cast<Session>(shared_from_this());
        asio::co_spawn(_ws.get_executor(), Write(self), asio::detached);
    }

    void Shutdown() override
    {
        // Errors are ignored because the peer may have gone first. Closing the socket also makes a
        // pending read fail, which is what ends the Read loop after a close from this side.
        boost::system::error_code ignored;
        beast::get_lowest_layer(_ws).socket().shutdown(tcp::socket::shutdown_both, ignored);
        beast::get_lowest_layer(_ws).socket().close(ignored);
    }

    static asio::awaitable<void> Write(std::shared_ptr<Session> self)
    {
        // Runs until the queue is empty and then ends; the next Send starts a new writer. Frames
        // queued during a write are picked up by the loop without one.
        try {
            while (!self->_outbox.empty()) {
                co_await asio::async_write(self->_ws.next_layer(), asio::buffer(self->_outbox.front()),
                                           asio::use_awaitable);
                // The opcode has to be taken before the frame is popped. Once a close frame is out
                // and `closed` is set, the socket is shut down and frames queued behind it are not
                // sent.
                const bool wasClose = (static_cast<std::uint8_t>(self->_outbox.front()[0]) & 0x0F) == 0x8;
                self->_outbox.pop_front();
                if (wasClose && self->closed) {
                    self->Shutdown();
                    break;
                }
            }
        } catch (const std::exception&) {
            // An emptied queue lets the next Send see a size of 1 and try a writer again; leftover
            // frames would keep the session from ever writing.
            self->_outbox.clear();
        }
    }

    asio::awaitable<std::uint64_t> ReadBytes(std::size_t count, unsigned char* out)
    {
        // Completes when all `count` bytes are in. A connection that ends sooner throws, and Read
        // treats that as the end of the session.
        co_await asio::async_read(_ws.next_layer(), asio::buffer(out, count), asio::use_awaitable);
        co_return count;
    }

    asio::awaitable<void> Read(Backend& backend)
    {
        // Collects the fragments of one message. It lives outside the loop because a message may
        // span several frames, with control frames in between.
        std::string message;
        try {
            Push({{"status", "normal"}});
            for (;;) {
                unsigned char head[2];
                co_await ReadBytes(2, head);
                const bool fin = (head[0] & 0x80) != 0;
                const std::uint8_t opcode = head[0] & 0x0F;
                const bool masked = (head[1] & 0x80) != 0;
                std::uint64_t length = head[1] & 0x7F;
                // 126 and 127 are markers for a longer length field, high byte first. The two
                // bytes 1 and 44 after a 126 mean 1 * 256 + 44 = 300.
                if (length == 126) {
                    unsigned char ext[2];
                    co_await ReadBytes(2, ext);
                    length = (std::uint64_t(ext[0]) << 8) | ext[1];
                } else if (length == 127) {
                    unsigned char ext[8];
                    co_await ReadBytes(8, ext);
                    length = 0;
                    for (unsigned char b : ext)
                        length = (length << 8) | b;
                }
                // The frame's own length is tested first, which keeps the sum after it from
                // overflowing on a huge 64-bit length. The sum holds a fragmented message to the
                // same 1048576 bytes as a single frame. Both tests come before the payload is
                // allocated.
                if (length > MAX_FRAME || message.size() + length > MAX_FRAME)
                    break;
                // With an all-zero mask the XOR below leaves an unmasked payload as it is, so both
                // kinds of frame take the same path.
                unsigned char mask[4] = {0, 0, 0, 0};
                if (masked)
                    co_await ReadBytes(4, mask);
                std::string payload(static_cast<std::size_t>(length), '\0');
                if (length > 0)
                    co_await ReadBytes(payload.size(), reinterpret_cast<unsigned char*>(payload.data()));
                for (std::size_t i = 0; i < payload.size(); ++i)
                    payload[i] = static_cast<char>(payload[i] ^ mask[i % 4]);

                if (opcode == 0x8) {
                    // The old value of `closed` tells an answer to this side's close from a close
                    // the client began. The first needs no further frame; the second is answered
                    // with the client's own two-byte status code, and the writer shuts the socket
                    // down after sending it.
                    const bool weStarted = closed;
                    closed = true;
                    if (weStarted)
                        Shutdown();
                    else
                        Send(0x8, payload.substr(0, 2));
                    break;
                }
                // Control frames are dealt with before `message` is touched, so a ping between two
                // fragments does not disturb the message being collected. The pong carries the
                // ping's payload back.
                if (opcode == 0x9) {
                    Send(0xA, payload);
                    continue;
                }
                if (opcode == 0xA)
                    continue;
                // Recorded per fragment, before it is known whether the whole makes sense: a
                // message sent in three parts leaves three "frame" entries and at most one
                // "message" entry.
                backend.RecordFrame(userId, opcode, fin, payload.size());
                message += payload;
                if (!fin)
                    continue;
                std::string text = std::move(message);
                // A moved-from string has no specified content, so it is cleared before the next
                // message is collected in it.
                message.clear();
                boost::system::error_code error;
                json::value value = json::parse(text, error);
                // Text that is not a JSON object with a string "method" is dropped and the
                // connection stays open. Just its frames show up in the record.
                if (error || !value.is_object())
                    continue;
                const json::value* method = value.as_object().if_contains("method");
                if (!method || !method->is_string())
                    continue;
                backend.RecordMessage(userId, text);
                if (method->as_string() == "find_opponent")
                    backend.FindOpponent(shared_from_this());
                else if (method->as_string() == "stop_find_opponent")
                    backend.StopFindOpponent(shared_from_this());
            }
        } catch (const std::exception&) {
        }
        // Reached however the loop ends, by a close, an oversized frame or a lost connection, so
        // an ended session does not stay in the queue to be paired with the next player.
        backend.StopFindOpponent(shared_from_this());
    }

    websocket::stream<Stream> _ws;
};

template <class Stream>
void ShutdownStream(Stream& stream)
{
    // The lowest layer is the TCP stream for both plain and TLS connections, which lets one
    // function serve both. An error means that the peer is already gone.
    boost::system::error_code ignored;
    beast::get_lowest_layer(stream).socket().shutdown(tcp::socket::shutdown_both, ignored);
}

template <class Stream>
asio::awaitable<void> Serve(Backend& backend, Stream stream)
{
    // Kept across requests, since a read may already have taken in the start of the next request
    // on the same connection.
    beast::flat_buffer buffer;
    try {
        for (;;) {
            // Renewed for each request, so the 30 seconds also limit how long a kept-alive
            // connection may sit idle before its next request.
            beast::get_lowest_layer(stream).expires_after(std::chrono::seconds(30));
            // A parser handles a single message, hence a new one for each turn of the loop.
            http::request_parser<http::string_body> parser;
            parser.body_limit(MAX_BODY);
            parser.header_limit(16 * 1024);
            co_await http::async_read(stream, buffer, parser, asio::use_awaitable);
            http::request<http::string_body> request = parser.release();
            auto target = boost::urls::parse_origin_form(request.target());
            if (!target) {
                http::response<http::string_body> bad{http::status::bad_request, request.version()};
                bad.prepare_payload();
                co_await http::async_write(stream, bad, asio::use_awaitable);
                break;
            }
            const std::string path = std::string(target->path());
            Fields fields;
            // The query is passed on still encoded, because ParseForm must find the separators
            // before the escapes are resolved.
            ParseForm(target->encoded_query(), fields);

            if (websocket::is_upgrade(request) && path == "/ws") {
                // The token is checked before the upgrade, so a refusal is an ordinary HTTP 403.
                // The attempt is recorded either way, with an empty user standing for a refused
                // one.
                auto user = backend.UserOfToken(Value(fields, "token"));
                backend.RecordConnect(user ? *user : std::string());
                if (!user) {
                    http::response<http::string_body> refused{http::status::forbidden, request.version()};
                    refused.prepare_payload();
                    co_await http::async_write(stream, refused, asio::use_awaitable);
                    break;
                }
                // A player may wait in silence for longer than 30 seconds; the HTTP deadline would
                // cut the WebSocket off.
                beast::get_lowest_layer(stream).expires_never();
                websocket::stream<Stream> ws(std::move(stream));
                // The upgrade request has already been read from the stream, so it is handed over
                // instead of being read again.
                co_await ws.async_accept(request, asio::use_awaitable);
                auto session = std::make_shared<Session<Stream>>(std::move(ws), *user);
                backend.AddSession(session);
                // This coroutine's shared pointer keeps the session alive while it is read from;
                // the backend's list holds a weak one.
                co_await session->Read(backend);
                // Returns rather than breaks, since `stream` has been moved from and must not
                // reach the shutdown at the end.
                co_return;
            }

            const auto contentType = request[http::field::content_type];
            // The body's pairs land behind the query's. Lookups take the first match, so a name
            // given in both places has the query's value.
            if (request.method() == http::verb::post && contentType.starts_with("application/x-www-form-urlencoded"))
                ParseForm(request.body(), fields);
            Reply reply = backend.Handle(std::string(request.method_string()), path, fields,
                                         std::string(request[http::field::user_agent]));
            if (path.starts_with("/data/") && backend.Config().dataDelay.count() > 0) {
                // Waiting on a timer suspends this connection alone; a blocking sleep would hold
                // up all the others on the thread.
                asio::steady_timer wait(stream.get_executor(), backend.Config().dataDelay);
                co_await wait.async_wait(asio::use_awaitable);
            }
            http::response<http::string_body> response{static_cast<http::status>(reply.status), request.version()};
            response.set(http::field::content_type, reply.contentType);
            response.keep_alive(request.keep_alive());
            response.body() = std::move(reply.body);
            response.prepare_payload();
            co_await http::async_write(stream, response, asio::use_awaitable);
            if (!response.keep_alive())
                break;
        }
    } catch (const std::exception&) {
    }
    ShutdownStream(stream);
}

// Serves both listeners: with a null `tls` the socket goes straight to Serve, otherwise through a
// handshake first. `backend`, `acceptor` and `tls` are references and must outlive the loop.
asio::awaitable<void> Accept(Backend& backend, tcp::acceptor& acceptor, asio::ssl::context* tls)
{
    for (;;) {
        boost::system::error_code error;
        tcp::socket socket = co_await acceptor.async_accept(asio::redirect_error(asio::use_awaitable, error));
        // A failed accept, such as a client that gave up early, does not end the listener. An
        // aborted operation does, as that means the acceptor was closed or cancelled.
        if (error) {
            if (error == asio::error::operation_aborted)
                co_return;
            continue;
        }
        if (!tls) {
            asio::co_spawn(acceptor.get_executor(), Serve(backend, beast::tcp_stream(std::move(socket))), asio::detached);
            continue;
        }
        // The lambda takes everything as parameters and captures nothing. Parameters are kept in
        // the coroutine's own frame, while captures would be gone with the lambda object at the
        // end of the loop's turn.
        auto handshake = [](Backend& backend, tcp::socket socket, asio::ssl::context& tls) -> asio::awaitable<void> {
            beast::ssl_stream<beast::tcp_stream> stream(beast::tcp_stream(std::move(socket)), tls);
            // The handshake has its own deadline and its own coroutine, so a client that connects
            // and says nothing neither stays for good nor holds up the next accept.
            beast::get_lowest_layer(stream).expires_after(std::chrono::seconds(30));
            try {
                co_await stream.async_handshake(asio::ssl::stream_base::server, asio::use_awaitable);
            } catch (const std::exception&) {
                co_return;
            }
            co_await Serve(backend, std::move(stream));
        };
        asio::co_spawn(acceptor.get_executor(), handshake(backend, std::move(socket), *tls), asio::detached);
    }
}

} // namespace

// Sets up the listeners but starts no work. Controls are registered before the families, so a
// family that adds a control at the same path replaces the backend's own. A port that cannot be
// bound, or a certificate that cannot be loaded, throws from here.
Backend::Backend(asio::io_context& io, Settings settings)
    : _io(io), _settings(std::move(settings)), _acceptor(io), _tlsAcceptor(io), _accounts(_settings.tokenPrefix)
{
    RegisterControls();
    _families = MakeFamilies(*this);
    for (auto& family : _families)
        family->Register(_table);
    const tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(_settings.port));
    _acceptor.open(endpoint.protocol());
    _acceptor.set_option(tcp::acceptor::reuse_address(true));
    _acceptor.bind(endpoint);
    _acceptor.listen();
    // Asked of the socket rather than taken from the settings: with port 0 the system picks a free
    // port, and this is how it becomes known. The TLS listener below always works that way.
    _port = _acceptor.local_endpoint().port();
    if (!_settings.tlsCert.empty()) {
        _tls = std::make_unique<asio::ssl::context>(asio::ssl::context::tls_server);
        _tls->use_certificate_chain_file(_settings.tlsCert.string());
        _tls->use_private_key_file(_settings.tlsKey.string(), asio::ssl::context::pem);
        const tcp::endpoint tlsEndpoint(asio::ip::make_address("127.0.0.1"), 0);
        _tlsAcceptor.open(tlsEndpoint.protocol());
        _tlsAcceptor.bind(tlsEndpoint);
        _tlsAcceptor.listen();
        _tlsPort = _tlsAcceptor.local_endpoint().port();
    }
    // Opened for appending, so entries of earlier runs stay in the log.
    if (!_settings.requestLog.empty())
        _requestLog.open(_settings.requestLog, std::ios::app);
}

Backend::~Backend() = default;

void Backend::Start()
{
    // The coroutines begin once the io context runs. They refer to this backend and its acceptors,
    // which therefore have to stay in place while it does.
    asio::co_spawn(_io, Accept(*this, _acceptor, nullptr), asio::detached);
    if (_tls)
        asio::co_spawn(_io, Accept(*this, _tlsAcceptor, _tls.get()), asio::detached);
}

void Backend::AddSession(const std::shared_ptr<MatchmakingSession>& session)
{
    // Sessions are held weakly and leave the list here, when the next one arrives. Until then
    // expired entries remain, which is why the loops over the list test what lock() returns.
    std::erase_if(_sessions, [](const std::weak_ptr<MatchmakingSession>& w) { return w.expired(); });
    _sessions.push_back(session);
}

void Backend::RecordConnect(const std::string& userId)
{
    Record("WS", "/ws", "connect", {{"user", userId.empty() ? "(refused)" : userId}}, "");
}

void Backend::RecordFrame(const std::string& userId, int opcode, bool fin, std::size_t bytes)
{
    Record("WS", "/ws", "frame",
           {{"user", userId}, {"opcode", std::to_string(opcode)}, {"fin", fin ? "1" : "0"}, {"bytes", std::to_string(bytes)}},
           "");
}

void Backend::RecordMessage(const std::string& userId, const std::string& text)
{
    Record("WS", "/ws", "message", {{"user", userId}, {"text", text}}, "");
}

std::string Backend::Visible(const std::string& name, const std::string& value) const
{
    // The key is reported as a verdict, not as text. With no key configured a non-empty value
    // counts as a match; with one, it has to be equal.
    if (name == "http_key") {
        if (value.empty())
            return "(empty)";
        return !_settings.httpKey || value == *_settings.httpKey ? "(matches)" : "(wrong)";
    }
    if (name == "token") {
        // A session token is named by the order it was issued in, so a test can tell an old
        // one from a new one without seeing either.
        if (auto issued = _accounts.SessionNumber(value))
            return "(session " + std::to_string(*issued) + ")";
    }
    // A token that names no issued session falls through to here and is shown as set or empty,
    // like the other secrets.
    if (name == "token" || name == "secure_token" || name == "firebase_token" || name == "local_id")
        return value.empty() ? "(empty)" : "(set)";
    return value;
}

void Backend::Record(const std::string& httpMethod, const std::string& path, const std::string& command,
                     const Fields& fields, const std::string& userAgent)
{
    json::array pairs;
    for (const auto& [name, value] : fields) {
        // The method has its own key in the entry, so it is left out of the arguments. The rest
        // keep their order and duplicates.
        if (name == "method")
            continue;
        pairs.push_back(json::array{json::string(name), json::string(Visible(name, value))});
    }
    json::object entry{{"http", httpMethod}, {"path", path},      {"method", command},
                       {"args", std::move(pairs)}, {"userAgent", userAgent}};
    if (_requestLog.is_open()) {
        _requestLog << json::serialize(entry) << '\n';
        // Flushed per entry, so the log can be followed while the backend runs.
        _requestLog.flush();
    }
    _requests.push_back(std::move(entry));
}

Reply Backend::Handle(const std::string& httpMethod, const std::string& path, const Fields& fields,
                      const std::string& userAgent)
{
    // The order below matters. Control and data requests return before Record, so they leave no
    // entry and use up no script; a script in turn takes precedence over the real method.
    const std::string command = Value(fields, "method");
    const Call call{path, command, fields, _accounts.UserOfToken(Value(fields, "token"))};
    if (path.starts_with("/_test/")) {
        const Handler* control = _table.Control(path);
        return control ? (*control)(call) : Reply{404, "text/plain", "not found"};
    }
    // The prefix is 6 characters long, so "/data/a/b.json" asks Static for "a/b.json".
    if (path.starts_with("/data/"))
        return Static(path.substr(6));
    Record(httpMethod, path, command, fields, userAgent);

    // Scripts are queued by method name alone, whatever the path. A call without a method uses the
    // queue of the empty name.
    auto& scripts = _scripts[command];
    if (!scripts.empty()) {
        Script& script = scripts.front();
        // Copied first, because pop_front destroys the entry that `script` refers to. A script
        // with count 2 answers two calls and is removed during the second; a count of 0 or less
        // still answers one.
        Script now = script;
        if (--script.count <= 0)
            scripts.pop_front();
        // The most specific answer wins: a status other than 0, then a raw body, then a reply
        // object completed by Success, and a failure if none of them was given.
        if (now.status != 0)
            return Reply{now.status, "text/plain", now.body.empty() ? "scripted status" : now.body};
        if (!now.body.empty())
            return Reply{200, "application/json", now.body};
        if (now.reply)
            return Success(*now.reply, call);
        return Failure(now.errorId, now.errorDescription, command);
    }
    if (const Handler* handler = _table.Method(path, command))
        return (*handler)(call);
    // "*" is a family's fallback for a whole path, asked when no handler has the exact name.
    if (const Handler* handler = _table.Method(path, "*"))
        return (*handler)(call);
    // Any other remote call succeeds with no data.
    if (path == "/entry.php")
        return Success({}, call);
    return Reply{404, "text/plain", "not found"};
}

Reply Backend::Failure(int errorId, const std::string& description, const std::string& method)
{
    // A refusal is still HTTP 200; the client learns of it from "success" and "errorId" in the
    // body.
    json::object reply{{"success", false}, {"errorId", errorId}, {"errorDescription", description}, {"method", method}};
    return Reply{200, "application/json", json::serialize(reply)};
}

Reply Backend::Success(json::object reply, const Call& call, const std::string& method)
{
    // Planted keys go out once, with the next successful "/entry.php" reply that is built here,
    // and replace keys of the same name. Replies on other paths leave them waiting, as do failures
    // and scripted raw bodies.
    if (call.path == "/entry.php") {
        for (auto& [key, value] : _inject)
            reply[key] = value;
        _inject.clear();
    }
    // The common keys are written last, so neither the method's data nor an injected key can
    // override them.
    reply["success"] = true;
    reply["errorId"] = 0;
    reply["errorDescription"] = "";
    reply["method"] = method.empty() ? call.method : method;
    reply["t"] = _fixedTime ? *_fixedTime
                            : std::chrono::duration_cast<std::chrono::seconds>(
                                  std::chrono::system_clock::now().time_since_epoch())
                                  .count();
    reply["qt"] = _queryTime;
    return Reply{200, "application/json", json::serialize(reply)};
}

int Backend::Push(const json::object& message, const std::optional<std::string>& userId)
{
    int count = 0;
    for (const auto& weak : _sessions) {
        auto session = weak.lock();
        // Without `userId` the message goes to all open sessions. The result counts sessions it
        // was queued for, not deliveries.
        if (!session || session->closed || (userId && session->userId != *userId))
            continue;
        session->Push(message);
        ++count;
    }
    return count;
}

void Backend::PushLater(std::vector<json::object> messages, int intervalMs)
{
    // Waits before each message, the first included: three messages at 100 ms go out after about
    // 100, 200 and 300 ms. The sessions are looked up anew at each send, so a player who connects
    // in between gets the rest. The messages are passed by value because the request that brought
    // them is finished by then.
    auto send = [](Backend& backend, std::vector<json::object> messages, int intervalMs) -> asio::awaitable<void> {
        asio::steady_timer timer(co_await asio::this_coro::executor);
        for (const auto& message : messages) {
            timer.expires_after(std::chrono::milliseconds(intervalMs));
            boost::system::error_code error;
            co_await timer.async_wait(asio::redirect_error(asio::use_awaitable, error));
            backend.Push(message);
        }
    };
    asio::co_spawn(_io, send(*this, std::move(messages), intervalMs), asio::detached);
}

void Backend::RegisterControls()
{
    _table.AddControl("/_test/requests", [this](const Call&) {
        json::array all;
        for (const auto& entry : _requests)
            all.push_back(entry);
        return Reply{200, "application/json", json::serialize(all)};
    });
    _table.AddControl("/_test/script", [this](const Call& call) {
        const Fields& fields = call.fields;
        Script script;
        try {
            // An absent field takes its default, so a script with just a method makes the next
            // call fail with error 1. Text that is no number, or one out of range, throws and is
            // answered with 400 before anything is queued.
            script.count = std::stoi(Value(fields, "count").empty() ? "1" : Value(fields, "count"));
            script.errorId = Value(fields, "errorId").empty() ? 1 : std::stoi(Value(fields, "errorId"));
            script.status = Value(fields, "status").empty() ? 0 : std::stoi(Value(fields, "status"));
        } catch (const std::exception&) {
            return Reply{400, "text/plain", "bad script"};
        }
        script.errorDescription = Value(fields, "errorDescription");
        script.body = Value(fields, "body");
        if (const std::string* reply = Find(fields, "reply")) {
            boost::system::error_code error;
            json::value value = json::parse(*reply, error);
            if (error || !value.is_object())
                return Reply{400, "text/plain", "bad JSON"};
            script.reply = std::move(value.as_object());
        }
        // Appended behind earlier scripts for the method: one with count 2 followed by another
        // answers the first two calls, and the other takes the third.
        _scripts[Value(fields, "method")].push_back(script);
        return Reply{200, "application/json", R"({"success":true})"};
    });
    _table.AddControl("/_test/inject", [this](const Call& call) {
        for (const char* key : {"new_messages", "inventory_update"}) {
            if (const std::string* text = Find(call.fields, key)) {
                boost::system::error_code error;
                json::value value = json::parse(*text, error);
                if (error)
                    return Reply{400, "text/plain", "bad JSON"};
                // Stays until Success hands it out or a reset clears it. Planting the same key
                // again before that replaces the value.
                _inject[key] = std::move(value);
            }
        }
        return Reply{200, "application/json", R"({"success":true})"};
    });
    _table.AddControl("/_test/clock", [this](const Call& call) {
        try {
            // An empty or absent "t" returns to the system clock, and an absent "qt" sets the
            // query time back to 0, so each call defines both values afresh.
            _fixedTime = Value(call.fields, "t").empty() ? std::optional<std::int64_t>() : std::stoll(Value(call.fields, "t"));
            _queryTime = Value(call.fields, "qt").empty() ? 0 : std::stoll(Value(call.fields, "qt"));
        } catch (const std::exception&) {
            return Reply{400, "text/plain", "bad clock"};
        }
        return Reply{200, "application/json", R"({"success":true})"};
    });
    _table.AddControl("/_test/push", [this](const Call& call) {
        boost::system::error_code error;
        json::value value = json::parse(Value(call.fields, "message"), error);
        if (error || !(value.is_object() || value.is_array()))
            return Reply{400, "text/plain", "bad JSON"};
        int interval = 0;
        try {
            // -1 stands for no interval given. An explicit 0 is different: the messages then go
            // through the timer and follow the reply.
            interval = Value(call.fields, "interval_ms").empty() ? -1 : std::stoi(Value(call.fields, "interval_ms"));
        } catch (const std::exception&) {
            return Reply{400, "text/plain", "bad interval"};
        }
        std::vector<json::object> messages;
        if (value.is_object()) {
            messages.push_back(std::move(value.as_object()));
        } else {
            for (auto& message : value.as_array()) {
                if (!message.is_object())
                    return Reply{400, "text/plain", "bad JSON"};
                messages.push_back(std::move(message.as_object()));
            }
        }
        // Without an interval the pushes go out before this reply; with one they follow it
        // from the backend's timer, while the client goes on with whatever it does.
        int count = 0;
        if (interval < 0) {
            // Nothing else runs between these pushes, so they all reach the same sessions and the
            // last count holds for each message.
            for (const auto& message : messages)
                count = Push(message);
        } else {
            // The pushes have yet to happen, so this counts the sessions open now; the number may
            // have changed by the time they are sent.
            for (const auto& weak : _sessions)
                if (auto session = weak.lock(); session && !session->closed)
                    ++count;
            PushLater(std::move(messages), interval);
        }
        return Reply{200, "application/json", "{\"success\":true,\"sessions\":" + std::to_string(count) + "}"};
    });
    _table.AddControl("/_test/close", [this](const Call&) {
        int count = 0;
        for (const auto& weak : _sessions) {
            auto session = weak.lock();
            if (!session || session->closed)
                continue;
            // Set before the close frame is queued, because the writer looks at `closed` after
            // sending it to decide whether to shut the socket down. It also keeps later pushes and
            // a second close request away from this session.
            session->closed = true;
            session->Close();
            ++count;
        }
        return Reply{200, "application/json", "{\"success\":true,\"sessions\":" + std::to_string(count) + "}"};
    });
    _table.AddControl("/_test/reset", [this](const Call&) {
        _requests.clear();
        _scripts.clear();
        _inject.clear();
        // The families drop their own planted state. Open sessions and the queue of searching
        // players are not touched.
        for (auto& family : _families)
            family->Reset();
        return Reply{200, "application/json", R"({"success":true})"};
    });
}

Reply Backend::Static(const std::string& relative)
{
    if (_settings.data.empty())
        return Reply{404, "text/plain", "no data folder"};
    // Normalised before the test, so "a/../../b" becomes "../b" and is refused, while "a/../b"
    // becomes "b" and is served from the data folder.
    const std::filesystem::path wanted = std::filesystem::path(relative).lexically_normal();
    if (relative.empty() || wanted.is_absolute() || wanted.string().starts_with(".."))
        return Reply{404, "text/plain", "not found"};
    std::ifstream file(_settings.data / wanted, std::ios::binary);
    if (!file)
        return Reply{404, "text/plain", "not found"};
    std::ostringstream content;
    content << file.rdbuf();
    const bool isJson = wanted.extension() == ".json";
    return Reply{200, isJson ? "application/json" : "application/octet-stream", content.str()};
}

std::optional<std::string> Backend::UserOfToken(const std::string& token) const
{
    return _accounts.UserOfToken(token);
}

std::string Backend::NewMatchToken()
{
    // The running number keeps tokens of different matches apart, whatever the rest of the text
    // is.
    return "m" + std::to_string(_nextMatch++) + "-" + NewToken();
}

void Backend::FindOpponent(const std::shared_ptr<MatchmakingSession>& session)
{
    // Dropping the session's own entry keeps a repeated search from pairing a player with
    // themselves. Dropping expired ones ensures that the lock() further down gives a live session.
    std::erase_if(_looking, [&](const std::weak_ptr<MatchmakingSession>& w) {
        auto other = w.lock();
        return !other || other == session;
    });
    Record("WS", "/ws", "find_opponent", {{"user", session->userId}}, "");
    // Every search gets a new number, so a bot timer started for an earlier one can tell that it
    // is out of date.
    session->search = ++_searches;
    // A session joins the queue just when it is empty, so at most one is waiting. The next player
    // to search takes that one out, and both receive the same match token with the other's id.
    if (_looking.empty()) {
        _looking.push_back(session);
        session->Push({{"status", "findmatch"}, {"data", {{"can_stop", true}}}});
        if (_settings.pairBotAfter)
            PairWithBotLater(session);
        return;
    }
    auto other = _looking.front().lock();
    _looking.erase(_looking.begin());
    const std::string token = NewMatchToken();
    other->Push({{"status", "ingame"}, {"data", {{"token", token}, {"enemyId", session->userId}, {"srv", _settings.battleServer}}}});
    session->Push({{"status", "ingame"}, {"data", {{"token", token}, {"enemyId", other->userId}, {"srv", _settings.battleServer}}}});
}

namespace {

// Asks the bot service for a bot in match `token`, as "/botStart" is asked; true when the service
// took the request (HTTP 200). `config` reaches the bot's "bots.init".
asio::awaitable<bool> RequestBot(const Settings& settings, const std::string& token, const std::string& config)
{
    // The parse result merely refers to the text in the settings; the url built from it owns its
    // copy, to which the path and parameters are added with the needed escaping.
    auto base = boost::urls::parse_uri(settings.botService);
    if (!base) {
        std::cerr << "test-backend: the bot service address is not a URL\n";
        co_return false;
    }
    boost::urls::url url(*base);
    url.set_path("/botStart");
    url.params().append({"token", token});
    url.params().append({"srv", settings.battleServer});
    url.params().append({"config", config});
    if (!settings.botServiceToken.empty())
        url.params().append({"secure_token", settings.botServiceToken});
    try {
        auto executor = co_await asio::this_coro::executor;
        tcp::resolver resolver(executor);
        // An address without a port means port 80, as the request is plain HTTP.
        const std::string port = url.has_port() ? std::string(url.port()) : std::string("80");
        const auto endpoints = co_await resolver.async_resolve(std::string(url.host()), port, asio::use_awaitable);
        beast::tcp_stream stream(executor);
        // One deadline for connecting, sending and receiving together. When it passes, the pending
        // step throws and the result is false.
        stream.expires_after(std::chrono::seconds(10));
        co_await stream.async_connect(endpoints, asio::use_awaitable);
        http::request<http::empty_body> request{http::verb::get, url.encoded_target(), 11};
        request.set(http::field::host, url.encoded_host_and_port());
        request.set(http::field::user_agent, "test-backend");
        co_await http::async_write(stream, request, asio::use_awaitable);
        beast::flat_buffer buffer;
        http::response<http::string_body> response;
        co_await http::async_read(stream, buffer, response, asio::use_awaitable);
        boost::system::error_code ignored;
        stream.socket().shutdown(tcp::socket::shutdown_both, ignored);
        if (response.result() != http::status::ok)
            std::cerr << "test-backend: the bot service refused a bot (HTTP " << response.result_int() << ")\n";
        // Any other status counts as no bot, so the caller can end the search.
        co_return response.result() == http::status::ok;
    } catch (const std::exception& failure) {
        std::cerr << "test-backend: the bot service cannot be reached: " << failure.what() << '\n';
    }
    co_return false;
}

} // namespace

void Backend::PairWithBotLater(const std::shared_ptr<MatchmakingSession>& session)
{
    // Holds the session weakly during the wait, so that a timer does not keep a disconnected
    // player's session alive. The search number is copied as it is now, to be compared with the
    // session's current one later.
    auto pair = [](Backend& backend, std::weak_ptr<MatchmakingSession> weak, std::uint64_t search) -> asio::awaitable<void> {
        asio::steady_timer timer(co_await asio::this_coro::executor);
        timer.expires_after(*backend._settings.pairBotAfter);
        boost::system::error_code error;
        co_await timer.async_wait(asio::redirect_error(asio::use_awaitable, error));
        auto session = weak.lock();
        // The search ended, was made again or found a player meanwhile.
        if (!session || session->closed || session->search != search)
            co_return;
        // The number alone is not enough: a player who was paired with another, or who stopped,
        // keeps it but is no longer in the queue. Removing the entry claims the player, so nobody
        // else can be paired with them while the bot is requested.
        const auto looking = std::find_if(backend._looking.begin(), backend._looking.end(),
                                          [&](const std::weak_ptr<MatchmakingSession>& w) { return w.lock() == session; });
        if (looking == backend._looking.end())
            co_return;
        backend._looking.erase(looking);
        const std::string token = backend.NewMatchToken();
        const std::string botId = backend._accounts.NewUserId("bot");
        // Entered before the service is asked, because the bot may sign in with this id while the
        // request is still under way.
        backend._pairedBots.insert(botId);
        backend.Record("WS", "/ws", "pair_bot", {{"user", session->userId}, {"bot", botId}}, "");
        const bool started = co_await RequestBot(backend._settings, token, botId);
        // The request may take seconds, in which the player can leave or search again. The bot's
        // id is then withdrawn, and no match is announced for a search that is over.
        if (session->closed || session->search != search) {
            backend._pairedBots.erase(botId);
            co_return;
        }
        if (!started) {
            // No bot comes: the player is told the search is over rather than left waiting.
            backend._pairedBots.erase(botId);
            session->Push({{"status", "normal"}});
            co_return;
        }
        session->Push({{"status", "ingame"}, {"data", {{"token", token}, {"enemyId", botId}, {"srv", backend._settings.battleServer}}}});
    };
    asio::co_spawn(_io, pair(*this, session, session->search), asio::detached);
}

std::optional<std::string> Backend::TakePairedBot(const std::string& config)
{
    // Erasing makes the id good for one use: a second call with the same text finds nothing and
    // returns no value.
    if (_pairedBots.erase(config) == 0)
        return std::nullopt;
    return config;
}

void Backend::StopFindOpponent(const std::shared_ptr<MatchmakingSession>& session)
{
    // Called for a "stop_find_opponent" message and again when Read ends. The sizes are compared
    // so that a call which removes nothing sends no push.
    const auto before = _looking.size();
    std::erase_if(_looking, [&](const std::weak_ptr<MatchmakingSession>& w) {
        auto other = w.lock();
        return !other || other == session;
    });
    if (before != _looking.size())
        session->Push({{"status", "normal"}});
}

} // namespace testbackend
