/*
 * Both methods walk the events through ForEach, one collecting pointers into this object, the
 * other dropping the handlers.
 */
#include "rules/board/BoardEvents.h"

namespace qel {

std::vector<BoardEvents::IEvent*> BoardEvents::AllEvents()
{
    std::vector<IEvent*> events;
    events.reserve(10);
    ForEach([&](IEvent& event) { events.push_back(&event); });
    return events;
}

void BoardEvents::Clear()
{
    ForEach([](auto& event) { event.Clear(); });
}

}  // namespace qel
