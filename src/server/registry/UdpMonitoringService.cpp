/*
 * Sends one small JSON datagram per reported player id over a UDP socket that is created on first
 * use. An id passes the IsReported filter, is escaped to pure ASCII and put into the fixed
 * template, and goes out through the shared socket under the mutex. Formatting happens before the
 * lock is taken, so callers queue only for the socket. If the socket cannot be set up, the service
 * stays silent from then on.
 */
#include "server/registry/UdpMonitoringService.h"

#include <cstdio>

namespace qel {

namespace {

void AppendU(std::string& out, unsigned value)
{
    // The escape needs seven bytes: backslash, u, four hex digits and the terminator. The mask
    // keeps the number at four digits, so nothing is cut off.
    char text[8];
    std::snprintf(text, sizeof text, "\\u%04x", value & 0xFFFFu);
    out += text;
}

// The code point starting at text[i] and its length; length 0 for an invalid sequence.
std::pair<char32_t, std::size_t> DecodeUtf8(std::string_view text, std::size_t i)
{
    const auto b0 = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    char32_t cp = 0;
    char32_t min = 0;
    // Continuation bytes 0x80 to 0xBF cannot start a sequence, and 0xC0 and 0xC1 could only begin
    // overlong forms, so the first range starts at 0xC2.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2, cp = b0 & 0x1F, min = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3, cp = b0 & 0x0F, min = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
        return {0, 0};
    }
    if (i + length > text.size())
        return {0, 0};
    for (std::size_t k = 1; k < length; ++k) {
        const auto b = static_cast<unsigned char>(text[i + k]);
        if ((b & 0xC0) != 0x80)
            return {0, 0};
        cp = (cp << 6) | (b & 0x3F);
    }
    // The minimum rejects overlong forms: E0 80 80 decodes to 0, below 0x800. Encoded surrogate
    // halves are refused as well.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return {0, 0};
    return {cp, length};
}

}  // namespace

std::string JsonEscapeAscii(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + 8);
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20 || c == 0x7F)
                    AppendU(out, c);
                else
                    out += static_cast<char>(c);
            }
            ++i;
            continue;
        }
        const auto [cp, length] = DecodeUtf8(text, i);
        if (length == 0) {
            AppendU(out, 0xFFFD);
            ++i;
            continue;
        }
        if (cp > 0xFFFF) {
            const char32_t v = cp - 0x10000;
            AppendU(out, 0xD800 + static_cast<unsigned>(v >> 10));
            AppendU(out, 0xDC00 + static_cast<unsigned>(v & 0x3FF));
        } else {
            AppendU(out, static_cast<unsigned>(cp));
        }
        i += length;
    }
    return out;
}

UdpMonitoringService::UdpMonitoringService(boost::asio::any_io_executor io,
                                           std::optional<boost::asio::ip::udp::endpoint> endpoint)
    : _io(std::move(io)), _endpoint(std::move(endpoint))
{
}

bool UdpMonitoringService::IsReported(std::string_view playerId)
{
    return !playerId.empty() && !playerId.starts_with("bot:");
}

std::string UdpMonitoringService::FormatDatagram(std::string_view userId)
{
    std::string text = JSON_FORMAT;
    static constexpr std::string_view PLACEHOLDER = "{userId}";
    text.replace(text.find(PLACEHOLDER), PLACEHOLDER.size(), JsonEscapeAscii(userId));
    return text;
}

void UdpMonitoringService::NotifySingleRequest(std::string_view userId)
{
    if (!_endpoint || !IsReported(userId))
        return;
    const std::string text = FormatDatagram(userId);
    std::lock_guard lock(_mutex);
    if (_failed)
        return;
    boost::system::error_code ec;
    if (!_socket) {
        _socket.emplace(_io);
        _socket->open(boost::asio::ip::udp::v4(), ec);
        if (!ec)
            _socket->non_blocking(true, ec);
        if (!ec)
            _socket->connect(*_endpoint, ec);
        // Failure is remembered for good, so later calls return early instead of opening a socket
        // per frame.
        if (ec) {
            _socket.reset();
            _failed = true;
            return;
        }
    }
    // Non-blocking: a full socket buffer or an unreachable port drops the datagram.
    _socket->send(boost::asio::buffer(text), 0, ec);
}

}  // namespace qel
