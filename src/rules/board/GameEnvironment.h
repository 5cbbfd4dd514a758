#pragma once

#include "rules/board/NetworkIdProvider.h"

namespace qel {

class ClockService;
class IAbilityExecutorProvider;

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
    bool needTimerEvents = true;  // false: turn and mulligan timers raise no board events
};

}  // namespace qel
