/*
 * On start, each component puts one deck service into the run's GameContext unless a non-null one
 * is already registered. Both build their service on the client from Backend() and on the
 * main-thread executor. Each guard tests only its own interface, so the two components can start
 * in either order.
 */
#include "collection/decks/ServerDeckComponent.h"

#include "collection/decks/PredefinedDecksContext.h"
#include "collection/decks/ServerDeckContext.h"
#include "collection/looks/PlayerCustomizationController.h"
#include "engine/prefabs/ComponentRegistry.h"
#include "foundation/core/GameContext.h"
#include "net/holder/Player.h"
#include "net/mainserver/IMainServerInterface.h"

#include <stdexcept>

namespace qel {

namespace {

std::shared_ptr<IMainServerInterface> Backend()
{
    // Without a client this throws before the calling OnStart has registered anything.
    auto server = Player::MainServer();
    if (!server)
        throw std::logic_error("the deck services need the backend client (Player::MainServer)");
    return server;
}

} // namespace

void ServerDeckComponent::OnStart()
{
    GameContext& context = GameContext::Instance();
    // A slot that exists but holds null counts as missing, so the service is then made and added.
    if (context.Has<IDeckContext>() && context.Get<IDeckContext>() != nullptr)
        return;
    ServerDeckContext::Settings settings;
    settings.executor = MainThread();
    auto decks = ServerDeckContext::Create(Backend(), std::move(settings));
    // Both interfaces share one object, so a deck created through one shows in the other.
    context.Add<IDeckContext>(decks);
    context.Add<IDeckListPart>(decks);
}

void PredefinedDecksComponent::OnStart()
{
    GameContext& context = GameContext::Instance();
    if (context.Has<IPredefinedDecksContext>() && context.Get<IPredefinedDecksContext>() != nullptr)
        return;
    context.Add<IPredefinedDecksContext>(
        PredefinedDecksContext::Create(Backend(), MainThread(), PredefinedDecksContext::LoadedTemplates()));
}

void RegisterCollectionComponents(ComponentRegistry& registry)
{
    registry.Register<ServerDeckComponent>();
    registry.Register<PredefinedDecksComponent>();
    RegisterCustomizationComponents(registry);
}

} // namespace qel
