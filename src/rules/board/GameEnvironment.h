#pragma once

#include "rules/board/NetworkIdProvider.h"

#include <memory>

namespace qel {

class ClockService;
class IAbilityExecutorProvider;
class ITurnTimerSink;

// What a host gives its boards. The clock service and the executor provider belong to the
// host and outlive every board built with this environment.
class GameEnvironment {
public:
    GameEnvironment() = default;
    GameEnvironment(ClockService* clockService, NetworkIdProvider networkIdProvider,
                    IAbilityExecutorProvider* abilityExecutorProvider);

    // Shares the clock service and the executor provider; same id provider and flags.
    GameEnvironment Clone() const { return *this; }

    ClockService* clockService = nullptr;
    NetworkIdProvider networkIdProvider;
    IAbilityExecutorProvider* abilityExecutorProvider = nullptr;
    bool needCardShuffle = true;  // false: decks are never shuffled
    bool needTimerEvents = true;  // false: turn and mulligan timers report nothing
    // Where the boards' timers report, owned by the host. Without one a board's timers raise
    // its own MulliganTimeElapsed and TurnTimeElapsed events on the clock's thread, which is
    // sound only where the clock fires on the board's thread (a Manual clock service).
    std::weak_ptr<ITurnTimerSink> timerSink;
};

}  // namespace qel
