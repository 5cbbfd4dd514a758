/*
 * Measures the battle connection by sending two pings one after the other and publishing averages
 * of the answers. PerformPing wraps a completion in a handler for each ping; the answer reaches
 * OnServerCall, which ends the task's wait with a value or an error. Recorded answers collect in
 * _pings, and CalcStats turns them into the two shared atomics.
 */
#include "net/client/PingStats.h"

#include "net/client/CardsTcpClient.h"

#include <chrono>

namespace qel {

using GameDataSerialization::PingData;

std::atomic<std::int64_t> PingStats::LastServerQueueTime{0};
std::atomic<std::int64_t> PingStats::LastTotalPing{0};

std::int64_t PingStats::NowTicks()
{
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    // The steady clock has an arbitrary epoch, so these ticks are good for differences between
    // local times and can't be compared with a server's clock.
    return std::chrono::duration_cast<Ticks>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

PingStats::PingStatsRequesHandler::PingStatsRequesHandler(Completion<PingData> completion)
    : _completion(std::move(completion)), _sendTime(NowTicks())
{
}

void PingStats::PingStatsRequesHandler::OnServerCall(const std::any& resultData)
{
    if (const auto* ping = std::any_cast<PingData>(&resultData)) {
        _completion.SetResult(*ping);
    } else if (const auto* error = std::any_cast<GameError>(&resultData)) {
        _completion.SetError(*error);
    } else {
        _completion.SetError(GameError("PingFailed"));
    }
}

Task<std::shared_ptr<PingStats>> PingStats::PerformPing(std::shared_ptr<CardsTcpClient> client)
{
    auto stats = std::make_shared<PingStats>();
    for (int i = 0; i < 2; ++i) {
        std::int64_t sendTime = 0;
        auto start = [client, &sendTime](Completion<PingData> completion) {
            auto handler = std::make_shared<PingStatsRequesHandler>(std::move(completion));
            sendTime = handler->SendTime();
            client->SendPingRequest(handler);
        };
        try {
            const PingData answer = co_await FromCallback<PingData>(start);
            // Runs after a successful wait, so `start` has already filled sendTime through its
            // reference. NowTicks() is read once the task has resumed, so the round trip includes
            // any delay in resuming it.
            stats->_pings.emplace_back(sendTime, answer.receiveTime, answer.queueTime, NowTicks());
        } catch (const std::exception&) {
            // This ping records nothing; the measurement goes on.
        }
    }
    stats->CalcStats();
    co_return stats;
}

void PingStats::CalcStats()
{
    if (_pings.empty()) return;
    double queue = 0;
    double total = 0;
    for (const auto& ping : _pings) {
        queue += static_cast<double>(ping.serverQueueDelta);
        total += static_cast<double>(ping.clientResponseTime - ping.clientRequestTime);
    }
    const double count = static_cast<double>(_pings.size());
    // The mean is cut to whole ticks, then to milliseconds of 10,000 ticks: round trips of 300,000
    // and 345,000 average 322,500 and would publish 32.
    LastServerQueueTime = static_cast<std::int64_t>(queue / count) / 10'000;
    LastTotalPing = static_cast<std::int64_t>(total / count) / 10'000;
}

}  // namespace qel
