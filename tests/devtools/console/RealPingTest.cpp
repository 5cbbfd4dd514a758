#include "net/client/PingStats.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace qel {
namespace {

// Whether this machine lets this user open an unprivileged ICMP datagram socket.
bool IcmpDatagramAdmitted()
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM, IPPROTO_ICMP);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

TEST(RealPingTest, EchoesLoopbackWhereAdmittedElseReportsUnavailable)
{
    PingStats::LastRealPingRoundTrip = 0;
    PingStats::RealPing("127.0.0.1");
    if (IcmpDatagramAdmitted()) {
        EXPECT_TRUE(PingStats::RealPingAvailable);
        EXPECT_GE(PingStats::LastRealPingRoundTrip.load(), 0);
    } else {
        EXPECT_FALSE(PingStats::RealPingAvailable);
        EXPECT_EQ(PingStats::LastRealPingRoundTrip.load(), 0); // unchanged
    }
    EXPECT_THROW(PingStats::RealPing("not-an-address"), std::invalid_argument);
}

} // namespace
} // namespace qel
