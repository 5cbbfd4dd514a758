/*
 * Starts the look and deck services on demand and takes them down after the test. Set-up starts
 * none of them, so a test can first script the backend's answers and then call the Start helpers
 * it needs. Those keep each service in a member, and the deck helpers also put theirs into the
 * process-wide GameContext, where the client code looks them up. Requests finish while Pump runs.
 * Retry waits go through Delay, which a test can hold and end by hand.
 */
#pragma once

// The collection tests' client: the economy's signed-in session plus the collection's kinds
// in the catalogue, the three look controllers over the authored lists, and helpers that start
// the deck services the way the client does (registered in the service registry).

#include "collection/CollectionDataTypes.h"
#include "app/state/decks/IDeck.h"
#include "collection/decks/PredefinedDeckData.h"
#include "collection/decks/PredefinedDecksContext.h"
#include "collection/decks/ServerDeckContext.h"
#include "collection/looks/PlayerCustomizationController.h"
#include "economy/support/ClientBackendSession.h"
#include "foundation/core/GameContext.h"

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

namespace qel::test {

// A derived fixture with its own TearDown must call this one at its end, while the session the
// services use still exists.
class CollectionSession : public ClientBackendSession {
protected:
    void RegisterMoreDataTypes() override { RegisterCollectionDataTypes(); }

    void TearDown() override
    {
        // The registry outlives the fixture, so its entries are replaced before the services go.
        // Otherwise the next test could find a service of a finished session.
        GameContext::Instance().Add<IDeckContext>(nullptr);
        GameContext::Instance().Add<IPredefinedDecksContext>(nullptr);
        avatars.reset();
        emotes.reset();
        skins.reset();
        decks.reset();
        templates.reset();
        ClientBackendSession::TearDown();
    }

    // The three controllers, current for the test.
    void StartLooks(const AvatarItem* defaultAvatar = nullptr)
    {
        // Null means av_rogue here, not "no fallback". A test that wants none must construct the
        // controller itself.
        avatars = std::make_unique<AvatarController>(DataObjectDatabase::GetItem<AvatarList>("avatar_list"),
                                                     defaultAvatar ? defaultAvatar : Avatar("av_rogue"));
        emotes = std::make_unique<EmoteController>(DataObjectDatabase::GetItem<EmoteList>("emote_list"));
        skins = std::make_unique<BattlegroundSkinController>(DataObjectDatabase::GetItem<BattlegroundSkinList>("skin_list"));
        // Init sends the shared load but does not wait for it: on return the controllers still
        // show their defaults.
        avatars->Init(server, Main());
        emotes->Init(server, Main());
        skins->Init(server, Main());
    }

    // The deck list, registered; `wait` pumps until it is ready.
    void StartDecks(bool wait = true)
    {
        ServerDeckContext::Settings settings;
        settings.executor = Main();
        // The callbacks capture the fixture, so the deck service must not outlive it. TearDown
        // drops this reference before the session ends.
        settings.delay = [this](std::chrono::milliseconds delay) { return Delay(delay); };
        settings.showError = [this](const GameError& error) { shownErrors.push_back(error.Code()); };
        decks = ServerDeckContext::Create(server, settings);
        GameContext::Instance().Add<IDeckContext>(decks);
        if (wait) {
            // A failed ASSERT leaves only this helper. The calling test goes on with a service
            // that is not ready.
            ASSERT_TRUE(Pump([&] { return decks->Ready(); }));
        }
    }

    void StartTemplates(bool wait = true)
    {
        PredefinedDecksContext::Templates all;
        // The catalogue lists plain pointers, while the service takes shared ones, so each
        // template is fetched again by its id.
        for (const auto* data : DataObjectDatabase::GetItems<PredefinedDeckData>())
            all.push_back(DataObjectDatabase::GetShared<PredefinedDeckData>(data->uniqueKind));
        templates = PredefinedDecksContext::Create(server, Main(), all);
        GameContext::Instance().Add<IPredefinedDecksContext>(templates);
        if (wait) {
            ASSERT_TRUE(Pump([&] { return templates->Ready(); }));
        }
    }

    // Waits of the deck list's retries: recorded, and over at once unless `holdDelays` is set,
    // in which case the test ends each with ReleaseDelay.
    Task<void> Delay(std::chrono::milliseconds delay)
    {
        delays.push_back(delay.count());
        if (!holdDelays)
            co_return;
        // Parks the completion in the single slot and suspends until ReleaseDelay sets its result.
        // A second held wait would replace the first, so one wait at a time can be held.
        auto start = [this](Completion<void> completion) { heldDelay.emplace(std::move(completion)); };
        co_await FromCallback<void>(start);
    }
    void ReleaseDelay()
    {
        ASSERT_TRUE(heldDelay);
        // The slot is emptied before the result is set, because the waiting code may resume inside
        // SetResult and hold a new delay. Resetting afterwards would lose that one.
        auto completion = std::move(*heldDelay);
        heldDelay.reset();
        completion.SetResult();
    }

    // These lookups return the catalogue's own objects, so tests can compare the results by
    // address.
    static const CardDescription* Card(const char* id) { return DataObjectDatabase::GetItem<CardDescription>(id); }
    static const AvatarItem* Avatar(const char* id) { return DataObjectDatabase::GetItem<AvatarItem>(id); }
    static const EmoteItem* Emote(const char* id) { return DataObjectDatabase::GetItem<EmoteItem>(id); }
    static const BattlegroundSkinItem* Skin(const char* id) { return DataObjectDatabase::GetItem<BattlegroundSkinItem>(id); }
    // The first ten cards of the real catalogue.
    static std::vector<const CardDescription*> TenCards()
    {
        std::vector<const CardDescription*> cards;
        // Takes cards in catalogue order and ignores the rest after ten. A smaller catalogue would
        // give a shorter list.
        for (const auto* card : DataObjectDatabase::GetItems<CardDescription>())
            if (cards.size() < 10)
                cards.push_back(card);
        return cards;
    }
    // Writes the ids as a JSON array, with a comma before each but the first: two cards give
    // ["c01_shield_maiden","s03_firebolt"], none gives []. Ids are not escaped, so they must not
    // contain quotes.
    static std::string CardIds(const std::vector<const CardDescription*>& cards)
    {
        std::string out = "[";
        for (std::size_t i = 0; i < cards.size(); ++i)
            out += (i ? ",\"" : "\"") + cards[i]->uniqueKind + "\"";
        return out + "]";
    }

    std::unique_ptr<AvatarController> avatars;
    std::unique_ptr<EmoteController> emotes;
    std::unique_ptr<BattlegroundSkinController> skins;
    std::shared_ptr<ServerDeckContext> decks;
    std::shared_ptr<PredefinedDecksContext> templates;
    // Requested waits in milliseconds, in order, recorded whether or not they were held.
    std::vector<long long> delays;
    // Read when a wait begins, so it must be set before the failure that leads to the retry.
    bool holdDelays = false;
    std::optional<Completion<void>> heldDelay;
    std::vector<std::string> shownErrors;
};

} // namespace qel::test
