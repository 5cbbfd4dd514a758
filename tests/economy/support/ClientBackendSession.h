#pragma once

// The client side of the economy and collection tests: the real backend client signed in to the
// real test backend on 127.0.0.1, a main-thread dispatcher whose executor the services' tasks
// run on, one pump for both, and the test catalogue (the real cards, emotes and gold plus
// data/test_catalogue) in the catalogue. Everything is process-wide state put back at the end.

#include "economy/items/EconomyItems.h"
#include "foundation/async/Task.h"
#include "foundation/async/VantorMainThreadDispatcher.h"
#include "foundation/core/GameException.h"
#include "foundation/data/DataObjectDatabase.h"
#include "foundation/data/DataObjectTypes.h"
#include "foundation/data/FoundationDataTypes.h"
#include "foundation/json/JsonRecord.h"
#include "foundation/localization/Database.h"
#include "foundation/localization/LocalizationService.h"
#include "foundation/time/FakeClock.h"
#include "net/auth/Authentication.h"
#include "net/mainserver/QelMainServer.h"
#include "net/support/BackendClientSupport.h"
#include "rules/RulesDataTypes.h"
#include "rules/cards/CardDescription.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/url/encode.hpp>
#include <boost/url/rfc/unreserved_chars.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace qel::test {

// Loads the records of every given ".asset.json" file whose type is registered (the types of
// libraries a test does not link are skipped) and makes them the catalogue.
inline void LoadCatalogue(const std::vector<std::filesystem::path>& files)
{
    DataObjectDatabase::Map entries;
    std::set<std::string> seen;
    for (const auto& file : files) {
        std::ifstream in(file);
        ASSERT_TRUE(in) << file;
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        auto parsed = JsonRecord::ParseValue(text.str(), &error);
        ASSERT_TRUE(parsed) << file << ": " << error;
        // A file holds one record or an array of them.
        boost::json::array records;
        if (parsed->is_array())
            records = parsed->as_array();
        else
            records.push_back(*parsed);
        for (const auto& record : records) {
            const auto* type = record.as_object().if_contains("$type");
            if (!type || !DataObjectTypes::IsRegistered(type->as_string()))
                continue;
            auto object = DataObjectTypes::Read(record, std::string(record.at("uniqueKind").as_string()), error);
            ASSERT_TRUE(object) << file << ": " << error;
            if (seen.insert(object->UniqueKind()).second)
                entries.emplace_back(object->UniqueKind(), object);
        }
    }
    DataObjectDatabase::Setup(std::move(entries));
}

inline std::vector<std::filesystem::path> TestCatalogueFiles()
{
    const std::filesystem::path data = QEL_DATA_DIR;
    return {data / "game_data/cards_main/abilities.asset.json", data / "game_data/cards_main/conditions.asset.json",
            data / "game_data/cards_main/cards.asset.json",     data / "game_data/cards_main/emotes.asset.json",
            data / "game_data/cards_main/Gold.asset.json",      data / "test_catalogue/looks_and_decks.asset.json"};
}

// The texts the tests read.
inline void AddTestTexts()
{
    LocalizationService::Instance().Add(std::make_unique<Database>(Database::Table{
        {"en",
         {{"Item.Gold.Name", "Gold"},
          {"Item.Gems.Name", "Gems"},
          {"CardDescription.s03_firebolt.Name", "Firebolt"},
          {"BuyError::NotEnoughItemsError", "Not enough: "},
          {"ServerDeck.DefaultName", "My deck"},
          {"ServerDeck.StarterName", "Starter deck"},
          {"SetupError::IncorrectDeckName", "That name cannot be used"},
          {"PredefinedDeck.tpl_fire.Name", "Fire"},
          {"PredefinedDeck.tpl_water.Name", "Water"}}}}));
}

class ClientBackendSession : public ::testing::Test {
protected:
    static constexpr const char* LOCAL_ID = "planted-collection-local-id-3Qm";

    void SetUp() override
    {
        RegisterFoundationDataTypes();
        RegisterRulesDataTypes();
        RegisterEconomyDataTypes();
        RegisterMoreDataTypes();
        LoadCatalogue(TestCatalogueFiles());
        AddTestTexts();
        ASSERT_GT(backend.Port(), 0);
        QelMainServer::Settings settings;
        settings.clock = &clock;
        server = std::make_shared<QelMainServer>(settings);
        server->OnAuthUpdated.Subscribe([this](const std::shared_ptr<Authentication>& auth) {
            if (auth)
                log.Plant(auth->SessionToken);
        });
        log.Plant(LOCAL_ID);
        server->Setup(backend.Url("/"), "0123456789abcdef0123456789abcdef");
        server->UpdateAuth(std::make_shared<LocalAuthentication>(LOCAL_ID));
    }

    void TearDown() override
    {
        server.reset();
        DataObjectDatabase::Setup({});
        log.ExpectNoSecret();
    }

    // Library test suites that load more kinds register them here.
    virtual void RegisterMoreDataTypes() {}

    Executor Main() { return MainThreadExecutor(dispatcher); }

    // Pumps the client and the main thread until `condition` holds (bounded in real time).
    bool Pump(const std::function<bool()>& condition)
    {
        return Eventually([&] {
            server->Update();
            dispatcher.Update();
            return condition();
        });
    }
    // Runs the task to its end; "" when it succeeded, else the failure's error code.
    template <class T>
    std::string Run(Task<T> task)
    {
        bool done = false;
        std::string code;
        auto onDone = [&](std::exception_ptr failure, auto&&...) {
            done = true;
            if (!failure)
                return;
            try {
                std::rethrow_exception(failure);
            } catch (const GameException& e) {
                lastError = e.Error();
                code = e.Error().Code().empty() ? "GameException" : e.Error().Code();
            } catch (const std::exception& e) {
                code = std::string("exception: ") + e.what();
            }
        };
        boost::asio::co_spawn(Main(), std::move(task), onDone);
        EXPECT_TRUE(Pump([&] { return done; })) << "the task did not end";
        return code;
    }

    // The recorded calls of one method, oldest first.
    std::vector<boost::json::object> Calls(const std::string& method) const { return RecordedOf(backend, method); }

    // The recorded calls of the given methods (all when empty), oldest first.
    std::vector<std::string> Methods(const std::string& prefix = {}) const
    {
        std::vector<std::string> out;
        for (const auto& entry : Recorded(backend)) {
            std::string method(entry.as_object().at("method").as_string());
            if (method.rfind(prefix, 0) == 0)
                out.push_back(method);
        }
        return out;
    }

    // Test control of the backend: GET /_test/<path> with the pairs as the query.
    std::string Control(const std::string& path, const std::vector<std::pair<std::string, std::string>>& query = {}) const
    {
        std::string url = backend.Url("/_test/" + path);
        char separator = '?';
        for (const auto& [name, value] : query) {
            url += separator + name + "=" + boost::urls::encode(value, boost::urls::unreserved_chars);
            separator = '&';
        }
        return HttpGet(url);
    }

    // The error of the last task that Run saw fail with a GameException.
    GameError lastError;

    TestBackendProcess backend;
    FakeClock clock;
    TestRegistry registry;
    LogCapture log{&clock};
    VantorMainThreadDispatcher dispatcher;
    std::shared_ptr<QelMainServer> server;
};

} // namespace qel::test
