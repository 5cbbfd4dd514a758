/*
 * Creates the inventory on the first wake and enters the same object in GameContext under two
 * interfaces, where a later component finds it and stops.
 */
#include "economy/inventory/InventoryContext.h"

#include "economy/inventory/ServerInventoryContext.h"
#include "engine/prefabs/ComponentRegistry.h"
#include "engine/session/GameSession.h"
#include "foundation/core/GameContext.h"
#include "net/holder/Player.h"
#include "net/mainserver/IMainServerInterface.h"

namespace qel {

void InventoryContext::OnWake()
{
    GameContext& context = GameContext::Instance();
    if (context.Has<IInventoryContext>() && context.Get<IInventoryContext>() != nullptr)
        return;
    auto server = Player::MainServer();
    if (!server)
        throw std::logic_error("InventoryContext needs the backend client (Player::MainServer)");
    _context = std::make_shared<ServerInventoryContext>(std::move(server));
    GameSession::PreserveOnLoad(Owner());
    context.Add<IInventoryContext>(_context);
    context.Add<IInventoryPart>(_context);
}

void InventoryContext::OnDestroyed()
{
    // Null in a component that found an inventory already registered. Detach ends only the merging
    // of updates; the object itself lives on while the registry holds its share.
    if (_context)
        _context->Detach();
}

void RegisterEconomyComponents(ComponentRegistry& registry)
{
    registry.Register<InventoryContext>();
}

} // namespace qel
