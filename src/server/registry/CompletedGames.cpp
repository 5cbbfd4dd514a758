/*
 * Keeps finished match results by token in a bounded indexed queue; adding and finding both turn
 * exceptions into logged warnings, so a caller sees a missing result rather than a throw.
 */
#include "server/registry/CompletedGames.h"

#include "foundation/core/Log.h"

#include <exception>

namespace qel {

// A limit of 0 becomes 1, so the newest result can still be held.
CompletedGames::CompletedGames(std::size_t maxResults)
    : _maxResults(maxResults == 0 ? 1 : maxResults), _lastGames(&GameResult::GetToken)
{
}

void CompletedGames::AddResult(GameResult result)
{
    std::lock_guard lock(_addMutex);
    try {
        auto shared = std::make_shared<const GameResult>(std::move(result));
        // Checked before the drop below, so a refused duplicate does not push out an older result.
        if (_lastGames.Find(shared->Token))
            throw std::invalid_argument("An item with the same key has already been added");
        if (static_cast<std::size_t>(_lastGames.Count()) >= _maxResults)
            _lastGames.Dequeue();
        _lastGames.Enqueue(std::move(shared));
    } catch (const std::exception& e) {
        Log::Warning(std::string("CompletedGames.AddResult exception ") + e.what());
    }
}

std::shared_ptr<const GameResult> CompletedGames::FindResult(const std::string& token) const
{
    try {
        return _lastGames.Find(token);
    } catch (const std::exception& e) {
        Log::Warning(std::string("CompletedGames.FindResult exception ") + e.what());
        return nullptr;
    }
}

}  // namespace qel
