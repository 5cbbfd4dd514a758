/*
 * Keeps the pointer to the current rating-tier service and picks the league for a rating from the
 * list that the derived service supplies.
 */
#include "app/menu/RatingTiersController.h"

#include "foundation/localization/LocalizationUtility.h"

namespace qel {

namespace {
RatingTiersController*& CurrentController()
{
    static RatingTiersController* controller = nullptr;
    return controller;
}
} // namespace

std::string RatingTier::Title() const
{
    return LocalizationUtility::LocalizeKey(titleKey);
}

RatingTiersController::~RatingTiersController()
{
    // Another controller may have become current since, and it must stay registered when this one
    // goes.
    if (CurrentController() == this)
        CurrentController() = nullptr;
}

RatingTiersController* RatingTiersController::Current()
{
    return CurrentController();
}

void RatingTiersController::SetCurrent(RatingTiersController* controller)
{
    CurrentController() = controller;
}

const RatingTier* RatingTiersController::GetLeagueFromRating(int rating) const
{
    const RatingTier* found = nullptr;
    // The scan does not stop at the first match: with bounds 0, 100 and 300, a rating of 150 gives
    // the league at 100.
    for (const RatingTier* league : GetLeagues())
        if (league && league->rating <= rating)
            found = league;
    return found;
}

} // namespace qel
