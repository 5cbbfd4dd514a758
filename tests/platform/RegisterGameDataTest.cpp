/*
 * Builds small data folders and runs the whole client load over them: config, missing bundles,
 * start data. The tests look at what gets registered, namely localization tables, the client game
 * info and the item catalogue, and at the exact error when the data is bad. Load resets RManager
 * and stops at the first step that fails, returning its error code. The item catalogue and the
 * localization service live outside RManager, so tests inspect them after Load returns.
 */
#include "foundation/core/ApplicationPaths.h"
#include "foundation/data/DataObjectDatabase.h"
#include "foundation/data/DataObjectTypes.h"
#include "foundation/data/FoundationDataTypes.h"
#include "foundation/data/GameItem.h"
#include "foundation/localization/LocalizationService.h"
#include "foundation/localization/LocalizationUtility.h"
#include "foundation/data/PlayerInfo.h"
#include "foundation/data/RManager.h"
#include "platform/FileBundleCache.h"

#include "foundation/support/LogCapture.h"
#include "foundation/support/TestTempDir.h"
#include "platform/support/TestBundles.h"

#include <gtest/gtest.h>

namespace qel {
namespace {

// The $type field selects the class to create, and uniqueKind is the key under which the catalogue
// finds the object.
const std::string GOLD = R"({"$type":"GameItem","uniqueKind":"gold"})";
const std::string GEM = R"({"$type":"GameItem","uniqueKind":"gem"})";
// Localization in asset form, with a key that no text table here defines, so a lookup shows which
// of the two forms was used.
const std::string LOC_ASSET =
    R"({"$type":"LocalizationObject","entries":[{"key":"Reg.Asset","values":[{"lang":"en","value":"from asset"}]}]})";

// Runs the client's full start-data load over a data folder built by the test.
class RegisterGameDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterFoundationDataTypes();
        RManager::Reset();
        PlayerInfo::Install(PlayerInfo{});
        ApplicationPaths::SetStreamingAssetsPath(_dir.Path() / "streaming");
        _cache = std::make_unique<FileBundleCache>(_dir.Path() / "cache");
        RManager::SetBundleCache(_cache.get());
        LocalizationService::Instance().SetLanguage("en");
    }
    void TearDown() override
    {
        RManager::SetBundleCache(nullptr);
        RManager::Reset();
    }

    // Error code of the whole load, "" on success.
    std::string Load(const std::vector<std::pair<std::string, test::BundleEntries>>& bundles, bool serverOnly = false)
    {
        // Every call gets a folder of its own, data1, then data2, so files of an earlier load
        // cannot mix with the next one.
        const std::filesystem::path folder = _dir.Path() / ("data" + std::to_string(++_runs));
        test::WriteDataFolder(folder, bundles);
        RManager::Reset();
        // The order is fixed: each step needs what the one before it left in RManager. Each also
        // gets a new result, so an error belongs to exactly one step.
        for (auto make : {0, 1, 2}) {
            auto result = std::make_shared<AsyncOpResult>();
            TimedRoutine routine = make == 0   ? RManager::LoadGameDataConfig("file://" + folder.string() + "/", "ver.json", result)
                                   : make == 1 ? RManager::LoadMissingBundles(result)
                                               : RManager::LoadGameStartData(result, serverOnly);
            routine.RunToEnd([&] {});
            if (!result->IsSuccess())
                return result->Error().Code();
        }
        return {};
    }

    static std::pair<std::string, test::BundleEntries> Cards(test::BundleEntries entries)
    {
        return {RManager::CARDS_BUNDLE_NAME, std::move(entries)};
    }
    static std::pair<std::string, test::BundleEntries> Loc(test::BundleEntries entries)
    {
        return {RManager::LOC_BUNDLE_NAME, std::move(entries)};
    }
    // The smallest main bundle that passes: the client game info asset must exist, but an empty
    // object is enough.
    static std::pair<std::string, test::BundleEntries> Main()
    {
        return {RManager::MAIN_UI_BUNDLE_NAME, {{RManager::CLIENT_GAME_INFO_ASSET, "{}"}}};
    }

    test::TempDir _dir;
    std::unique_ptr<FileBundleCache> _cache;
    int _runs = 0;
};

TEST_F(RegisterGameDataTest, TextTablesOfSeveralLanguagesBecomeOneTable)
{
    // A table names its language first. Then each key line is followed by its text, indented with
    // a tab.
    const std::string en = "!lang=\"en\"\n#key=\"Reg.Hello\"\n\tHello\n";
    const std::string ru = "!lang=\"ru\"\n#key=\"Reg.Hello\"\n\tПривет\n";
    ASSERT_EQ(Load({Cards({{"Gold.asset", GOLD}}), Loc({{"en.txt", en}, {"ru.txt", ru}, {"x.asset", LOC_ASSET}}), Main()}), "");
    EXPECT_EQ(LocalizationUtility::LocalizeKey("Reg.Hello"), "Hello");
    EXPECT_EQ(LocalizationUtility::LocalizeKey("Reg.Asset"), "") << "with text tables present, assets are not used";
    // The switch takes effect without another load, so both languages must have been kept.
    LocalizationService::Instance().SetLanguage("ru");
    EXPECT_EQ(LocalizationUtility::LocalizeKey("Reg.Hello"), "Привет");
}

TEST_F(RegisterGameDataTest, LocalizationAssetsAreUsedWhenThereIsNoTextTable)
{
    ASSERT_EQ(Load({Cards({{"Gold.asset", GOLD}}), Loc({{"x.asset", LOC_ASSET}}), Main()}), "");
    EXPECT_EQ(LocalizationUtility::LocalizeKey("Reg.Asset"), "from asset");
}

TEST_F(RegisterGameDataTest, BadDataFailsItsRoutine)
{
    const std::string en = "!lang=\"en\"\n#key=\"K\"\n\tA\n";
    // The routine named in each message tells which stage refused the data. Repeats are errors,
    // not overrides: in the fourth case key K has the text A and then B, and the load fails
    // instead of taking B.
    const struct {
        std::vector<std::pair<std::string, test::BundleEntries>> bundles;
        const char* error;
    } cases[] = {
        {{Cards({{"Gold.asset", GOLD}}), Loc({{"a.txt", en}, {"b.txt", en}}), Main()},
         "Routine RegisterLocalization failed: Localization table b.txt: language en appears twice"},
        {{Cards({{"Gold.asset", GOLD}}), Loc({{"a.txt", "!version=\"1\"\n"}}), Main()},
         "Routine RegisterLocalization failed: Localization table a.txt names no language"},
        {{Cards({{"Gold.asset", GOLD}}), Loc({{"a.txt", "#key=\"K\"\n"}}), Main()},
         "Routine RegisterLocalization failed: Localization table a.txt: Header parsing failed"},
        {{Cards({{"Gold.asset", GOLD}}), Loc({{"a.txt", en + "#key=\"K\"\n\tB\n"}}), Main()},
         "Routine RegisterLocalization failed: Localization table a.txt: key K repeats"},
        {{Cards({{"Gold.asset", GOLD}}), Loc({})}, "Routine RegisterClientGameInfo failed: Can't load ClientGameInfo"},
        {{Cards({{"Gold.asset", GOLD}}), Loc({}), {RManager::MAIN_UI_BUNDLE_NAME, {}}},
         "Routine RegisterClientGameInfo failed: Can't load ClientGameInfo"},
        {{Cards({{"Gold.asset", GOLD}}), Main()}, "Routine RegisterLocalization failed: Failed to find localization files"},
        {{Cards({{"Gold.asset", GOLD}, {"Again.asset", GOLD}}), Loc({}), Main()},
         "Routine SetupDatabase failed: Two data objects have the uniqueKind gold"},
        {{Cards({{"Gold.asset", R"({"$type":"GameItem","rarity":"Mythic","uniqueKind":"x"})"}}), Loc({}), Main()},
         "Routine SetupDatabase failed: game_data/cards_main/Gold.asset: rarity: unknown enumerator name \"Mythic\" "
         "(allowed: Common, Uncommon, Rare, Epic, Legendary, Any)"},
    };
    for (const auto& c : cases) {
        // Puts one known item in the catalogue, so that a failed load which cleared or replaced it
        // would be noticed.
        DataObjectDatabase::Setup({{"kept", std::make_shared<GameItem>()}});
        EXPECT_EQ(Load(c.bundles), c.error);
        EXPECT_NE(DataObjectDatabase::GetItem<GameItem>("kept"), nullptr) << "a failed load keeps the catalogue";
    }
}

TEST_F(RegisterGameDataTest, UnregisteredTypesFailUnlessTheHostOptsToSkipThem)
{
    const std::string foreign = R"({"$type":"BotOnlyType","uniqueKind":"bot"})";
    const auto bundles = std::vector<std::pair<std::string, test::BundleEntries>>{
        Cards({{"Gold.asset", GOLD}, {"Bot1.asset", foreign}, {"Bot2.asset", foreign}})};
    // Both Bot1 and Bot2 have the unknown type. The load stops at the first in bundle order, so
    // only Bot1 is named.
    EXPECT_EQ(Load(bundles, true),
              "Routine SetupDatabase failed: game_data/cards_main/Bot1.asset: $type: unknown data object type \"BotOnlyType\"");

    DataObjectTypes::SetSkipUnregisteredTypes(true);
    test::LogLinesCapture log;
    const std::string error = Load(bundles, true);
    // Switched back before the checks, because the TearDown of this fixture does not do it and the
    // setting is process-wide.
    DataObjectTypes::SetSkipUnregisteredTypes(false);
    EXPECT_EQ(error, "");
    EXPECT_EQ(DataObjectDatabase::Count(), 1u);
    int warnings = 0;
    // The comparison adds 1 for each line that contains the text and 0 otherwise.
    for (const auto& line : log.Lines())
        warnings += line.text.find("skipped data objects of unregistered type BotOnlyType") != std::string::npos;
    // Two records were skipped but one line is expected: the warning is given once per type, not
    // once per record.
    EXPECT_EQ(warnings, 1);
}

TEST_F(RegisterGameDataTest, ServerModeNeverLoadsTheClientBundles)
{
    // The empty main bundle would fail a client load, so success here shows that server mode does
    // not register it.
    ASSERT_EQ(Load({Cards({{"Gold.asset", GOLD}, {"Gem.asset", GEM}}), Loc({{"a.txt", "bad"}}),
                    {RManager::MAIN_UI_BUNDLE_NAME, {}}},
                   true),
              "");
    // The server flag reaches only the last of the three steps. The step before it brings in every
    // bundle regardless.
    ASSERT_EQ(RManager::LoadedBundles().size(), 3u) << "the missing-bundles step fetched them all";
    EXPECT_EQ(DataObjectDatabase::Count(), 2u);
    // Gold was listed first and Gem second, so index 1 is gem. Sorting by name would have put gem
    // first, which makes this a real check of the order.
    EXPECT_EQ(DataObjectDatabase::GetItems<GameItem>()[1]->uniqueKind, "gem") << "catalogue keeps bundle order";
}

} // namespace
} // namespace qel
