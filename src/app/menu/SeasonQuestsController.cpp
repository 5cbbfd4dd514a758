/*
 * Holds one non-owning pointer to the current season-quest service, which the menu reads through
 * Current.
 */
#include "app/menu/SeasonQuestsController.h"

namespace qel {

namespace {
SeasonQuestsController*& CurrentController()
{
    static SeasonQuestsController* controller = nullptr;
    return controller;
}
} // namespace

SeasonQuestsController::~SeasonQuestsController()
{
    // Clears just its own registration, so a successor already set survives.
    if (CurrentController() == this)
        CurrentController() = nullptr;
}

SeasonQuestsController* SeasonQuestsController::Current()
{
    return CurrentController();
}

void SeasonQuestsController::SetCurrent(SeasonQuestsController* controller)
{
    CurrentController() = controller;
}

} // namespace qel
