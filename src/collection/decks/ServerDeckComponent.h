#pragma once

#include "engine/scene/Component.h"

namespace qel {

class ComponentRegistry;

// The scene component that makes the run's deck list: when it starts and the service registry
// holds no IDeckContext, it creates a ServerDeckContext on the current backend client (its
// load on the main thread) and registers it as IDeckContext and IDeckListPart; otherwise it does
// nothing. The service lives for the rest of the run. Main thread only.
class ServerDeckComponent final : public Component {
protected:
    void OnStart() override;
};

// The same for the template decks (IPredefinedDecksContext), over the template assets of the
// loaded bundles.
class PredefinedDecksComponent final : public Component {
protected:
    void OnStart() override;
};

// Registers the collection's component types (these two and the look controllers), so scenes
// can name them.
void RegisterCollectionComponents(ComponentRegistry& registry);

} // namespace qel
