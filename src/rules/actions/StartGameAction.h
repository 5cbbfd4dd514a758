#pragma once

#include "rules/actions/BaseAction.h"
#include "rules/targeting/ITargetSelector.h"
#include "rules/protocol/RestoreLog.h"

#include <optional>

namespace qel {

class Hero;

// The start (or resumption) of a battle on a client, for the view: whether it continues an
// earlier connection to the battle, and the history a replay produced. Applies nothing.
class StartGameAction final : public BaseAction {
public:
    // `playerHero` is the local hero (owned by the board).
    StartGameAction(Hero& playerHero, bool isContinued,
                    std::optional<RestoreLog::PlayHistory> playHistory);

    bool IsContinued() const { return _isContinued; }
    const std::optional<RestoreLog::PlayHistory>& PlayHistory() const { return _playHistory; }

protected:
    std::any Apply() override { return {}; }

private:
    bool _isContinued;
    std::optional<RestoreLog::PlayHistory> _playHistory;
};

} // namespace qel
