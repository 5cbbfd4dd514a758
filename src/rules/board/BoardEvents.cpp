#include "rules/board/BoardEvents.h"

namespace qel {

std::vector<BoardEvents::IEvent*> BoardEvents::AllEvents()
{
    return {&EntityAdded,  &TurnStart,   &MulliganTimeElapsed,  &TurnTimeElapsed, &AuraRemoved,
            &CardInvoked,  &CardRemovedFromBoard, &ManaChanged, &GameCompleted,   &RemoveFromGame};
}

void BoardEvents::Clear()
{
    // The same order as AllEvents, without making its list.
    EntityAdded.Clear();
    TurnStart.Clear();
    MulliganTimeElapsed.Clear();
    TurnTimeElapsed.Clear();
    AuraRemoved.Clear();
    CardInvoked.Clear();
    CardRemovedFromBoard.Clear();
    ManaChanged.Clear();
    GameCompleted.Clear();
    RemoveFromGame.Clear();
}

}  // namespace qel
