#pragma once

namespace qel {

class ComponentRegistry;

// The game-data types of the client application (A/B group configurations). Called once at
// start by the hosts and tests that load such data; registering again is harmless.
void RegisterAppDataTypes();
// The scene components of the client application.
void RegisterAppComponents(ComponentRegistry& registry);

} // namespace qel
