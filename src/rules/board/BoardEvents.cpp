#include "rules/board/BoardEvents.h"

namespace qel {

std::vector<BoardEvents::IEvent*> BoardEvents::AllEvents()
{
    return {&EntityAdded,  &TurnStart,   &MulliganTimeElapsed,  &TurnTimeElapsed, &AuraRemoved,
            &CardInvoked,  &CardRemovedFromBoard, &ManaChanged, &GameCompleted,   &RemoveFromGame};
}

void BoardEvents::Clear()
{
    for (IEvent* event : AllEvents())
        event->Clear();
}

}  // namespace qel
