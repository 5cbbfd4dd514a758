#pragma once

// Threads: NotifySingleRequest may be called from any thread; _mutex guards the socket and is a
// leaf (held only around one non-blocking send).

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/ip/udp.hpp>

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace qel {

// One datagram per handled frame of a named player to the monitoring endpoint (a daily-active
// count kept elsewhere). Fire and forget: the send never waits and every failure is ignored.
class UdpMonitoringService {
public:
    static constexpr const char* JSON_FORMAT = R"({"userId":"{userId}", "value":1, "type":"dau"})";

    // Without an endpoint nothing is ever sent.
    UdpMonitoringService(boost::asio::any_io_executor io, std::optional<boost::asio::ip::udp::endpoint> endpoint);

    void NotifySingleRequest(std::string_view userId);

    // A player id that is reported: not empty and not a bot ("bot:" prefix).
    static bool IsReported(std::string_view playerId);
    // JSON_FORMAT with the id as a JSON string body, in ASCII (other characters as \u escapes).
    static std::string FormatDatagram(std::string_view userId);

private:
    boost::asio::any_io_executor _io;
    std::optional<boost::asio::ip::udp::endpoint> _endpoint;
    std::mutex _mutex;
    std::optional<boost::asio::ip::udp::socket> _socket;  // guarded by _mutex: made on first use
    bool _failed = false;                                 // guarded by _mutex: the socket could not be made
};

// `text` as the body of a JSON string in ASCII: quote, backslash and control characters
// escaped, every non-ASCII code point as \uXXXX (a surrogate pair above U+FFFF), each invalid
// UTF-8 byte as \ufffd.
std::string JsonEscapeAscii(std::string_view text);

}  // namespace qel
