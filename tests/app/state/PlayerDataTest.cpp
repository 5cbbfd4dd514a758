// The local player's data and the public profiles from "getPlayer", the name change through
// "player.setData" and what the main menu waits for, against the real backend.

#include "app/state/ChangeNick.h"
#include "app/state/IPlayerDataPart.h"
#include "app/state/PlayerDataController.h"

#include "app/support/ClientSession.h"
#include "foundation/async/Task.h"
#include "foundation/data/DataObjectDatabase.h"
#include "net/backend/QelServerErrorList.h"
#include "net/mainserver/AuthenticationEvents.h"
#include "rules/cards/CardDescription.h"

#include <gtest/gtest.h>

namespace qel {
namespace {

using namespace test;

// Follows player data from scripted backend replies into the static own-player record and into
// separate public profiles. Tests script a reply, trigger the call through an event, a task or a
// name change, and then pump frames until the reply has been handled. Several tests change the
// identity between the request and its reply, since what arrives late must not land in the next
// player's record. That record is shared by the whole process and is put back to its defaults
// after each test.
class PlayerDataTest : public ::testing::Test {
protected:
    void TearDown() override { Player::MyData() = PlayerData(); }
    void Profile(const std::string& id, const std::string& json)
    {
        client.Control("/_test/player?id=" + id + "&profile=" + HttpClient::Escape(json));
    }

    ClientSession client;
    SessionStats stats;
};

TEST_F(PlayerDataTest, OwnDataIsLoadedAtInitReloadedOnEachUpdateAndClearedForANewIdentity)
{
    // The controller's callback reads this variable by reference, so assigning it later acts as a
    // sign-in without building a new controller.
    const Authentication* current = nullptr;
    PlayerDataController controller([&] { return current; });
    controller.Init(client.registry.bus.get());
    // Before any sign-in: nothing.
    ASSERT_TRUE(client.Drain());
    EXPECT_TRUE(RecordedOf(client.backend, "getPlayer").empty());

    current = client.identity.get();
    Profile(client.User(), R"({"nickname":"Mira","rating":1234,"games_count":17,"avatar":"av-3","battleground":"bg-2"})");
    client.registry.bus->Send(AuthenticationUpdateEvent{});
    // The id is filled in as soon as the event is handled; name, rating and game count come with
    // the reply.
    EXPECT_EQ(Player::MyData().Id(), client.User());
    ASSERT_TRUE(client.Drain());
    EXPECT_EQ(Player::MyData().Name(), "Mira");
    EXPECT_EQ(Player::MyData().Rating(), 1234);
    EXPECT_EQ(Player::MyData().GamesCount(), 17);
    EXPECT_EQ(stats.Of("PlayerInfo"), std::vector<std::string>{"PlayerInfo|Mira|1234|av-3|bg-2"});
    // The own data is asked for with an empty player id.
    EXPECT_EQ(Arg(RecordedOf(client.backend, "getPlayer").at(0), "player_id"), "");

    client.registry.bus->Send(NewAuthenticationEvent{});
    // Checked without pumping a frame: the record is cleared while the event is being sent.
    EXPECT_EQ(Player::MyData().Id(), "");
    EXPECT_EQ(Player::MyData().Name(), PlayerData().Name());
}

// The own data asked for one identity does not fill the record after a new sign-in began.
TEST_F(PlayerDataTest, AReplyForThePreviousIdentityDoesNotRefillTheClearedData)
{
    // Signed in from the start, so Init itself sends the call.
    const Authentication* current = client.identity.get();
    Profile(client.User(), R"({"nickname":"Mira","rating":1234,"games_count":17})");
    PlayerDataController controller([&] { return current; });
    controller.Init(client.registry.bus.get());
    // A new sign-in starts while the reply is on its way.
    client.registry.bus->Send(NewAuthenticationEvent{});
    ASSERT_TRUE(client.Drain());
    // Shows that the call did go out, so the empty record below is not merely the result of
    // nothing having been asked.
    EXPECT_EQ(RecordedOf(client.backend, "getPlayer").size(), 1u);
    EXPECT_EQ(Player::MyData().Id(), "");
    EXPECT_EQ(Player::MyData().Name(), PlayerData().Name());
    EXPECT_EQ(Player::MyData().Rating(), PlayerData().Rating());
}

// Nor does a name change asked by the previous identity.
TEST_F(PlayerDataTest, ANameChangeOfThePreviousIdentityIsNotWrittenIntoTheNext)
{
    Player::MyData().SetId(client.User());
    Player::MyData().SetName("Old Name");
    ChangeNick::SetNick(std::string("New Name"));
    // Replaces the whole record while the call is still pending, which is how a change of identity
    // looks to the reply.
    Player::MyData() = PlayerData();
    ASSERT_TRUE(client.Drain());
    // The change still reaches the backend; it is the local record that must stay at its defaults.
    EXPECT_EQ(RecordedOf(client.backend, "player.setData").size(), 1u);
    EXPECT_EQ(Player::MyData().Name(), PlayerData().Name());
}

TEST_F(PlayerDataTest, AProfileDropsBestDeckCardsTheCatalogueLacks)
{
    auto card = std::make_shared<CardDescription>();
    card->uniqueKind = "card-known";
    // The catalogue knows a single card. The profile below lists it between two unknown ones, so
    // dropping has to work on both sides of it.
    DataObjectDatabase::Setup({{"card-known", card}});
    Profile("u77", R"({"nickname":"Rook","wins":9,"lifetime_max_rating":1800,"cards_count":55,
                     "show_cards":["card-gone","card-known","card-gone-too"]})");
    Profile("u78", R"({"nickname":"Pawn"})");

    std::map<std::string, std::shared_ptr<PlayerProfile>> profiles;
    std::string failure;
    for (const char* id : {"u77", "u78"})
        Spawn(Executor(MainThreadExecutor(client.dispatcher)), PlayerDataController::GetPlayerProfile(id),
              [&, id = std::string(id)](std::exception_ptr error, std::shared_ptr<PlayerProfile> profile) {
                  if (error)
                      failure = "failed";
                  profiles[id] = profile;
              });
    // Waits for both completions, in whichever order they come.
    ASSERT_TRUE(client.Pump([&] { return profiles.size() == 2; }));
    EXPECT_EQ(failure, "");
    const PlayerProfile& rook = *profiles["u77"];
    EXPECT_EQ(rook.Data().Id(), "u77");
    EXPECT_EQ(rook.Data().Name(), "Rook");
    EXPECT_EQ(rook.WinCount(), 9);
    EXPECT_EQ(rook.MaxRating(), 1800);
    EXPECT_EQ(rook.CollectedCards(), 55);
    // The reply carries no rank, so it reads as zero.
    EXPECT_EQ(rook.Rank(), 0);
    ASSERT_TRUE(rook.BestDeck());
    ASSERT_EQ(rook.BestDeck()->size(), 1u);
    // The deck refers to the catalogue's own object: the addresses are compared, not the contents.
    EXPECT_EQ(rook.BestDeck()->at(0), card.get());
    // No ids: no best deck.
    EXPECT_FALSE(profiles["u78"]->BestDeck());
    DataObjectDatabase::Setup({});

    // A refused call fails the task with the backend's error.
    Script(client.backend, "method=getPlayer&errorId=77");
    std::string code;
    Spawn(Executor(MainThreadExecutor(client.dispatcher)), PlayerDataController::GetPlayerProfile("u1"),
          [&](std::exception_ptr error, std::shared_ptr<PlayerProfile>) {
              // The completion gets the failure as an exception pointer; it has to be rethrown to
              // reach the typed error and its code.
              try {
                  if (error)
                      std::rethrow_exception(error);
              } catch (const GameException& refused) {
                  code = refused.Error().Code();
              }
          });
    ASSERT_TRUE(client.Pump([&] { return !code.empty(); }));
    EXPECT_EQ(code, "ServerError#77");
}

TEST_F(PlayerDataTest, ANewNameIsSentFormEncodedAndStoredAsTheBackendReturnsIt)
{
    Player::MyData().SetName("Old Name");
    // Two levels of optional: the outer one is empty until the prompt completes, the inner one is
    // empty when it completes without a name.
    std::optional<std::optional<std::string>> completed;
    // Stands in for the name window and answers at once, which is why the completion can be
    // checked right after Prompt, before any frame.
    ChangeNick::SetWindowOpener([](const std::string& current, const std::optional<std::string>& preset,
                                   ChangeNick::NameHandler handler) {
        EXPECT_EQ(current, "Old Name");
        EXPECT_EQ(preset, std::optional<std::string>("Preset"));
        handler(std::string("Ива Ли (x)*!_-.~"));
    });
    ChangeNick::Prompt(std::string("Preset"), [&](const std::optional<std::string>& name) { completed = name; });
    ASSERT_TRUE(completed);
    EXPECT_EQ(*completed, std::optional<std::string>("Ива Ли (x)*!_-.~"));
    // The old name shows until the reply.
    EXPECT_EQ(Player::MyData().Name(), "Old Name");
    ASSERT_TRUE(client.Drain());
    const auto sent = RecordedOf(client.backend, "player.setData");
    ASSERT_EQ(sent.size(), 1u);
    // A space becomes "+" and "~" becomes "%7E", while ( ) * ! _ - . stay as they are. Each
    // Cyrillic letter is two UTF-8 bytes, so "И" gives "%D0%98".
    EXPECT_EQ(Arg(sent[0], "nickname"), "%D0%98%D0%B2%D0%B0+%D0%9B%D0%B8+(x)*!_-.%7E");
    EXPECT_EQ(Player::MyData().Name(), "Ива Ли (x)*!_-.~");
    EXPECT_EQ(stats.Of("PlayerNameChange"), std::vector<std::string>{"PlayerNameChange|Ива Ли (x)*!_-.~|Old Name"});

    // The same name, an empty one or a cancelled window: no event, no call; the cancel still
    // completes with none.
    ChangeNick::SetNick(Player::MyData().Name());
    ChangeNick::SetNick(std::string());
    ChangeNick::SetWindowOpener([](const std::string&, const std::optional<std::string>&,
                                   ChangeNick::NameHandler handler) { handler(std::nullopt); });
    completed.reset();
    ChangeNick::Prompt(std::nullopt, [&](const std::optional<std::string>& name) { completed = name; });
    ASSERT_TRUE(completed);
    EXPECT_EQ(*completed, std::nullopt);
    ASSERT_TRUE(client.Drain());
    // Still the one call and the one event from the first change.
    EXPECT_EQ(RecordedOf(client.backend, "player.setData").size(), 1u);
    EXPECT_EQ(stats.Of("PlayerNameChange").size(), 1u);
    // The opener is kept statically and would otherwise stay set for later tests.
    ChangeNick::SetWindowOpener({});
}

TEST_F(PlayerDataTest, TheBackendsNameRefusalsReadAsAnIncorrectNickname)
{
    std::vector<std::string> errors;
    // Refusals arrive through the server's error event, since SetNick hands nothing back here.
    client.server->OnError.Subscribe([&](const GameError& error) { errors.push_back(error.Code()); });
    for (int code : {2108, 2110, 2111}) {
        Script(client.backend, "method=player.setData&errorId=" + std::to_string(code));
        // Each round uses a new name, because a name equal to the current one would not be sent.
        ChangeNick::SetNick("Name" + std::to_string(code));
        ASSERT_TRUE(client.Drain());
    }
    // Three different backend codes end in the same client error, one per attempt.
    EXPECT_EQ(errors, std::vector<std::string>(3, PlayerDataBackend::ERR_INCORRECT_NICKNAME));
    // None of the refused names was stored.
    EXPECT_EQ(Player::MyData().Name(), PlayerData().Name());
}

// A deck list whose readiness the test switches by hand.
class DeckPart final : public IDeckListPart {
public:
    bool Ready() const override { return ready; }
    bool ready = false;
};
// The same for the inventory.
class InventoryPart final : public IInventoryPart {
public:
    bool Ready() const override { return ready; }
    bool ready = false;
};

TEST_F(PlayerDataTest, TheMenuWaitsForBothTheDeckListAndTheInventory)
{
    // With neither part registered the data counts as not ready, and so it does with just one of
    // them.
    EXPECT_FALSE(PlayerDataController::IsPlayerDataReady());
    // The test keeps its own pointers, so it can change the flags after the parts are registered.
    auto decks = std::make_shared<DeckPart>();
    auto inventory = std::make_shared<InventoryPart>();
    GameContext::Instance().Add<IDeckListPart>(decks);
    EXPECT_FALSE(PlayerDataController::IsPlayerDataReady());
    GameContext::Instance().Add<IInventoryPart>(inventory);
    // Neither part is enough alone, whichever of the two is ready first.
    const std::pair<bool, bool> loading[] = {{false, false}, {true, false}, {false, true}};
    for (const auto& [deckReady, inventoryReady] : loading) {
        decks->ready = deckReady;
        inventory->ready = inventoryReady;
        EXPECT_FALSE(PlayerDataController::IsPlayerDataReady());
    }
    decks->ready = inventory->ready = true;
    EXPECT_TRUE(PlayerDataController::IsPlayerDataReady());
}

} // namespace
} // namespace qel
