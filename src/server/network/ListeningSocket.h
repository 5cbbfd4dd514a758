#pragma once

#include <boost/asio/ip/address_v4.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <exception>
#include <optional>
#include <string>

namespace qel {

// Opens `acceptor` on the IPv4 address `host` (with `starMeansAny`, "*" is every interface) and
// `port` (0: a free one), with address reuse, and starts listening; `boundPort` is the port it
// got. Returns the failure's text with the acceptor closed again, or nothing on success. Call on
// the acceptor's own thread or before anything else uses it.
template <class Acceptor>
std::optional<std::string> OpenListeningSocket(Acceptor& acceptor, const std::string& host, int port, int& boundPort,
                                               bool starMeansAny = false)
{
    try {
        const auto address = starMeansAny && host == "*" ? boost::asio::ip::address_v4::any()
                                                         : boost::asio::ip::make_address_v4(host);
        const boost::asio::ip::tcp::endpoint endpoint(address, static_cast<unsigned short>(port));
        acceptor.open(endpoint.protocol());
        acceptor.set_option(boost::asio::socket_base::reuse_address(true));
        acceptor.bind(endpoint);
        acceptor.listen();
        boundPort = acceptor.local_endpoint().port();
        return std::nullopt;
    } catch (const std::exception& e) {
        boost::system::error_code ignored;
        acceptor.close(ignored);
        return std::string(e.what());
    }
}

}  // namespace qel
