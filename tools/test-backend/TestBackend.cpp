#include "TestBackend.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <boost/url/parse.hpp>

#include <iostream>
#include <random>
#include <sstream>

namespace testbackend {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace json = boost::json;
using tcp = asio::ip::tcp;

namespace {

constexpr std::size_t MAX_BODY = 256 * 1024;

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Form decoding: "+" is a blank, "%XY" a byte; a broken escape is kept as it stands.
std::string Decode(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
            out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

void ParseForm(std::string_view text, Fields& out)
{
    while (!text.empty()) {
        const auto amp = text.find('&');
        const std::string_view pair = text.substr(0, amp);
        text = amp == std::string_view::npos ? std::string_view() : text.substr(amp + 1);
        if (pair.empty())
            continue;
        const auto eq = pair.find('=');
        out.emplace_back(Decode(pair.substr(0, eq)), eq == std::string_view::npos ? std::string() : Decode(pair.substr(eq + 1)));
    }
}

const std::string* Find(const Fields& fields, std::string_view name)
{
    for (const auto& [key, value] : fields)
        if (key == name)
            return &value;
    return nullptr;
}

std::string Value(const Fields& fields, std::string_view name)
{
    const std::string* value = Find(fields, name);
    return value ? *value : std::string();
}

std::string Failure(int errorId, const std::string& description, const std::string& command)
{
    json::object reply{{"success", false}, {"errorId", errorId}, {"errorDescription", description}, {"method", command}};
    return json::serialize(reply);
}

std::string NewToken()
{
    static std::mt19937_64 random{std::random_device{}()};
    std::ostringstream out;
    out << std::hex << random() << random();
    return out.str();
}

} // namespace

// One matchmaking WebSocket connection; every step runs on the io thread.
class Backend::MatchmakingSession : public std::enable_shared_from_this<MatchmakingSession> {
public:
    MatchmakingSession(websocket::stream<beast::tcp_stream> ws, std::string userId)
        : _ws(std::move(ws)), userId(std::move(userId))
    {
    }

    void Push(const json::object& message)
    {
        _outbox.push_back(json::serialize(message));
        if (_outbox.size() == 1)
            asio::co_spawn(_ws.get_executor(), Write(shared_from_this()), asio::detached);
    }

    static asio::awaitable<void> Write(std::shared_ptr<MatchmakingSession> self)
    {
        try {
            while (!self->_outbox.empty()) {
                self->_ws.text(true);
                co_await self->_ws.async_write(asio::buffer(self->_outbox.front()), asio::use_awaitable);
                self->_outbox.pop_front();
            }
        } catch (const std::exception&) {
            self->_outbox.clear();
        }
    }

    asio::awaitable<void> Read(Backend& backend)
    {
        beast::flat_buffer buffer;
        try {
            Push({{"status", "normal"}});
            for (;;) {
                buffer.clear();
                co_await _ws.async_read(buffer, asio::use_awaitable);
                json::object message;
                boost::system::error_code error;
                json::value value = json::parse(beast::buffers_to_string(buffer.data()), error);
                if (error || !value.is_object())
                    continue;
                const json::value* method = value.as_object().if_contains("method");
                if (!method || !method->is_string())
                    continue;
                if (method->as_string() == "find_opponent")
                    backend.FindOpponent(shared_from_this());
                else if (method->as_string() == "stop_find_opponent")
                    backend.StopFindOpponent(shared_from_this());
            }
        } catch (const std::exception&) {
        }
        backend.StopFindOpponent(shared_from_this());
    }

    websocket::stream<beast::tcp_stream> _ws;
    std::deque<std::string> _outbox;
    const std::string userId;
};

namespace {

asio::awaitable<void> Serve(Backend& backend, tcp::socket socket)
{
    beast::tcp_stream stream(std::move(socket));
    beast::flat_buffer buffer;
    try {
        for (;;) {
            stream.expires_after(std::chrono::seconds(30));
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
            ParseForm(target->encoded_query(), fields);

            if (websocket::is_upgrade(request) && path == "/ws") {
                auto user = backend.UserOfToken(Value(fields, "token"));
                if (!user) {
                    http::response<http::string_body> refused{http::status::forbidden, request.version()};
                    refused.prepare_payload();
                    co_await http::async_write(stream, refused, asio::use_awaitable);
                    break;
                }
                stream.expires_never();
                websocket::stream<beast::tcp_stream> ws(std::move(stream));
                co_await ws.async_accept(request, asio::use_awaitable);
                auto session = std::make_shared<Backend::MatchmakingSession>(std::move(ws), *user);
                co_await session->Read(backend);
                co_return;
            }

            const auto contentType = request[http::field::content_type];
            if (request.method() == http::verb::post && contentType.starts_with("application/x-www-form-urlencoded"))
                ParseForm(request.body(), fields);
            Reply reply = backend.Handle(std::string(request.method_string()), path, fields,
                                         std::string(request[http::field::user_agent]));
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
    boost::system::error_code ignored;
    stream.socket().shutdown(tcp::socket::shutdown_both, ignored);
}

asio::awaitable<void> Accept(Backend& backend, tcp::acceptor& acceptor)
{
    for (;;) {
        boost::system::error_code error;
        tcp::socket socket = co_await acceptor.async_accept(asio::redirect_error(asio::use_awaitable, error));
        if (error) {
            if (error == asio::error::operation_aborted)
                co_return;
            continue;
        }
        asio::co_spawn(acceptor.get_executor(), Serve(backend, std::move(socket)), asio::detached);
    }
}

} // namespace

Backend::Backend(asio::io_context& io, Settings settings) : _io(io), _settings(std::move(settings)), _acceptor(io)
{
    const tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(_settings.port));
    _acceptor.open(endpoint.protocol());
    _acceptor.set_option(tcp::acceptor::reuse_address(true));
    _acceptor.bind(endpoint);
    _acceptor.listen();
    _port = _acceptor.local_endpoint().port();
    if (!_settings.requestLog.empty())
        _requestLog.open(_settings.requestLog, std::ios::app);
}

Backend::~Backend() = default;

void Backend::Start()
{
    asio::co_spawn(_io, Accept(*this, _acceptor), asio::detached);
}

std::string Backend::Visible(const std::string& name, const std::string& value) const
{
    if (name == "http_key") {
        if (value.empty())
            return "(empty)";
        return !_settings.httpKey || value == *_settings.httpKey ? "(matches)" : "(wrong)";
    }
    if (name == "token" || name == "secure_token" || name == "firebase_token" || name == "local_id")
        return value.empty() ? "(empty)" : "(set)";
    return value;
}

void Backend::Record(const std::string& httpMethod, const std::string& path, const std::string& command,
                     const Fields& fields, const std::string& userAgent)
{
    json::array pairs;
    for (const auto& [name, value] : fields) {
        if (name == "method")
            continue;
        pairs.push_back(json::array{json::string(name), json::string(Visible(name, value))});
    }
    json::object entry{{"http", httpMethod}, {"path", path},      {"method", command},
                       {"args", std::move(pairs)}, {"userAgent", userAgent}};
    if (_requestLog.is_open()) {
        _requestLog << json::serialize(entry) << '\n';
        _requestLog.flush();
    }
    _requests.push_back(std::move(entry));
}

Reply Backend::Handle(const std::string& httpMethod, const std::string& path, const Fields& fields,
                      const std::string& userAgent)
{
    if (path.starts_with("/_test/"))
        return Control(path, fields);
    if (path.starts_with("/data/"))
        return Static(path.substr(6));
    const std::string command = Value(fields, "method");
    Record(httpMethod, path, command, fields, userAgent);

    auto& scripts = _scripts[command];
    if (!scripts.empty()) {
        Script& script = scripts.front();
        Script now = script;
        if (--script.count <= 0)
            scripts.pop_front();
        if (now.status != 0)
            return Reply{now.status, "text/plain", "scripted status"};
        return Reply{200, "application/json", Failure(now.errorId, now.errorDescription, command)};
    }
    if (path == "/gate")
        return Gate(fields);
    if (path == "/auth.php")
        return Auth(fields);
    if (path == "/entry.php")
        return Entry(command, fields);
    return Reply{404, "text/plain", "not found"};
}

Reply Backend::Success(json::object reply, const std::string& command)
{
    reply["success"] = true;
    reply["errorId"] = 0;
    reply["errorDescription"] = "";
    reply["method"] = command;
    reply["t"] = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    reply["qt"] = 0;
    return Reply{200, "application/json", json::serialize(reply)};
}

Reply Backend::Gate(const Fields& fields)
{
    const std::string base = "http://127.0.0.1:" + std::to_string(_port);
    (void)fields;
    return Success({{"nid", 1},
                    {"game_version", "1"},
                    {"data_url", base + "/data/"},
                    {"data_ver", "1"},
                    {"server_url", base + "/entry.php"},
                    {"ws_url", "ws://127.0.0.1:" + std::to_string(_port) + "/ws"},
                    {"support_url", base + "/support"},
                    {"update_required", false}},
                   "gate.configuration");
}

Reply Backend::Auth(const Fields& fields)
{
    const std::string type = Value(fields, "type");
    std::string identity = type == "LOCALID" ? Value(fields, "local_id") : Value(fields, "firebase_token");
    if (identity.empty())
        return Reply{200, "application/json", Failure(1002, "", "auth.authenticate")};
    std::string userId;
    if (auto known = _tokenByLocalId.find(type + ":" + identity); known != _tokenByLocalId.end()) {
        userId = _userByToken[known->second];
        _userByToken.erase(known->second);
    } else {
        userId = "u" + std::to_string(_nextUser++);
    }
    const std::string token = NewToken();
    _userByToken[token] = userId;
    _tokenByLocalId[type + ":" + identity] = token;
    return Success({{"user_id", userId}, {"token", token}, {"support_sig", NewToken()}}, "auth.authenticate");
}

Reply Backend::Entry(const std::string& command, const Fields& fields)
{
    json::object reply;
    if (command == "match.start" || command == "match.end" || command == "match.fail") {
        const std::string* key = Find(fields, "http_key");
        if (_settings.httpKey && (!key || *key != *_settings.httpKey))
            return Reply{200, "application/json", Failure(3, "report key refused", command)};
    } else if (command == "bots.init") {
        json::array cards;
        for (const auto& id : _settings.botDeck)
            cards.push_back(json::string(id));
        reply["botId"] = "bot" + std::to_string(_nextUser++);
        reply["botCards"] = std::move(cards);
    }
    for (auto& [key, value] : _inject)
        reply[key] = value;
    _inject.clear();
    return Success(std::move(reply), command);
}

Reply Backend::Control(const std::string& path, const Fields& fields)
{
    if (path == "/_test/requests") {
        json::array all;
        for (const auto& entry : _requests)
            all.push_back(entry);
        return Reply{200, "application/json", json::serialize(all)};
    }
    if (path == "/_test/script") {
        Script script;
        try {
            script.count = std::stoi(Value(fields, "count").empty() ? "1" : Value(fields, "count"));
            script.errorId = Value(fields, "errorId").empty() ? 1 : std::stoi(Value(fields, "errorId"));
            script.status = Value(fields, "status").empty() ? 0 : std::stoi(Value(fields, "status"));
        } catch (const std::exception&) {
            return Reply{400, "text/plain", "bad script"};
        }
        script.errorDescription = Value(fields, "errorDescription");
        _scripts[Value(fields, "method")].push_back(script);
        return Reply{200, "application/json", R"({"success":true})"};
    }
    if (path == "/_test/inject") {
        for (const char* key : {"new_messages", "inventory_update"}) {
            if (const std::string* text = Find(fields, key)) {
                boost::system::error_code error;
                json::value value = json::parse(*text, error);
                if (error)
                    return Reply{400, "text/plain", "bad JSON"};
                _inject[key] = std::move(value);
            }
        }
        return Reply{200, "application/json", R"({"success":true})"};
    }
    if (path == "/_test/reset") {
        _requests.clear();
        _scripts.clear();
        _inject.clear();
        return Reply{200, "application/json", R"({"success":true})"};
    }
    return Reply{404, "text/plain", "not found"};
}

Reply Backend::Static(const std::string& relative)
{
    if (_settings.data.empty())
        return Reply{404, "text/plain", "no data folder"};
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
    auto found = _userByToken.find(token);
    if (found == _userByToken.end())
        return std::nullopt;
    return found->second;
}

void Backend::FindOpponent(const std::shared_ptr<MatchmakingSession>& session)
{
    std::erase_if(_looking, [&](const std::weak_ptr<MatchmakingSession>& w) {
        auto other = w.lock();
        return !other || other == session;
    });
    Record("WS", "/ws", "find_opponent", {{"user", session->userId}}, "");
    if (_looking.empty()) {
        _looking.push_back(session);
        session->Push({{"status", "findmatch"}, {"data", {{"can_stop", true}}}});
        return;
    }
    auto other = _looking.front().lock();
    _looking.erase(_looking.begin());
    const std::string token = "m" + std::to_string(_nextMatch++) + "-" + NewToken();
    other->Push({{"status", "ingame"}, {"data", {{"token", token}, {"enemyId", session->userId}, {"srv", _settings.battleServer}}}});
    session->Push({{"status", "ingame"}, {"data", {{"token", token}, {"enemyId", other->userId}, {"srv", _settings.battleServer}}}});
}

void Backend::StopFindOpponent(const std::shared_ptr<MatchmakingSession>& session)
{
    const auto before = _looking.size();
    std::erase_if(_looking, [&](const std::weak_ptr<MatchmakingSession>& w) {
        auto other = w.lock();
        return !other || other == session;
    });
    if (before != _looking.size())
        session->Push({{"status", "normal"}});
}

} // namespace testbackend
