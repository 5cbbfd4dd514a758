// test-collectors: local stand-ins for the telemetry collector and the crash-report collector
// (see README.md). Every request is recorded; tests read the record over HTTP.

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/json.hpp>
#include <boost/url/parse.hpp>
#include <boost/url/parse_query.hpp>
#include <boost/url/url_view.hpp>

#include <charconv>
#include <iostream>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {

// Listens on the loopback address, gives each connection a detached thread, and passes its
// requests to one shared Collectors. Paths under "/_test/" read or change the collector's state;
// other requests with a readable target are recorded and answered with the status set for their
// path. A mutex guards that state, as the threads share it. A body above this limit, 4194304
// bytes, makes the read fail, which ends the connection with nothing recorded.
constexpr std::size_t MaxBodyBytes = 4u * 1024u * 1024u;

// One object serves all connection threads. Handle() builds a record from locals without the lock
// and takes it only to store the record and pick the status.
class Collectors {
public:
    // The answer to one request, and the record of it.
    http::response<http::string_body> Handle(const http::request<http::string_body>& request)
    {
        // Addresses may carry characters a strict parser refuses ('|' in a query); they are
        // read as if percent-encoded, and the raw query is kept as it came.
        const std::string target(request.target());
        std::string lenient;
        for (char c : target) {
            // '|' is 0x7C, so it becomes "%7C": high half 7, low half 12, which is 'C'. '%' is not
            // in the list, so escapes already in the address are not encoded twice.
            if (c == '|' || c == '^' || c == '`' || c == '{' || c == '}' || c == '\\' || c == '"' || c == '<' || c == '>') {
                static constexpr char hex[] = "0123456789ABCDEF";
                lenient += '%';
                lenient += hex[static_cast<unsigned char>(c) >> 4];
                lenient += hex[static_cast<unsigned char>(c) & 15];
            } else {
                lenient += c;
            }
        }
        const auto parsed = boost::urls::parse_origin_form(lenient);
        http::response<http::string_body> response{http::status::ok, request.version()};
        response.set(http::field::content_type, "text/plain");
        // An unreadable target gets a 400 and leaves no record.
        if (!parsed) {
            response.result(http::status::bad_request);
            response.body() = "bad target";
            response.prepare_payload();
            return response;
        }
        const std::string path = parsed->path();
        if (path.starts_with("/_test/"))
            return Control(path, *parsed, request.version());

        boost::json::object record;
        record["method"] = std::string(request.method_string());
        record["path"] = path;
        boost::json::object query;
        // A name given twice keeps its last value, and "a" without '=' is stored like "a=". The
        // raw query below still tells these apart.
        for (const auto& param : parsed->params())
            query[param.key] = param.has_value ? param.value : std::string();
        record["query"] = std::move(query);
        // Cut from the target as received, not from the encoded copy: "/a?x=1|2" gives "x=1|2".
        const auto question = target.find('?');
        record["rawQuery"] = question == std::string::npos ? std::string() : target.substr(question + 1);
        boost::json::object headers;
        for (const auto& field : request)
            headers[std::string(field.name_string())] = std::string(field.value());
        record["headers"] = std::move(headers);
        record["body"] = request.body();
        const auto contentType = request[http::field::content_type];
        // Only the start is compared, because parameters such as "; charset=utf-8" may follow the
        // type.
        if (contentType.starts_with("application/x-www-form-urlencoded")) {
            boost::json::object form;
            // A body that does not parse leaves "form" an empty object; the text is still in
            // "body".
            if (auto params = boost::urls::parse_query(request.body()))
                for (const auto& param : *params)
                    form[param.key.decode()] = param.has_value ? param.value.decode() : std::string();
            record["form"] = std::move(form);
        }
        int status = 200;
        {
            std::lock_guard lock(_mutex);
            _requests.push_back(std::move(record));
            // The exact path wins over "*", and 200 is the answer when neither is set. With "*" at
            // 503 and "/a" at 200, "/a" answers 200 and other paths 503.
            if (auto it = _status.find(path); it != _status.end())
                status = it->second;
            else if (auto all = _status.find("*"); all != _status.end())
                status = all->second;
        }
        response.result(static_cast<http::status>(status));
        response.body() = "ok";
        response.prepare_payload();
        return response;
    }

private:
    http::response<http::string_body> Control(const std::string& path, const boost::urls::url_view& url,
                                              unsigned version)
    {
        http::response<http::string_body> response{http::status::ok, version};
        response.set(http::field::content_type, "application/json");
        // Held to the end, so a listing or a reset never meets a half-made change. Handle() must
        // call this without holding the mutex, which cannot be locked twice by one thread.
        std::lock_guard lock(_mutex);
        if (path == "/_test/requests") {
            response.body() = boost::json::serialize(_requests);
        } else if (path == "/_test/status") {
            // The defaults for parameters left out: "?code=500" alone sets the status of every
            // path without an entry of its own.
            std::string target = "*";
            int code = 200;
            for (const auto& param : url.params()) {
                if (param.key == "path")
                    target = param.value;
                else if (param.key == "code") {
                    // The number must fill the whole value, so "50x" is refused like 99 or 600.
                    // Zero lies outside the accepted range and so can mark a bad code.
                    auto [end, error] = std::from_chars(param.value.data(), param.value.data() + param.value.size(), code);
                    if (error != std::errc() || end != param.value.data() + param.value.size() || code < 100 || code > 599)
                        code = 0;
                }
            }
            if (code == 0) {
                response.result(http::status::bad_request);
                response.body() = "{}";
            } else {
                _status[target] = code;
                response.body() = "{}";
            }
        } else if (path == "/_test/reset") {
            _requests.clear();
            _status.clear();
            response.body() = "{}";
        } else {
            response.result(http::status::not_found);
            response.body() = "{}";
        }
        response.prepare_payload();
        return response;
    }

    std::mutex _mutex;
    boost::json::array _requests;      // guarded by _mutex
    std::map<std::string, int> _status; // path (or "*") -> status; guarded by _mutex
};

// Owns the socket, which closes when this returns: on a read or write error, the client's hang-up
// included, or after a reply to a request that does not keep the connection alive.
void Serve(tcp::socket socket, Collectors& collectors)
{
    // Lives across the loop because a read may take in bytes of the next request, which the next
    // pass needs. The parser handles one message and is made anew each time.
    beast::flat_buffer buffer;
    beast::error_code ec;
    for (;;) {
        http::request_parser<http::string_body> parser;
        parser.body_limit(MaxBodyBytes);
        http::read(socket, buffer, parser, ec);
        if (ec)
            return;
        const auto& request = parser.get();
        auto response = collectors.Handle(request);
        response.keep_alive(request.keep_alive());
        http::write(socket, response, ec);
        if (ec || !request.keep_alive())
            return;
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Port 0 lets the system choose a free port; the "listening" line then tells which one.
    int port = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--port" && i + 1 < argc) {
            const std::string_view text = argv[++i];
            // The range is checked on the int, before the cast below, where 65536 would wrap to 0.
            auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
            if (error != std::errc() || end != text.data() + text.size() || port < 0 || port > 65535) {
                std::cerr << "test-collectors: bad port\n";
                return 2;
            }
        } else {
            std::cerr << "usage: test-collectors [--port N]\n";
            return 2;
        }
    }
    try {
        asio::io_context io;
        tcp::acceptor acceptor(io, tcp::endpoint(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)));
        Collectors collectors;
        // Printed once the acceptor is already listening, and flushed by std::endl, so whoever
        // starts the process can read the port and connect at once.
        std::cout << "listening 127.0.0.1:" << acceptor.local_endpoint().port() << std::endl;
        // SIGTERM and SIGINT end the process with their default action.
        for (;;) {
            tcp::socket socket(io);
            beast::error_code ec;
            acceptor.accept(socket, ec);
            if (ec)
                continue;
            // The thread takes over the socket, and the lambda is mutable so that it can move it
            // on into Serve(). The collectors are shared by reference.
            std::thread([s = std::move(socket), &collectors]() mutable { Serve(std::move(s), collectors); }).detach();
        }
    } catch (const std::exception& failure) {
        std::cerr << "test-collectors: " << failure.what() << '\n';
        return 1;
    }
}
