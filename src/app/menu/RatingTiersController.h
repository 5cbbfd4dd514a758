#pragma once

#include "foundation/data/GameItemCount.h"

#include <optional>
#include <string>
#include <vector>

namespace qel {

// One rating tier: the rating that reaches it, its rewards, its picture and its title key. Tiers
// that are leagues name the player's standing.
struct RatingTier {
    int rating = 0;
    std::vector<GameItemCount> reward;
    std::string image;    // sprite path
    std::string titleKey; // localization key
    bool isLeague = false;

    std::string Title() const;
};

// The rating-tier service as the menu reads it; the economy's controller derives from it and
// makes itself current while it lives (null: none). Main thread only.
class RatingTiersController {
public:
    // One that is still current when it goes leaves none current, never a dangling one.
    virtual ~RatingTiersController();

    static RatingTiersController* Current();
    static void SetCurrent(RatingTiersController* controller);

    // The tiers that are leagues, in list order.
    virtual const std::vector<const RatingTier*>& GetLeagues() const = 0;
    // The last league in list order whose bound the rating reaches; null when none.
    const RatingTier* GetLeagueFromRating(int rating) const;

    struct Progress {
        const RatingTier* currentGoal = nullptr; // null: every goal reached
        int lastGetGoalRating = 0;
        int availableRewardsCount = 0;
        const RatingTier* currentLeague = nullptr;
    };
    // The local player's progress (recomputed after the rating changed).
    virtual Progress GetProgress() = 0;
};

} // namespace qel
