// Saving decks that exist only on the device (template decks and copies of other players'
// decks), the template service and the merged list every deck chooser shows.

#include "app/state/decks/DeckHelper.h"
#include "collection/decks/NewDeck.h"
#include "collection/decks/PredefinedDeck.h"

#include "collection/support/CollectionSession.h"

#include <gtest/gtest.h>

namespace qel {
namespace {

class UnsavedDeckSaveTest : public test::CollectionSession {
protected:
    void SetUp() override
    {
        CollectionSession::SetUp();
        StartLooks();
        StartDecks();
        StartTemplates();
    }

    // Searches the templates on offer, so a hidden or unknown id gives null. The service builds
    // new deck objects for each request, so a test that changes a deck must keep this pointer: a
    // second call returns a deck without the changes.
    std::shared_ptr<IDeck> Template(const std::string& id) const
    {
        for (auto& deck : templates->GetPredefinedDecks())
            if (deck->PresetId() == id)
                return deck;
        return nullptr;
    }
    // Ids in the order the service offers them. A hidden template is missing here, which is how
    // the tests see that a hide took effect.
    std::vector<std::string> TemplateIds() const
    {
        std::vector<std::string> ids;
        for (auto& deck : templates->GetPredefinedDecks())
            ids.push_back(deck->PresetId());
        return ids;
    }
    // The methods sent since the loads of the set-up.
    std::vector<std::string> SaveCalls() const
    {
        auto all = Methods();
        std::vector<std::string> out;
        // Drops the sign-in and the load requests by name and keeps the rest in sending order. A
        // request nobody expected therefore stays in the result and breaks the exact comparisons.
        // "predefinedDecks.delete" stays too, as hiding a template is part of its save.
        for (auto& method : all)
            if (method != "auth.authenticate" && method != "getPlayer" && method != "deck.getAll" &&
                method != "predefinedDecks.getDeleted")
                out.push_back(method);
        return out;
    }
    bool Warned(const std::string& prefix) const
    {
        // rfind with start position 0 can match only at the beginning of the text, so this is a
        // prefix test: the error details after "NewDeck.SetCards: " do not matter.
        for (const auto& line : log.Lines())
            if (line.severity == Log::Severity::Warning && line.text.rfind(prefix, 0) == 0)
                return true;
        return false;
    }
};

TEST_F(UnsavedDeckSaveTest, ATemplateDeckIsMadeFromItsDataAndIsNewOnEveryCall)
{
    EXPECT_EQ(TemplateIds(), (std::vector<std::string>{"tpl_fire", "tpl_water"}));
    auto fire = Template("tpl_fire");
    EXPECT_EQ(fire->Name(), "Fire");
    EXPECT_TRUE(fire->Id().empty());
    ASSERT_EQ(fire->Cards().size(), 10u);
    // Cards are compared by address. Both sides come from the catalogue, so equal ids mean the
    // same object.
    EXPECT_EQ(fire->Cards()[0], Card("c01_shield_maiden"));
    EXPECT_EQ(fire->Avatar(), nullptr);
    EXPECT_FALSE(fire->Emotes());
    EXPECT_NE(Template("tpl_fire"), fire);
}

TEST_F(UnsavedDeckSaveTest, SavingATemplateSendsItsStepsInOrderThenHidesIt)
{
    auto fire = Template("tpl_fire");
    // The looks are only stored on the deck at this point. SetCards is the call that saves and
    // sends them.
    EXPECT_EQ(Run(fire->SetAvatar(Avatar("av_knight"))), "");
    EXPECT_EQ(Run(fire->SetEmotes({Emote("emote_wow")})), "");
    // A copy of the list, so the checks after the save compare with what was passed in and not
    // with the deck's later state.
    const auto cards = fire->Cards();
    EXPECT_EQ(Run(fire->SetCards(cards)), "");

    // The save fixes the order, not the caller: the avatar was set before the emotes, yet it is
    // sent after them. No skin was set, so no "deck.setBattleground" appears. The hide comes last
    // because a failure in an earlier step must leave the template on offer.
    EXPECT_EQ(SaveCalls(), (std::vector<std::string>{"deck.create", "deck.setCards", "deck.setEmotes", "deck.setAvatar",
                                                     "deck.rename", "predefinedDecks.delete"}));
    EXPECT_EQ(test::Arg(Calls("deck.create")[0], "preset_id"), "tpl_fire");
    // The test set no name. The save sends the template's own one.
    EXPECT_EQ(test::Arg(Calls("deck.rename")[0], "name"), "Fire");
    EXPECT_EQ(test::Arg(Calls("predefinedDecks.delete")[0], "preset_id"), "tpl_fire");
    EXPECT_EQ(fire->Id(), "1");
    // After a whole save the same cards need no further save, unlike a copied deck, which asks for
    // one again.
    EXPECT_FALSE(fire->NeedSave(cards));

    ASSERT_EQ(decks->GetList().size(), 1u);
    const auto& saved = decks->GetList()[0];
    EXPECT_NE(saved, fire) << "the list holds the server deck, a separate object";
    EXPECT_EQ(saved->Name(), "Fire");
    EXPECT_EQ(saved->Cards(), cards);
    EXPECT_EQ(saved->Avatar(), Avatar("av_knight"));
    EXPECT_EQ(saved->PresetId(), "tpl_fire");
    EXPECT_EQ(TemplateIds(), std::vector<std::string>{"tpl_water"});
}

TEST_F(UnsavedDeckSaveTest, ACopiedDeckAlwaysNeedsSavingAndIsCreatedWithoutTemplate)
{
    auto copy = std::make_shared<CopiedDeck>(TenCards(), "Their best");
    EXPECT_TRUE(copy->NeedSave(TenCards()));
    EXPECT_EQ(Run(copy->SetCards(TenCards())), "");
    EXPECT_EQ(SaveCalls(), (std::vector<std::string>{"deck.create", "deck.setCards", "deck.rename"}));
    // With no preset id there is also nothing to hide, so the calls above end with the rename.
    EXPECT_EQ(test::Arg(Calls("deck.create")[0], "preset_id"), "");
    EXPECT_TRUE(copy->NeedSave(TenCards()));
    EXPECT_EQ(decks->GetList().at(0)->Name(), "Their best");
}

TEST_F(UnsavedDeckSaveTest, SettingALookNeedsASaveAndRemovingOneDoesNot)
{
    // One change to an unsaved deck and whether NeedSave must then be true for unchanged cards.
    struct Case {
        const char* name;
        std::function<Task<void>(IDeck&)> change;
        bool needSave;
    };
    // Removing and deleting succeed without leaving anything to save. Setting counts even when the
    // value is empty: SetEmotes({}) needs a save, RemoveEmotes does not.
    const Case cases[] = {
        {"remove main card", [](IDeck& d) { return d.RemoveMainCard(); }, false},
        {"remove avatar", [](IDeck& d) { return d.RemoveAvatar(); }, false},
        {"remove skin", [](IDeck& d) { return d.RemoveBattlegroundSkin(); }, false},
        {"remove emotes", [](IDeck& d) { return d.RemoveEmotes(); }, false},
        {"delete", [](IDeck& d) { return d.Delete(); }, false},
        {"name", [](IDeck& d) { return d.SetName("N"); }, true},
        {"main card", [](IDeck& d) { return d.SetMainCard(Card("s03_firebolt")); }, true},
        {"avatar", [](IDeck& d) { return d.SetAvatar(Avatar("av_mage")); }, true},
        {"skin", [](IDeck& d) { return d.SetBattlegroundSkin(Skin("bg_forest")); }, true},
        {"emotes", [](IDeck& d) { return d.SetEmotes({}); }, true},
    };
    for (const Case& c : cases) {
        // A fresh deck per case, because a stored look would keep NeedSave true for the cases
        // after it.
        auto deck = std::make_shared<NewDeck>("D", TenCards(), "");
        EXPECT_EQ(Run(c.change(*deck)), "") << c.name;
        EXPECT_EQ(deck->NeedSave(TenCards()), c.needSave) << c.name;
        EXPECT_TRUE(deck->NeedSave({})) << c.name << ": other cards always need a save";
    }
    EXPECT_TRUE(SaveCalls().empty()) << "nothing of an unsaved deck reaches the backend before its save";
}

TEST_F(UnsavedDeckSaveTest, AFailedStepFaultsTheSaveAndTheNextSaveFinishesTheSameServerDeck)
{
    auto fire = Template("tpl_fire");
    EXPECT_EQ(Run(fire->SetBattlegroundSkin(Skin("bg_desert"))), "");
    // The scripted error answers one call: the second save below gets past the same step without
    // the script being changed.
    test::Script(backend, "method=deck.setBattleground&errorId=4400");
    EXPECT_NE(Run(fire->SetCards(fire->Cards())), "") << "the failure reaches the caller";
    EXPECT_TRUE(Warned("NewDeck.SetCards: "));
    EXPECT_EQ(fire->Id(), "1") << "the create step's id stays";
    // The cards did reach the server, but the save as a whole did not finish, so the deck still
    // asks for one.
    EXPECT_TRUE(fire->NeedSave(fire->Cards()));
    EXPECT_TRUE(Calls("predefinedDecks.delete").empty()) << "a template is hidden only after a whole save";
    EXPECT_EQ(TemplateIds(), (std::vector<std::string>{"tpl_fire", "tpl_water"}));
    // The save stops at the step that failed. At this point the server holds a deck with cards but
    // without its skin, and the rename was not sent.
    EXPECT_EQ(SaveCalls(), (std::vector<std::string>{"deck.create", "deck.setCards", "deck.setBattleground"}));

    // The deck kept id "1" from the first try, so this save skips the create step and completes
    // deck 1 instead of leaving a half-finished double in the list.
    EXPECT_EQ(Run(fire->SetCards(fire->Cards())), "");
    EXPECT_EQ(Calls("deck.create").size(), 1u) << "the second save writes to the deck the first one made";
    ASSERT_EQ(decks->GetList().size(), 1u);
    EXPECT_EQ(decks->GetList()[0]->BattlegroundSkin(), Skin("bg_desert"));
    EXPECT_EQ(decks->GetList()[0]->Name(), "Fire");
    EXPECT_EQ(TemplateIds(), std::vector<std::string>{"tpl_water"});
    EXPECT_FALSE(fire->NeedSave(fire->Cards()));
}

TEST_F(UnsavedDeckSaveTest, ASaveAfterItsServerDeckWasRemovedCreatesANewOne)
{
    auto copy = std::make_shared<CopiedDeck>(TenCards(), "C");
    EXPECT_EQ(Run(copy->SetCards(TenCards())), "");
    // Deletes through the list's own deck object, not through `copy`, so the copy has to find out
    // on its next save that deck "1" is gone.
    EXPECT_EQ(Run(decks->GetList().at(0)->Delete()), "");
    EXPECT_EQ(Run(copy->SetCards(TenCards())), "");
    EXPECT_EQ(Calls("deck.create").size(), 2u);
    // Writing to the removed deck would fail, so the save creates again and takes over the new id.
    EXPECT_EQ(copy->Id(), "2");
    EXPECT_EQ(decks->GetList().size(), 1u);
}

TEST_F(UnsavedDeckSaveTest, AFailedCreateEndsTheSaveWithoutAnId)
{
    auto water = Template("tpl_water");
    test::Script(backend, "method=deck.create&errorId=4400");
    EXPECT_NE(Run(water->SetCards(water->Cards())), "");
    EXPECT_TRUE(water->Id().empty());
    EXPECT_TRUE(decks->GetList().empty());
    // Without an id the later steps have no deck to write to, so none of them is sent.
    EXPECT_EQ(SaveCalls(), std::vector<std::string>{"deck.create"});
}

TEST_F(UnsavedDeckSaveTest, DeletingATemplateHidesItAndAFailedHideKeepsItOffered)
{
    // Fails the first hide only. The second Delete below meets a working backend.
    test::Script(backend, "method=predefinedDecks.delete&errorId=4400");
    EXPECT_EQ(Run(Template("tpl_water")->Delete()), "") << "a failed hide is only a warning";
    EXPECT_TRUE(Warned("PredefinedDeck.DeletePreset: "));
    // The template leaves the list after the backend has accepted the hide, not when the request
    // is made.
    EXPECT_EQ(TemplateIds(), (std::vector<std::string>{"tpl_fire", "tpl_water"}));
    EXPECT_EQ(Run(Template("tpl_water")->Delete()), "");
    EXPECT_EQ(TemplateIds(), std::vector<std::string>{"tpl_fire"});
}

// Adds no set-up of its own: these tests must script the backend before the services start and
// send their loads.
class DeckListTest : public test::CollectionSession {};

TEST_F(DeckListTest, ServerDecksComeFirstThenTheTemplatesEachOnceItsServiceIsReady)
{
    Control("decks", {{"decks", R"([{"deck_id":5,"name":"Mine"}])"}});
    Control("hidden_templates", {{"decks", R"(["tpl_fire"])"}});
    // The failed load makes the deck list wait before its retry. Holding that wait keeps the
    // service unready for as long as the test needs.
    holdDelays = true;
    test::Script(backend, "method=deck.getAll&errorId=4400");
    // Waiting here could not succeed, since the retry is held until ReleaseDelay.
    StartDecks(false);
    StartTemplates();
    // Decks not loaded yet: the templates alone.
    auto list = DeckHelper::GetList();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->PresetId(), "tpl_water");
    // A held delay shows that the failed answer has arrived and the retry is waiting. Releasing
    // earlier would fail, as there would be nothing to release.
    ASSERT_TRUE(Pump([&] { return heldDelay.has_value(); }));
    ReleaseDelay();
    ASSERT_TRUE(Pump([&] { return decks->Ready(); }));
    // The list is a snapshot, so it has to be fetched again to show the server deck. The numeric
    // deck_id 5 becomes the text id "5".
    list = DeckHelper::GetList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->Id(), "5");
    EXPECT_EQ(list[1]->PresetId(), "tpl_water");
}

TEST_F(DeckListTest, WithoutTheHiddenListNoTemplateIsOffered)
{
    test::Script(backend, "method=predefinedDecks.getDeleted&errorId=4400");
    StartDecks();
    StartTemplates(false);
    // The service does not become ready after this failure, so the log line is the signal to wait
    // for.
    ASSERT_TRUE(Pump([&] { return log.Count("PredefinedDecksContext: predefinedDecks.getDeleted failed") == 1; }));
    EXPECT_FALSE(templates->Ready());
    // The deck list is ready but empty. The templates are left out altogether, because without the
    // hidden list the player could be offered one already removed.
    EXPECT_TRUE(DeckHelper::GetList().empty());
}

TEST_F(DeckListTest, TheListNeedsBothServicesRegistered)
{
    // Registers the deck service alone. A service that is registered but not loaded gives a
    // shorter list, while one that is not registered throws.
    StartDecks();
    EXPECT_THROW(DeckHelper::GetList(), GameContext::KeyNotFound);
}

} // namespace
} // namespace qel
