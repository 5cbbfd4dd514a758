#pragma once

// Threads: AddResult and FindResult may be called from any thread (match strands add, the
// handler strand and the admin pages find). Lock order: _addMutex before the queue's own lock.

#include "foundation/async/ConcurrentIndexedQueue.h"
#include "rules/protocol/GameDataSerialization.h"

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>

namespace qel {

// The result of one completed match, as a late client is told it ("gamecomplete").
struct GameResult {
    std::string Token;
    GameDataSerialization::GameCompleteData CompleteData;

    static std::string GetToken(const std::shared_ptr<const GameResult>& result) { return result ? result->Token : ""; }
};

// The results of the last completed matches, oldest pushed out first.
class CompletedGames {
public:
    static constexpr std::size_t MAX_RESULTS_TO_KEEP = 10000;

    explicit CompletedGames(std::size_t maxResults = MAX_RESULTS_TO_KEEP);

    // Drops the oldest result when the cache is full, then keeps this one. A token already
    // held is refused with the warning "CompletedGames.AddResult exception ...".
    void AddResult(GameResult result);
    // None when no result is held for the token.
    std::shared_ptr<const GameResult> FindResult(const std::string& token) const;
    std::size_t Count() const { return static_cast<std::size_t>(_lastGames.Count()); }

private:
    std::size_t _maxResults;
    std::mutex _addMutex;  // one AddResult at a time, so the size check and the drop go together
    ConcurrentIndexedQueue<std::string, std::shared_ptr<const GameResult>> _lastGames;
};

}  // namespace qel
