// The scene components that make the run's inventory and deck services: the first registers
// them (as the main menu's data parts too), a later duplicate stays idle.

#include "collection/decks/ServerDeckComponent.h"
#include "economy/inventory/InventoryContext.h"
#include "economy/inventory/ServerInventoryContext.h"

#include "collection/support/CollectionSession.h"
#include "engine/support/EngineTestSupport.h"
#include "net/holder/Player.h"

#include <gtest/gtest.h>

namespace qel {
namespace {

// Runs the services as scene components in a real engine, where the other collection fixtures
// create them directly. The components find their server through the Player class, so the fixture
// sets that up and takes it down.
class ServiceComponentsTest : public test::CollectionSession {
protected:
    void SetUp() override
    {
        CollectionSession::SetUp();
        Player::SetMainServer(server);
    }
    void TearDown() override
    {
        // The engine goes first, so its components are destroyed while the registry entries and
        // the server they work with still exist.
        world.engine.reset();
        // The registry outlives the test. The base tear-down clears the two deck contexts but not
        // these three keys, so they are cleared here.
        GameContext::Instance().Add<IInventoryContext>(nullptr);
        GameContext::Instance().Add<IInventoryPart>(nullptr);
        GameContext::Instance().Add<IDeckListPart>(nullptr);
        Player::SetMainServer(nullptr);
        CollectionSession::TearDown();
    }

    test::EngineFixture world;
};

TEST_F(ServiceComponentsTest, TheFirstComponentsRegisterTheServicesAndLaterOnesStayIdle)
{
    SceneObject& first = world.engine->CreateObject("services");
    auto& inventory = first.Add<InventoryContext>();
    first.Add<ServerDeckComponent>();
    first.Add<PredefinedDecksComponent>();
    ASSERT_NE(inventory.Context(), nullptr);
    auto& context = GameContext::Instance();
    EXPECT_EQ(context.Get<IInventoryContext>(), inventory.Context());
    // The cast brings both pointers to the same interface type before they are compared.
    EXPECT_EQ(static_cast<IInventoryPart*>(inventory.Context()), context.Get<IInventoryPart>());

    SceneObject& second = world.engine->CreateObject("services again");
    // The inventory duplicate is recognised while it is added: its context is null before any
    // engine step.
    EXPECT_EQ(second.Add<InventoryContext>().Context(), nullptr);
    world.engine->Step(0.1f); // the deck components start
    IDeckContext* decks = context.Get<IDeckContext>();
    ASSERT_NE(decks, nullptr);
    ASSERT_NE(context.Get<IPredefinedDecksContext>(), nullptr);
    // Added after the step that registered the first deck service, so an unchanged pointer shows
    // that the newcomer did not replace it.
    second.Add<ServerDeckComponent>();
    world.engine->Step(0.1f);
    EXPECT_EQ(context.Get<IDeckContext>(), decks);

    IPlayerDataPart* deckPart = context.Get<IDeckListPart>();
    IPlayerDataPart* inventoryPart = context.Get<IInventoryPart>();
    ASSERT_TRUE(Pump([&] {
        return deckPart->Ready() && inventoryPart->Ready() && context.Get<IPredefinedDecksContext>()->Ready();
    }));
    EXPECT_TRUE(decks->Ready());
    // One load per service, although two inventory and two deck components were added: the
    // duplicates sent nothing.
    EXPECT_EQ(Methods("deck.getAll").size(), 1u);
    EXPECT_EQ(Methods("user.get_inventory").size(), 1u);
    EXPECT_EQ(Methods("predefinedDecks.getDeleted").size(), 1u);
}

TEST_F(ServiceComponentsTest, TheFirstLookControllerOfAKindIsCurrentAndALaterOneRemovesItself)
{
    SceneObject& first = world.engine->CreateObject("avatars");
    auto& avatars = first.Add<AvatarController>();
    first.Add<EmoteController>();
    EXPECT_EQ(AvatarController::Current(), &avatars);
    ASSERT_NE(avatars.PlayerCustomization(), nullptr);
    EXPECT_EQ(EmoteController::Current()->PlayerCustomization(), avatars.PlayerCustomization());

    SceneObject& second = world.engine->CreateObject("avatars again");
    // The Ref turns false once its object is destroyed. The plain reference `second` must not be
    // used after the step below.
    Ref<SceneObject> later(&second);
    second.Add<AvatarController>();
    world.engine->Step(0.1f);
    EXPECT_FALSE(later) << "the duplicate destroyed its own object";
    EXPECT_EQ(AvatarController::Current(), &avatars);
    // The backend's own getPlayer answer names no avatar (the empty id).
    ASSERT_TRUE(Pump([&] { return avatars.PlayerCustomization()->Avatar().has_value(); }));
    EXPECT_EQ(Calls("getPlayer").size(), 1u);
    // An empty id still counts as a loaded value, so the pump above ends, but the lookup has
    // nothing to offer for it.
    EXPECT_EQ(avatars.GetValue(), nullptr) << "no list and no fallback authored";
}

} // namespace
} // namespace qel
