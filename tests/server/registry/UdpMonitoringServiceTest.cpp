/*
 * Checks the datagram that reports a player, first as text and then as it arrives at a local UDP
 * socket. `FormatDatagram` builds the text, `IsReported` tells which ids count, and
 * `NotifySingleRequest` sends for those if an endpoint was given.
 */
#include "server/registry/UdpMonitoringService.h"

#include <boost/asio/io_context.hpp>
#include <boost/json/parse.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace qel {
namespace {

TEST(UdpMonitoringServiceTest, TheDatagramIsJsonWhateverThePlayerIdHolds)
{
    struct Case {
        std::string id;
    };
    // The fourth id tries to close its string and add a second "type" field; the size and "type"
    // checks below would notice. The later ones hold control characters, text beyond ASCII and
    // bytes that are not UTF-8.
    const Case cases[] = {{"plain"}, {"quote\"inside"}, {"back\\slash"}, {"\",\"type\":\"admin"}, {"line\nbreak\x01"},
                          {"caf\xc3\xa9 \xf0\x9f\x83\x8f"}, {"bad\xff\xc3utf8"}};
    for (const auto& c : cases) {
        const std::string text = UdpMonitoringService::FormatDatagram(c.id);
        // Anything beyond ASCII must therefore be escaped, even when the id is valid UTF-8.
        for (const unsigned char ch : text)
            EXPECT_LT(ch, 0x80) << text;
        boost::system::error_code ec;
        const auto value = boost::json::parse(text, ec);
        ASSERT_FALSE(ec) << text;
        const auto& object = value.as_object();
        EXPECT_EQ(object.size(), 3u) << text;
        EXPECT_EQ(object.at("type").as_string(), "dau");
        EXPECT_EQ(object.at("value").as_int64(), 1);
        // The one id with a 0xff byte is not valid UTF-8 and can't come back unchanged; it must
        // still give well-formed JSON.
        if (c.id.find('\xff') == std::string::npos) {
            EXPECT_EQ(std::string(object.at("userId").as_string()), c.id);
        }
    }
    EXPECT_EQ(UdpMonitoringService::FormatDatagram("p1"), R"({"userId":"p1", "value":1, "type":"dau"})");
}

TEST(UdpMonitoringServiceTest, NamedPlayersAreSentAndBotsAndEmptyIdsAreNot)
{
    boost::asio::io_context io;
    // Port 0 lets the system choose a free port, which `local_endpoint` then tells the service.
    boost::asio::ip::udp::socket listener(io, {boost::asio::ip::make_address_v4("127.0.0.1"), 0});
    UdpMonitoringService service(io.get_executor(), listener.local_endpoint());
    // The io context is not run in this test, so the datagrams have to leave without it. Skipped
    // ids stand before and between the named ones: a wrongly sent one would take a place in
    // `received`.
    service.NotifySingleRequest("bot:17");
    service.NotifySingleRequest("");
    service.NotifySingleRequest("alice");
    service.NotifySingleRequest("bot:18");
    service.NotifySingleRequest("bob");

    std::vector<std::string> received;
    // A blocking receive would hang if a datagram were missing; this way the loop reaches its
    // deadline and the size check fails instead.
    listener.non_blocking(true);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (received.size() < 2 && std::chrono::steady_clock::now() < deadline) {
        char buffer[512];
        boost::system::error_code ec;
        const std::size_t n = listener.receive(boost::asio::buffer(buffer), 0, ec);
        if (!ec)
            received.emplace_back(buffer, n);
    }
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0], UdpMonitoringService::FormatDatagram("alice"));
    EXPECT_EQ(received[1], UdpMonitoringService::FormatDatagram("bob"));
}

TEST(UdpMonitoringServiceTest, WithoutAnEndpointNothingIsSent)
{
    boost::asio::io_context io;
    UdpMonitoringService service(io.get_executor(), std::nullopt);
    service.NotifySingleRequest("alice");  // must simply do nothing
    // Depends on the id alone: "alice" counts as reported even though this service has nowhere to
    // send.
    EXPECT_TRUE(UdpMonitoringService::IsReported("alice"));
    EXPECT_FALSE(UdpMonitoringService::IsReported("bot:x"));
    EXPECT_FALSE(UdpMonitoringService::IsReported(""));
}

}  // namespace
}  // namespace qel
