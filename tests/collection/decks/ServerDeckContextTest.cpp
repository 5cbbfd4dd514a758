// The player's server decks against the real test backend: the list load and its retries, the
// records applied to decks, creation, removal and every single-deck change.

#include "collection/decks/ServerDeck.h"

#include "collection/support/CollectionSession.h"
#include "rules/presentation/IInventoryContext.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace qel {
namespace {

// Adds deck helpers to the shared collection session. Run drives a task to its end and gives an
// empty string on success or the error's text on failure, so the tests compare its result with "".
class ServerDeckContextTest : public test::CollectionSession {
protected:
    // Takes the records as JSON text. The tests call it before StartDecks, so that the first load
    // already finds them.
    void PlantDecks(const std::string& decks) { Control("decks", {{"decks", decks}}); }
    // The cast is unchecked and relies on the list holding only ServerDeck objects. An index past
    // the end throws instead of reading beyond the list.
    std::shared_ptr<ServerDeck> Deck(std::size_t index) const
    {
        return std::static_pointer_cast<ServerDeck>(decks->GetList().at(index));
    }
    // Creates a fresh server deck through the list.
    std::shared_ptr<ServerDeck> NewServerDeck()
    {
        std::shared_ptr<IDeck> made;
        // The lambda captures nothing and takes the list by value, so the coroutine's frame owns
        // all it needs across the await. The out pointer may refer to a local because Run finishes
        // the task before this function returns.
        auto create = [](std::shared_ptr<ServerDeckContext> list, std::shared_ptr<IDeck>* out) -> Task<void> {
            *out = co_await list->Create("");
        };
        EXPECT_EQ(Run(create(decks, &made)), "");
        return std::static_pointer_cast<ServerDeck>(made);
    }
};

TEST_F(ServerDeckContextTest, TheListLoadsInServerOrderWithNamesLooksAndOnlyKnownIds)
{
    const std::string ten = CardIds(TenCards());
    // The ids come as 1, 7, 3 so that a list sorted by id would fail. The third record mixes known
    // and unknown ids to show that a bad id costs only itself, not the whole deck.
    PlantDecks(R"([{"deck_id":1,"name":"","cards":)" + ten +
               R"(,"mainCard":"c01_shield_maiden","avatar":"av_knight","battleground":"bg_forest","emotes":["emote_hello","emote_wow"]},
                  {"deck_id":7,"name":"","emotes":[]},
                  {"deck_id":3,"name":"Aggro","cards":["c01_shield_maiden","no_such_card","c02_stone_warden"],
                   "emotes":["emote_hello","no_such_emote"],"avatar":"av_unlisted","battleground":"bg_nowhere","preset_id":"tpl_fire"}])");
    StartLooks();
    // With false the call returns while the load is still pending, which makes the state before
    // the reply visible: not ready and empty.
    StartDecks(false);
    EXPECT_FALSE(decks->Ready());
    EXPECT_TRUE(decks->GetList().empty());
    ASSERT_TRUE(Pump([&] { return decks->Ready(); }));

    ASSERT_EQ(decks->GetList().size(), 3u);
    EXPECT_EQ(Deck(0)->Id(), "1");
    EXPECT_EQ(Deck(1)->Id(), "7");
    EXPECT_EQ(Deck(2)->Id(), "3");
    // An unnamed deck: the starter name for id 1, the default name otherwise.
    EXPECT_EQ(Deck(0)->Name(), "Starter deck");
    EXPECT_EQ(Deck(1)->Name(), "My deck");
    EXPECT_EQ(Deck(2)->Name(), "Aggro");

    EXPECT_EQ(Deck(0)->Cards(), TenCards());
    EXPECT_EQ(Deck(0)->MainCard(), Card("c01_shield_maiden"));
    EXPECT_EQ(Deck(0)->Avatar(), Avatar("av_knight"));
    EXPECT_EQ(Deck(0)->BattlegroundSkin(), Skin("bg_forest"));
    ASSERT_TRUE(Deck(0)->Emotes());
    EXPECT_EQ(*Deck(0)->Emotes(), (std::vector<const EmoteItem*>{Emote("emote_hello"), Emote("emote_wow")}));
    EXPECT_TRUE(Deck(0)->PresetId().empty());

    // An empty emote list is no list, as an absent one.
    EXPECT_FALSE(Deck(1)->Emotes());
    EXPECT_EQ(Deck(1)->MainCard(), nullptr);

    // Unknown ids are left out with a warning that names them; nothing null is kept.
    EXPECT_EQ(Deck(2)->Cards(), (std::vector<const CardDescription*>{Card("c01_shield_maiden"), Card("c02_stone_warden")}));
    EXPECT_EQ(*Deck(2)->Emotes(), std::vector<const EmoteItem*>{Emote("emote_hello")});
    EXPECT_EQ(Deck(2)->Avatar(), nullptr) << "an avatar the list does not hold";
    EXPECT_EQ(Deck(2)->BattlegroundSkin(), nullptr);
    EXPECT_EQ(Deck(2)->PresetId(), "tpl_fire");
    // Each dropped id has to appear in some warning line. The lines are searched for the id alone,
    // so the wording of the message may change freely.
    for (const char* id : {"no_such_card", "no_such_emote", "av_unlisted", "bg_nowhere"}) {
        bool named = false;
        for (const auto& line : log.Lines())
            named = named || (line.severity == Log::Severity::Warning && line.text.find(id) != std::string::npos);
        EXPECT_TRUE(named) << id;
    }
    // The whole list came with one request; no deck was fetched by itself.
    EXPECT_EQ(Methods("deck."), std::vector<std::string>{"deck.getAll"});
}

TEST_F(ServerDeckContextTest, EveryChangeIsOneCallAndTheDeckTakesTheReplysRecord)
{
    StartLooks();
    StartDecks();
    auto deck = NewServerDeck();
    ASSERT_TRUE(deck);
    ASSERT_EQ(decks->GetList().size(), 1u);
    // The list holds the very object that Create returned, so changes made through either are seen
    // by both.
    EXPECT_EQ(decks->GetList()[0], deck);
    EXPECT_EQ(deck->Id(), "1");
    EXPECT_EQ(test::Arg(Calls("deck.create").at(0), "preset_id"), "");

    // The task is kept in a variable so that the name can be read before the reply has been
    // processed.
    auto rename = deck->SetName("Red");
    EXPECT_EQ(deck->Name(), "Starter deck") << "nothing changes before the reply";
    EXPECT_EQ(Run(std::move(rename)), "");
    EXPECT_EQ(deck->Name(), "Red");

    const auto ten = TenCards();
    EXPECT_EQ(Run(deck->SetCards(ten)), "");
    EXPECT_EQ(Run(deck->SetMainCard(Card("c03_flame_archer"))), "");
    EXPECT_EQ(Run(deck->SetAvatar(Avatar("av_mage"))), "");
    EXPECT_EQ(Run(deck->SetBattlegroundSkin(Skin("bg_desert"))), "");
    // The null in the middle is skipped: three entries go in, two are sent and two come back, in
    // the order given.
    EXPECT_EQ(Run(deck->SetEmotes({Emote("emote_thanks"), nullptr, Emote("emote_hello")})), "");
    EXPECT_EQ(deck->Cards(), ten);
    EXPECT_EQ(deck->MainCard(), Card("c03_flame_archer"));
    EXPECT_EQ(deck->Avatar(), Avatar("av_mage"));
    EXPECT_EQ(deck->BattlegroundSkin(), Skin("bg_desert"));
    EXPECT_EQ(*deck->Emotes(), (std::vector<const EmoteItem*>{Emote("emote_thanks"), Emote("emote_hello")}));

    struct Sent {
        const char* method;
        const char* field;
        std::string value;
    };
    // One row per change made above, with the method it must have called and the value it must
    // have sent. Lists travel as JSON text in a single field.
    const Sent sent[] = {
        {"deck.rename", "name", "Red"},
        {"deck.setCards", "cards", CardIds(ten)},
        {"deck.setMainCard", "main_card", "c03_flame_archer"},
        {"deck.setAvatar", "avatar", "av_mage"},
        {"deck.setBattleground", "battleground", "bg_desert"},
        {"deck.setEmotes", "emotes", R"(["emote_thanks","emote_hello"])"},
    };
    for (const Sent& s : sent) {
        const auto call = Calls(s.method).at(0);
        EXPECT_EQ(test::Arg(call, "deck_id"), "1") << s.method;
        EXPECT_EQ(test::Arg(call, s.field), s.value) << s.method;
        // The names are compared as a whole list, so an extra, missing or reordered argument fails
        // too.
        EXPECT_EQ(test::ArgNames(call), (std::vector<std::string>{"deck_id", s.field, "token", "request_id"}));
    }

    // Clearing a look has a method of its own that carries only the deck id, instead of a set call
    // with an empty value.
    EXPECT_EQ(Run(deck->RemoveMainCard()), "");
    EXPECT_EQ(Run(deck->RemoveAvatar()), "");
    EXPECT_EQ(Run(deck->RemoveBattlegroundSkin()), "");
    EXPECT_EQ(Run(deck->RemoveEmotes()), "");
    EXPECT_EQ(deck->MainCard(), nullptr);
    EXPECT_EQ(deck->Avatar(), nullptr);
    EXPECT_EQ(deck->BattlegroundSkin(), nullptr);
    EXPECT_FALSE(deck->Emotes());
    for (const char* method : {"deck.removeMainCard", "deck.removeAvatar", "deck.removeBattleground", "deck.removeEmotes"})
        EXPECT_EQ(test::ArgNames(Calls(method).at(0)), (std::vector<std::string>{"deck_id", "token", "request_id"}));
    // Every reply is applied as a record, so this makes sure that the removals did not disturb the
    // fields they were not about.
    EXPECT_EQ(deck->Name(), "Red");
    EXPECT_EQ(deck->Cards(), ten);
}

TEST_F(ServerDeckContextTest, ARefusedChangeFaultsItsTaskAndKeepsTheDeck)
{
    StartDecks();
    auto deck = NewServerDeck();
    ASSERT_EQ(Run(deck->SetName("Kept")), "");
    // The backend's own refusal of a bad list, and a scripted one.
    EXPECT_EQ(Run(deck->SetName("")), "ERR::IncorrectDeckName");
    test::Script(backend, "method=deck.setAvatar&errorId=4400");
    EXPECT_NE(Run(deck->SetAvatar(Avatar("av_knight"))), "");
    // Both refusals came after a successful rename, so the deck must still show that name and no
    // avatar.
    EXPECT_EQ(deck->Name(), "Kept");
    EXPECT_EQ(deck->Avatar(), nullptr);
}

TEST_F(ServerDeckContextTest, RefusedNamesCarryTheIncorrectDeckNameError)
{
    StartDecks();
    auto deck = NewServerDeck();
    // Five backend codes share one client error and one user message. 3206, just past the range,
    // must not be folded into it.
    for (int code = 3201; code <= 3205; ++code) {
        SCOPED_TRACE(code);
        test::Script(backend, "method=deck.rename&errorId=" + std::to_string(code));
        EXPECT_EQ(Run(deck->SetName("x")), "ERR::IncorrectDeckName");
        EXPECT_EQ(lastError.ToUserMessage(), "That name cannot be used");
    }
    test::Script(backend, "method=deck.rename&errorId=3206");
    EXPECT_NE(Run(deck->SetName("x")), "ERR::IncorrectDeckName");
}

TEST_F(ServerDeckContextTest, ADeckLeavesTheListOnlyWhenTheBackendRemovedIt)
{
    PlantDecks(R"([{"deck_id":4,"name":"A"},{"deck_id":9,"name":"B"}])");
    StartDecks();
    // Holding the deck here keeps the object usable after it has left the list, which the last
    // Delete of this test needs.
    auto first = Deck(0);
    // A script without a count answers one call only, so the first Delete is refused and the
    // second reaches the backend.
    test::Script(backend, "method=deck.remove&errorId=4400");
    EXPECT_NE(Run(first->Delete()), "");
    EXPECT_EQ(decks->GetList().size(), 2u);
    EXPECT_EQ(Run(first->Delete()), "");
    ASSERT_EQ(decks->GetList().size(), 1u);
    EXPECT_EQ(Deck(0)->Id(), "9");
    EXPECT_EQ(test::Arg(Calls("deck.remove").back(), "deck_id"), "4");
    EXPECT_NE(Run(first->Delete()), "") << "removed already";
}

TEST_F(ServerDeckContextTest, AFailedLoadIsTriedAgainAfterGrowingWaitsAndTheLastFailureIsShown)
{
    test::Script(backend, "method=deck.getAll&count=5&errorId=4400");
    StartDecks(false);
    ASSERT_TRUE(Pump([&] { return !shownErrors.empty(); }));
    // Five attempts have four waits between them, each twice the one before. After the fifth
    // failure no further wait follows, and the error is shown a single time.
    EXPECT_EQ(delays, (std::vector<long long>{1000, 2000, 4000, 8000}));
    EXPECT_EQ(Methods("deck."), std::vector<std::string>(5, "deck.getAll"));
    EXPECT_EQ(shownErrors.size(), 1u);
    EXPECT_FALSE(decks->Ready());
}

TEST_F(ServerDeckContextTest, ALoadThatSucceedsOnALaterAttemptMakesTheListReady)
{
    PlantDecks(R"([{"deck_id":2,"name":"A"}])");
    test::Script(backend, "method=deck.getAll&count=2&errorId=4400");
    StartDecks(false);
    ASSERT_TRUE(Pump([&] { return decks->Ready(); }));
    // Two refusals cost two waits and the third attempt succeeds. Failures that were overcome are
    // not shown to the player.
    EXPECT_EQ(delays, (std::vector<long long>{1000, 2000}));
    EXPECT_TRUE(shownErrors.empty());
    ASSERT_EQ(decks->GetList().size(), 1u);
}

TEST_F(ServerDeckContextTest, ADeckCreatedWhileTheLoadIsRetriedKeepsItsObject)
{
    // Held delays stop the retry at its wait until ReleaseDelay, which opens a gap between the
    // failed load and the next one.
    holdDelays = true;
    test::Script(backend, "method=deck.getAll&errorId=4400");
    StartDecks(false);
    ASSERT_TRUE(Pump([&] { return heldDelay.has_value(); }));
    // The deck is now both in the local list and in the backend's answer to the coming retry, so
    // that load has to match it to the existing object instead of adding a second one.
    auto made = NewServerDeck(); // the backend has it now
    ASSERT_EQ(decks->GetList().size(), 1u);
    ReleaseDelay();
    ASSERT_TRUE(Pump([&] { return decks->Ready(); }));
    ASSERT_EQ(decks->GetList().size(), 1u) << "listed once";
    EXPECT_EQ(decks->GetList()[0], made) << "the same object, so its holders still write to the list's deck";
}

TEST_F(ServerDeckContextTest, AListLetGoWhileItsLoadWaitsNeitherAsksAgainNorShowsAnError)
{
    holdDelays = true;
    test::Script(backend, "method=deck.getAll&count=5&errorId=4400");
    StartDecks(false);
    ASSERT_TRUE(Pump([&] { return heldDelay.has_value(); }));
    std::weak_ptr<ServerDeckContext> gone = decks;
    // The context holds a reference of its own. It must be replaced with null as well as the
    // fixture's pointer reset, or the list would live on and the check below would fail.
    GameContext::Instance().Add<IDeckContext>(std::shared_ptr<IDeckContext>());
    decks.reset();
    EXPECT_TRUE(gone.expired()) << "the pending retry does not keep the list alive";
    // Switched off before the release, so that any further delay would run through instead of
    // being held and hiding a retry.
    holdDelays = false;
    ReleaseDelay();
    // The absence of a request cannot be waited for directly, so unrelated requests are sent and
    // awaited instead. Comparing the count with its value before each one shows that the round
    // trip has really finished.
    for (int i = 0; i < 2; ++i) { // two round trips: a retry, had it been sent, is answered
        const auto before = server->CompletedRequestCount();
        server->AddRequest({{"method", "shop.getOffers"}}, nullptr, nullptr);
        ASSERT_TRUE(Pump([&] { return server->CompletedRequestCount() > before; }));
    }
    EXPECT_EQ(Methods("deck."), std::vector<std::string>{"deck.getAll"});
    EXPECT_TRUE(shownErrors.empty());
}

TEST_F(ServerDeckContextTest, NeedSaveComparesCardsByPositionAndValidityAsksTheInventory)
{
    const auto ten = TenCards();
    PlantDecks(R"([{"deck_id":2,"name":"A","cards":)" + CardIds(ten) + "}]");
    StartDecks();
    auto deck = Deck(0);
    EXPECT_FALSE(deck->NeedSave(ten));
    auto reversed = ten;
    std::reverse(reversed.begin(), reversed.end());
    // The same ten cards in another order count as a change, since position matters.
    EXPECT_TRUE(deck->NeedSave(reversed));
    // The first nine cards match position by position, so here the different length alone must be
    // noticed.
    EXPECT_TRUE(deck->NeedSave({ten.begin(), ten.end() - 1}));

    // A minimal inventory that owns one of everything except the id in missing. The lookup by item
    // forwards to the lookup by id, so both give the same answer; the other members return empty
    // values and are there to satisfy the interface.
    struct Owned final : IInventoryContext {
        int GetCount(const DataObject& item) const override { return GetCount(item.UniqueKind()); }
        int GetCount(std::string_view id) const override { return id == missing ? 0 : 1; }
        GameItemsCount HasEnough(std::span<const GameItemCount>) const override { return {}; }
        GameItemsCount HasEnough(const GameItemsCount&) const override { return {}; }
        void Reload() override {}
        bool Ready() const override { return true; }
        std::map<std::string, int> ToDictionary() const override { return {}; }
        std::optional<std::chrono::sys_seconds> GetAcquiredDate(std::string_view) const override { return {}; }
        std::string missing;
    };
    auto owned = std::make_shared<Owned>();
    GameContext::Instance().Add<IInventoryContext>(owned);
    EXPECT_TRUE(deck->IsValid());
    // The test still shares the registered object, so this takes effect at once. One unowned card
    // out of ten makes the deck invalid, and the changed result shows that IsValid asks the
    // inventory again instead of keeping its first answer.
    owned->missing = ten[4]->uniqueKind;
    EXPECT_FALSE(deck->IsValid());
}

} // namespace
} // namespace qel
