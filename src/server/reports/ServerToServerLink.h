#pragma once

#include "net/backend/GameServerWrapper.h"
#include "server/registry/IMatchListener.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace qel {

enum class GameCompleteReason : std::int32_t;
class IGameServer;

// Tells the main backend what became of each match: "match.start", then "match.end" (a result)
// or "match.fail" (an error, or a disconnection without a winner). Each report is a form POST
// through the backend stack: its record's fields, then "request_id" (one per report, kept across
// attempts), "http_key" and "try_count"; every failure is retried 3 s apart, up to 100 attempts,
// after which the report is logged at Fatal with its fields (never the key) and dropped.
//
// Threads: MatchStart and MatchEnd are called on a match's strand and only start the post; the
// attempts and their waits run on the shared thread pool and never block the caller. Without a
// report address nothing is sent.
class ServerToServerLink final : public IMatchListener {
public:
    static constexpr int RETRY_COUNT = 100;
    static constexpr double RETRY_DELAY_SECONDS = 3.0;

    // `retryDelay` replaces the timer between attempts (tests); empty: real 3 s waits.
    // `requestTimeoutSeconds` bounds each attempt.
    ServerToServerLink(std::optional<std::string> uri, std::optional<std::string> httpKey,
                       GameServerWrapper::Retry::Delay retryDelay = {}, long requestTimeoutSeconds = 60);
    ~ServerToServerLink() override;

    void MatchStart(const GameDataSerialization::SrvGameStartData& data) override;
    void MatchEnd(GameCompleteReason reason, const EndRecord& data) override;

    // The report a match end is sent as.
    static std::string ReportName(GameCompleteReason reason, const EndRecord& data);
    // The record's fields as form pairs, in declaration order.
    template <class T>
    static GameServerArguments Fields(const T& record);

    // Reports still being sent (for an orderly shutdown and for tests).
    int InFlight() const;

    // The orderly stop: waits up to `limit` for the reports in flight, then logs each one still
    // unsent at Fatal with its fields, as a report that never got through is; returns how many.
    // Any thread; a report that completes later is not logged again.
    int Drain(std::chrono::milliseconds limit);

private:
    // The reports being sent; shared with their completions, which may outlive the link.
    struct Pending {
        std::mutex mutex;
        std::condition_variable idle;
        std::map<std::uint64_t, std::pair<std::string, GameServerArguments>> reports; // guarded by mutex
        std::uint64_t nextId = 0;                                                       // guarded by mutex
        bool drained = false;                                                           // guarded by mutex
    };

    void PostRequest(std::string commandName, GameServerArguments arguments);

    std::shared_ptr<IGameServer> _srv; // null without a report address
    std::shared_ptr<Pending> _pending = std::make_shared<Pending>();
};

} // namespace qel
