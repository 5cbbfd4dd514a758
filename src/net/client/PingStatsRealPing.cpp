#include "net/client/PingStats.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <stdexcept>

namespace qel {

std::atomic<std::int64_t> PingStats::LastRealPingRoundTrip{0};
std::atomic<bool> PingStats::RealPingAvailable{true};

namespace {

struct Fd {
    int fd = -1;
    ~Fd()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

void PingStats::RealPing(const std::string& ip)
{
    sockaddr_in to{};
    to.sin_family = AF_INET;
    if (::inet_pton(AF_INET, ip.c_str(), &to.sin_addr) != 1)
        throw std::invalid_argument("RealPing: not an IPv4 address: " + ip);

    Fd s{::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP)};
    if (s.fd < 0) {
        // EACCES: the ping group range leaves this user out; no raw socket is tried instead.
        RealPingAvailable = false;
        return;
    }
    RealPingAvailable = true;
    const int dontFragment = IP_PMTUDISC_DO;
    ::setsockopt(s.fd, IPPROTO_IP, IP_MTU_DISCOVER, &dontFragment, sizeof dontFragment);

    unsigned char packet[sizeof(icmphdr) + 32];
    std::memset(packet, 'a', sizeof packet);
    icmphdr header{};
    header.type = ICMP_ECHO;
    header.un.echo.sequence = htons(1); // the kernel sets the id and the checksum
    std::memcpy(packet, &header, sizeof header);

    const auto start = std::chrono::steady_clock::now();
    const auto deadline = start + std::chrono::milliseconds(120);
    if (::sendto(s.fd, packet, sizeof packet, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to) < 0) {
        LastRealPingRoundTrip = -1;
        return;
    }
    while (true) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        pollfd p{s.fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            break;
        unsigned char reply[512];
        const ssize_t n = ::recv(s.fd, reply, sizeof reply, 0);
        if (n < static_cast<ssize_t>(sizeof(icmphdr)))
            break;
        icmphdr answer{};
        std::memcpy(&answer, reply, sizeof answer);
        if (answer.type == ICMP_ECHOREPLY && ntohs(answer.un.echo.sequence) == 1) {
            LastRealPingRoundTrip =
                std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
            return;
        }
        if (answer.type != ICMP_ECHOREPLY)
            break; // unreachable or another status
    }
    LastRealPingRoundTrip = -1;
}

} // namespace qel
