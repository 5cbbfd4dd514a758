#include "net/client/PingStats.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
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

bool PingStats::IsEchoReply(std::span<const unsigned char> datagram, std::uint16_t sequence,
                            std::span<const unsigned char> payload)
{
    if (datagram.size() != sizeof(icmphdr) + payload.size())
        return false;
    icmphdr answer{};
    std::memcpy(&answer, datagram.data(), sizeof answer);
    return answer.type == ICMP_ECHOREPLY && answer.code == 0 && ntohs(answer.un.echo.sequence) == sequence &&
           std::equal(payload.begin(), payload.end(), datagram.begin() + sizeof(icmphdr));
}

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

    // Each echo has its own sequence number, so a late reply to an earlier echo from a socket
    // that had the same identifier is not taken for this one's.
    static std::atomic<std::uint16_t> nextSequence{1};
    const std::uint16_t sequence = nextSequence.fetch_add(1);
    unsigned char packet[sizeof(icmphdr) + 32];
    std::memset(packet, 'a', sizeof packet);
    icmphdr header{};
    header.type = ICMP_ECHO;
    header.un.echo.sequence = htons(sequence); // the kernel sets the id and the checksum
    std::memcpy(packet, &header, sizeof header);
    const std::span<const unsigned char> payload(packet + sizeof(icmphdr), sizeof packet - sizeof(icmphdr));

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
        const ssize_t n = ::recv(s.fd, reply, sizeof reply, MSG_DONTWAIT);
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)
                continue;
            break; // e.g. an error queued on the socket
        }
        if (IsEchoReply(std::span<const unsigned char>(reply, static_cast<std::size_t>(n)), sequence, payload)) {
            LastRealPingRoundTrip =
                std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
            return;
        }
        // Short, of another type, another sequence or another payload: not this echo's reply.
    }
    LastRealPingRoundTrip = -1;
}

} // namespace qel
