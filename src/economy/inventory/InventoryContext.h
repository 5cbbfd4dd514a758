#pragma once

#include "engine/scene/Component.h"

#include <memory>

namespace qel {

class ComponentRegistry;
class ServerInventoryContext;

// The scene component that makes the run's inventory: when it wakes and the service registry
// holds no inventory yet, it creates a ServerInventoryContext on the current backend client
// (Player::MainServer), keeps its object across scene loads and registers the context as
// IInventoryContext and IInventoryPart. A later duplicate stays idle. When it is destroyed, the
// context it made stops listening to replies. Main thread only.
class InventoryContext final : public Component {
public:
    ServerInventoryContext* Context() const { return _context.get(); }

protected:
    void OnWake() override;
    void OnDestroyed() override;

private:
    std::shared_ptr<ServerInventoryContext> _context; // shared with the registry
};

// Registers the economy's component types, so scenes can name them.
void RegisterEconomyComponents(ComponentRegistry& registry);

} // namespace qel
