#pragma once

#include "foundation/async/IServerCallResult.h"
#include "foundation/async/Task.h"
#include "rules/protocol/GameDataSerialization.h"

#include <atomic>
#include <cstdint>
#include <memory>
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
