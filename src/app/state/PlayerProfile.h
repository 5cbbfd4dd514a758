#pragma once

#include "rules/board/PlayerData.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qel {

class CardDescription;

// One player's public profile for the profile screen; built per request and owned by the
// caller. The avatar is kept as the item id the backend names (the avatar list of the
// collection turns it into an item). Main thread only.
class PlayerProfile {
public:
    explicit PlayerProfile(PlayerData data) : _playerDate(std::move(data)) {}

    const PlayerData& Data() const { return _playerDate; }
    const std::string& AvatarId() const { return _avatar; }
    int WinCount() const { return _winCount; }
    int MaxRating() const { return _maxRating; }
    int CollectedCards() const { return _collectedCards; }
    int Rank() const { return _rank; }
    // The catalogue cards of the best deck in the given order; none without ids.
    const std::optional<std::vector<const CardDescription*>>& BestDeck() const { return _bestDeck; }

    // Ids without a catalogue card are dropped from the best deck.
    void Update(std::string avatar, int winCount, int maxRating, int collectedCards,
                const std::optional<std::vector<std::string>>& bestDeck);
    void UpdateRank(int rank) { _rank = rank; }

private:
    PlayerData _playerDate;
    std::string _avatar;
    int _winCount = 0;
    int _maxRating = 0;
    int _collectedCards = 0;
    int _rank = 0;
    std::optional<std::vector<const CardDescription*>> _bestDeck;
};

} // namespace qel
