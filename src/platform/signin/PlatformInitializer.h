#pragma once

namespace qel {

// Prepares the platform's sign-in services once per launch, before any sign-in: the games
// service, then the sign-in service's dependency check (which completes later).
class PlatformInitializer {
public:
    static void Init();
};

} // namespace qel
