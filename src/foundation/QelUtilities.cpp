/*
 * Holds one process-wide generator, seeded from the tick count on first use.
 */
#include "foundation/QelUtilities.h"

namespace qel {

IRandom& QelUtilities::Random()
{
    static SystemRandom shared(static_cast<std::uint32_t>(SystemRandom::TickCountMs()) * 31u);
    return shared;
}

} // namespace qel
