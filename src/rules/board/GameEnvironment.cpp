/*
 * Builds an environment from a host's services and id provider, leaving the flags and the timer
 * sink at their defaults.
 */
#include "rules/board/GameEnvironment.h"

namespace qel {

GameEnvironment::GameEnvironment(ClockService* clockService, NetworkIdProvider networkIdProvider,
                                 IAbilityExecutorProvider* abilityExecutorProvider)
    : clockService(clockService), networkIdProvider(networkIdProvider), abilityExecutorProvider(abilityExecutorProvider)
{
}

}  // namespace qel
