#include "battle/board/CardPlaySlot.h"

#include "rules/actions/BaseAction.h"

#include <utility>

namespace qel {
namespace {

std::unique_ptr<BaseAction>& Slot()
{
    static std::unique_ptr<BaseAction> play;
    return play;
}

} // namespace

BaseAction* CardPlaySlot::Current()
{
    return Slot().get();
}

void CardPlaySlot::Start(std::unique_ptr<BaseAction> play)
{
    Slot() = std::move(play);
}

void CardPlaySlot::Clean()
{
    // Taken out first: the play's teardown may ask for the current play.
    std::unique_ptr<BaseAction> old = std::move(Slot());
}

} // namespace qel
