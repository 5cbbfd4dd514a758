#pragma once

#include "foundation/data/GameItemCount.h"

#include <map>
#include <optional>
#include <string>

namespace qel {

// The season-quest service as the menu reads it; the economy's controller derives from it and
// makes itself current while it lives (null: none). Main thread only.
class SeasonQuestsController {
public:
    struct Quest {
        std::string baseAwardId;
        std::string battlepassAwardId;
        int progress = 0;
        int count = 0;
        int day = 0; // 0-based
    };

    // One that is still current when it goes leaves none current, never a dangling one.
    virtual ~SeasonQuestsController();

    static SeasonQuestsController* Current();
    static void SetCurrent(SeasonQuestsController* controller);

    virtual int RewardsCount() const = 0;
    virtual std::optional<Quest> CurrentQuest() const = 0;
    // Award id to the items it gives.
    virtual const std::map<std::string, GameItemCount, std::less<>>& Awards() const = 0;
    // The season's display name key.
    virtual std::string SeasonDisplayName() const = 0;

    // Asks the season screen to scroll to the current quest when it opens.
    bool UpdateScreenScroll = false;
};

} // namespace qel
