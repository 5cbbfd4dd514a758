/*
 * Hands the view a resumption flag and an optional history, with the local hero as the action's
 * source.
 */
#include "rules/actions/StartGameAction.h"

#include "rules/board/Hero.h"

namespace qel {

StartGameAction::StartGameAction(Hero& playerHero, bool isContinued,
                                 std::optional<RestoreLog::PlayHistory> playHistory)
    : _isContinued(isContinued), _playHistory(std::move(playHistory))
{
    Init(&playerHero, nullptr, nullptr, nullptr);
}

} // namespace qel
