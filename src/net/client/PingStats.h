#pragma once

#include "foundation/async/IServerCallResult.h"
#include "foundation/async/Task.h"
#include "rules/protocol/GameDataSerialization.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace qel {

class CardsTcpClient;

// How responsive the battle server is during a battle: two sequential "ping" requests over the
// battle connection, each answer kept with the client's send and receive times and the times
// the server stamped on it, and two process-wide averages in milliseconds published from them.
//
// Threads: a measurement is one task; the published values are atomics, so readers on any
// thread see the last measurement's values or the one before.
class PingStats {
public:
    // One recorded answer; all times in 100-ns ticks.
    struct PingInfo {
        std::int64_t clientRequestTime = 0;
        std::int64_t clientResponseTime = 0;
        std::int64_t serverReceiveTime = 0;
        std::int64_t serverQueueDelta = 0;

        PingInfo(std::int64_t clientRequestTime, std::int64_t serverReceiveTime, std::int64_t serverQueueDelta,
                 std::int64_t clientResponseTime)
            : clientRequestTime(clientRequestTime),
              clientResponseTime(clientResponseTime),
              serverReceiveTime(serverReceiveTime),
              serverQueueDelta(serverQueueDelta)
        {
        }
    };

    // Completes a measurement's wait with the ping answer; any other answer (a GameError such as
    // the disconnect error) fails it.
    class PingStatsRequesHandler final : public IServerCallResult {
    public:
        explicit PingStatsRequesHandler(Completion<GameDataSerialization::PingData> completion);
        std::int64_t SendTime() const { return _sendTime; }
        void OnServerCall(const std::any& resultData) override;

    private:
        Completion<GameDataSerialization::PingData> _completion;
        std::int64_t _sendTime;
    };

    // Milliseconds; 0 until a measurement recorded an answer.
    static std::atomic<std::int64_t> LastServerQueueTime;
    static std::atomic<std::int64_t> LastTotalPing;
    // Round trip of the last ICMP echo in milliseconds; -1 when it failed; 0 until the first.
    static std::atomic<std::int64_t> LastRealPingRoundTrip;
    // False once the system refused an unprivileged ICMP socket (net.ipv4.ping_group_range does
    // not admit this user): the echo is then unavailable and RealPing changes nothing.
    static std::atomic<bool> RealPingAvailable;

    // One ICMP echo (32 bytes of 'a', don't-fragment, a sequence number of its own) to the IPv4
    // address `ip` through an unprivileged datagram socket, waiting at most 120 ms. Datagrams
    // that are not this echo's reply (see IsEchoReply) are skipped; none by the deadline gives
    // -1. An address that is not an IPv4 address throws std::invalid_argument. Blocks the
    // calling thread.
    static void RealPing(const std::string& ip);

    // Whether `datagram`, as read from an ICMP datagram socket (ICMP header onwards; the kernel
    // has matched the identifier), is the echo reply to the echo with `sequence` and `payload`:
    // an echo reply, code 0, the same sequence, exactly header plus payload long and carrying
    // the same payload. Pure; any thread.
    static bool IsEchoReply(std::span<const unsigned char> datagram, std::uint16_t sequence,
                            std::span<const unsigned char> payload);

    // Runs one measurement; never fails because of a ping. `client` stays alive until it ends.
    static Task<std::shared_ptr<PingStats>> PerformPing(std::shared_ptr<CardsTcpClient> client);

    // The two averages from the recorded answers; nothing changes when there are none.
    void CalcStats();

    std::vector<PingInfo>& Pings() { return _pings; }

    // The local clock of the client times: monotonic, in 100-ns ticks.
    static std::int64_t NowTicks();

private:
    std::vector<PingInfo> _pings;
};

}  // namespace qel
