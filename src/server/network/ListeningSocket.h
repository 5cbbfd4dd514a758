#pragma once

#include <boost/asio/ip/address_v4.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <exception>
#include <optional>
#include <string>

namespace qel {

// Opens `acceptor` on the IPv4 address `host` (with `starMeansAny`, "*" is every interface) and
// `port` (0: a free one), with address reuse, and starts listening; `boundPort` is the port it
// got. Returns the failure's text (naming the address and port) with the acceptor closed again, or nothing on success. Call on
// the acceptor's own thread or before anything else uses it.
template <class Acceptor>
std::optional<std::string> OpenListeningSocket(Acceptor& acceptor, const std::string& host, int port, int& boundPort,
                                               bool starMeansAny = false)
{
    boost::system::error_code ec;
    const auto address = starMeansAny && host == "*" ? boost::asio::ip::address_v4::any()
                                                     : boost::asio::ip::make_address_v4(host, ec);
    if (ec)
        return "\"" + host + "\" is not an IPv4 address";
    const boost::asio::ip::tcp::endpoint endpoint(address, static_cast<unsigned short>(port));
    // Each step's failure names the address and port, not where in the library it happened.
    const auto failed = [&](const char* step) -> std::optional<std::string> {
        const std::string text = address.to_string() + ":" + std::to_string(port) + ": cannot " + step + ": " +
                                 ec.message();
        boost::system::error_code ignored;
        acceptor.close(ignored);
        return text;
    };
    acceptor.open(endpoint.protocol(), ec);
    if (ec)
        return failed("open a socket");
    acceptor.set_option(boost::asio::socket_base::reuse_address(true), ec);
    if (ec)
        return failed("set address reuse");
    acceptor.bind(endpoint, ec);
    if (ec)
        return failed("bind");
    acceptor.listen(boost::asio::socket_base::max_listen_connections, ec);
    if (ec)
        return failed("listen");
    boundPort = acceptor.local_endpoint(ec).port();
    if (ec)
        return failed("read the bound port");
    return std::nullopt;
}

}  // namespace qel
