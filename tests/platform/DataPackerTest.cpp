/*
 * Writes a small data folder to disk, packs it with DataPacker, and checks either the bundles read
 * back through VerFile and AssetBundle or the exact complaints. The fixture's starting data is
 * refused on purpose, since recipe r2 names another recipe as its result, so the tests after the
 * first one overwrite recipes.asset.json before they pack. Refused packs are also checked to leave
 * no output folder.
 */
#include "DataPacker.h"

#include "foundation/bundles/AssetBundle.h"
#include "foundation/data/DataObjectTypes.h"
#include "foundation/data/FoundationDataTypes.h"
#include "foundation/data/GameItem.h"
#include "foundation/data/VerFile.h"

#include "foundation/support/TestTempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace qel {
namespace {

namespace fs = std::filesystem;

// An item that names another item, as authored references do.
class TestRecipe : public DataObject {
public:
    // Holds the uniqueKind of the object it names, such as "gold", and not the asset name "Gold".
    std::string result;
    ItemRarity rarity = ItemRarity::Common;
    void CollectReferences(std::vector<DataReference>& out) const override
    {
        // The entry gives the field, the kind it names and the type that kind must have. All three
        // return in the error text, as in: result: "r1" is not a GameItem. An empty result adds no
        // entry, so there is nothing to look up.
        if (!result.empty())
            out.push_back({"result", result, "GameItem"});
    }
};
// Lists the members for reflection, so a field added to the type has to be added here too.
BOOST_DESCRIBE_STRUCT(TestRecipe, (DataObject), (result, rarity))

class DataPackerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // SetUp runs before each test, so these registrations repeat when several tests run in one
        // process.
        RegisterFoundationDataTypes();
        DataObjectTypes::Register<TestRecipe>("TestRecipe");
        Write("bundles.json", R"({"dataVersion":"7","bundles":["game_data/cards_main","game_data/localization"]})");
        // A file with a single object. Its asset takes the file's name, "Gold", while other data
        // refers to it by its uniqueKind, "gold".
        Write("game_data/cards_main/items/Gold.asset.json",
              R"({"$type":"GameItem","uniqueKind":"gold","rarity":"Rare"})");
        // A file with an array. Errors name its elements by index from 0, so r2 is
        // recipes.asset.json[1].
        Write("game_data/cards_main/recipes.asset.json",
              R"([{"$type":"TestRecipe","uniqueKind":"r1","result":"gold"},
                  {"$type":"TestRecipe","uniqueKind":"r2","result":"r1"}])");
        Write("game_data/localization/en.txt", "!lang=\"en\"\n#key=\"A\"\n\ta\n");
    }

    void Write(const std::string& relative, const std::string& content)
    {
        const fs::path path = _data.Path() / relative;
        fs::create_directories(path.parent_path());
        // Opening the stream empties an existing file, so a second Write to the same path replaces
        // the content. The temporary stream closes at the end of the statement, so a following
        // Pack() reads the whole text. Binary mode keeps the line ends as given.
        std::ofstream(path, std::ios::binary) << content;
    }

    // The Bundles folder does not exist before the first pack, so its presence afterwards tells
    // whether anything was written.
    datatool::DataPacker::Result Pack() { return datatool::DataPacker::Pack(_data.Path(), _out.Path() / "Bundles"); }

    static std::string ReadAll(const fs::path& path)
    {
        // A file that cannot be opened reads as an empty string, so a missing bundle shows up in
        // the checks on the parsed result.
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    test::TempDir _data;
    test::TempDir _out;
};

// r1 does exist, so this differs from a reference to nothing: the kind is found, but it belongs to
// a TestRecipe where a GameItem is required. The reference from r1 to gold is correct, hence just
// one error.
TEST_F(DataPackerTest, ReferenceToAnObjectOfTheWrongTypeIsRefused)
{
    // r2's result names a recipe, not an item.
    auto result = Pack();
    ASSERT_FALSE(result.ok);
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_NE(result.errors[0].find("recipes.asset.json[1]: result: \"r1\" is not a GameItem"), std::string::npos)
        << result.errors[0];
    EXPECT_FALSE(fs::exists(_out.Path() / "Bundles")) << "nothing is written";
}

TEST_F(DataPackerTest, ValidDataGivesBundlesWithEveryAsset)
{
    // Drops r2, the one bad record of the starting data.
    Write("game_data/cards_main/recipes.asset.json",
          R"([{"$type":"TestRecipe","uniqueKind":"r1","result":"gold"}])");
    auto result = Pack();
    ASSERT_TRUE(result.ok) << (result.errors.empty() ? "" : result.errors[0]);
    auto ver = VerFile::Parse(ReadAll(_out.Path() / "Bundles" / "ver.json"));
    ASSERT_TRUE(ver.has_value());
    EXPECT_EQ(ver->dataVersion, "7");
    // One entry for each bundle listed in bundles.json.
    ASSERT_EQ(ver->remoteBundles.size(), 2u);

    std::string error;
    // A bundle is written under its own name, folders included, with no extension added.
    auto cards = AssetBundle::Open("game_data/cards_main", ReadAll(_out.Path() / "Bundles/game_data/cards_main"), error);
    ASSERT_NE(cards, nullptr) << error;
    // Names are relative to the bundle's folder and lose the .json ending. An object from an array
    // gets the file's name as its folder and its uniqueKind as its name, so r1 in
    // recipes.asset.json becomes recipes/r1.asset.
    EXPECT_EQ(cards->AssetNames(), (std::vector<std::string>{"items/Gold.asset", "recipes/r1.asset"}));
    const auto& objects = cards->LoadAllDataObjects(error);
    ASSERT_EQ(objects.size(), 2u) << error;
    EXPECT_EQ(objects[0]->Name(), "Gold");
    EXPECT_EQ(objects[1]->Name(), "r1");
    // The cast is unchecked and relies on the order confirmed above, in which the first object is
    // the GameItem.
    EXPECT_EQ(static_cast<const GameItem&>(*objects[0]).rarity, ItemRarity::Rare);

    auto loc = AssetBundle::Open("game_data/localization", ReadAll(_out.Path() / "Bundles/game_data/localization"), error);
    ASSERT_NE(loc, nullptr) << error;
    // A text file keeps its full name as the asset name, and its content must come back unchanged,
    // tabs and line ends included.
    EXPECT_EQ(loc->LoadText("en.txt"), "!lang=\"en\"\n#key=\"A\"\n\ta\n");
}

TEST_F(DataPackerTest, EveryErrorNamesTheFileAndTheField)
{
    Write("game_data/cards_main/recipes.asset.json",
          R"([{"$type":"TestRecipe","uniqueKind":"r1","result":"gold"}])");
    const struct {
        const char* file;
        const char* content;
        const char* error;
    } cases[] = {
        {"game_data/cards_main/Dup.asset.json", R"({"$type":"GameItem","uniqueKind":"gold"})",
         "uniqueKind: \"gold\" is also used by"},
        {"game_data/cards_main/Ref.asset.json", R"({"$type":"TestRecipe","uniqueKind":"x","result":"nothing"})",
         "Ref.asset.json: result: no data object \"nothing\""},
        {"game_data/cards_main/Enum.asset.json", R"({"$type":"GameItem","uniqueKind":"x","rarity":"Mythic"})",
         "Enum.asset.json: rarity: unknown enumerator name \"Mythic\" (allowed: Common, Uncommon, Rare, Epic, Legendary, Any)"},
        {"game_data/cards_main/Type.asset.json", R"({"$type":"GameItem","uniqueKind":"x","itemName":5})",
         "Type.asset.json: itemName: expected a string"},
        {"game_data/cards_main/Key.asset.json", R"({"$type":"GameItem","uniqueKind":"x","itemNmae":"typo"})",
         "Key.asset.json: itemNmae: not a field of GameItem"},
        {"game_data/cards_main/Kind.asset.json", R"({"$type":"Unknown","uniqueKind":"x"})",
         "Kind.asset.json: $type: unknown data object type"},
        {"game_data/cards_main/NoKind.asset.json", R"({"$type":"GameItem"})", "NoKind.asset.json: uniqueKind: missing"},
        {"game_data/cards_main/Bad.asset.json", R"({"$type":)", "Bad.asset.json: not JSON"},
        {"game_data/cards_main/Comma.asset.json", "{\"$type\":\"GameItem\",\n  \"uniqueKind\":\"x\",\n}",
         "Comma.asset.json: not JSON: invalid JSON at line 3, column 1: "},
        {"game_data/localization/ru.txt", "!lang=\"ru\"\n#key=\"A\"\n\ta\n#key=\"B\n\tb\n",
         "ru.txt: line 4: \"#key=\"B\": a quote is not closed"},
        {"game_data/localization/ru.txt", "!lang=\"ru\"\n#kye=\"A\"\n\ta\n",
         "ru.txt: line 2: \"#kye=\"A\"\": the title names no key (a title is #key=\"...\")"},
        {"game_data/localization/ru.txt", "!lang=\"ru\"\n#key=\"\"\n\ta\n", "ru.txt: line 2: \"#key=\"\"\": the key is empty"},
        {"game_data/localization/ru.txt", "!lang=\"ru\"\n#key=\"A\"\n    a\n",
         "ru.txt: line 3: \"    a\" is neither a title (#key=\"...\") nor a text line (starting with a tab)"},
        {"game_data/localization/ru.txt", "#key=\"A\"\n", "ru.txt: Header parsing failed"},
        {"game_data/localization/en2.txt", "!lang=\"en\"\n", "en2.txt: lang: a second table of language en"},
        {"game_data/localization/ru.txt", "!lang=\"ru\"\n#key=\"A\"\n#key=\"A\"\n", "ru.txt: key: \"A\" repeats"},
    };
    for (const auto& c : cases) {
        Write(c.file, c.content);
        auto result = Pack();
        // Removed before the checks, so the next case starts from valid data again. Left in place,
        // a bad file would add its own error to each later case.
        fs::remove(_data.Path() / c.file);
        ASSERT_FALSE(result.ok) << c.file;
        // One mistake must give one error, with no follow-up errors caused by it.
        ASSERT_EQ(result.errors.size(), 1u) << c.file << ": " << result.errors[0];
        // Looks for a part of the message, so that whatever stands before the file name does not
        // matter.
        EXPECT_NE(result.errors[0].find(c.error), std::string::npos) << result.errors[0];
        EXPECT_FALSE(fs::exists(_out.Path() / "Bundles")) << c.file;
    }
}

TEST_F(DataPackerTest, ATextKeyMissingFromOneLanguageTableIsRefused)
{
    Write("game_data/cards_main/recipes.asset.json", R"([{"$type":"TestRecipe","uniqueKind":"r1","result":"gold"}])");
    Write("game_data/localization/ru.txt", "!lang=\"ru\"\n#key=\"B\"\n\tb\n");
    // Returns pairs of field name and text key: gold needs "A" and the recipe needs "B". The en
    // table has only A and the ru table only B, so each key is missing from one table. The field
    // name goes into the error as returned here, even for the recipe, which has no itemName
    // member.
    datatool::DataPacker::TextKeys keys = [](const DataObject& object) {
        return std::vector<std::pair<std::string, std::string>>{{"itemName", object.uniqueKind == "gold" ? "A" : "B"}};
    };
    auto result = datatool::DataPacker::Pack(_data.Path(), _out.Path() / "Bundles", {}, keys);
    EXPECT_FALSE(result.ok);
    std::vector<std::string> tails;
    // Cuts off the start of the path, which differs from run to run. An error without
    // ".asset.json" would make substr throw and fail the test.
    for (const std::string& error : result.errors)
        tails.push_back(error.substr(error.find(".asset.json")));
    // Comparing whole lists also fixes the order, with the error for Gold first. Gold stands alone
    // in its file and gets no index, while r1 is the first element of an array and gets [0].
    EXPECT_EQ(tails, (std::vector<std::string>{
                         ".asset.json: itemName: text key \"A\" is missing from the ru table " +
                             (_data.Path() / "game_data/localization/ru.txt").string(),
                         ".asset.json[0]: itemName: text key \"B\" is missing from the en table " +
                             (_data.Path() / "game_data/localization/en.txt").string(),
                     }));
    EXPECT_FALSE(fs::exists(_out.Path() / "Bundles"));
}

TEST_F(DataPackerTest, WholePackChecksSeeEveryObjectAndTheirTextsAreErrors)
{
    // An empty array is a valid file that holds no objects, which leaves Gold as the only one in
    // the pack.
    Write("game_data/cards_main/recipes.asset.json", "[]");
    std::size_t seen = 0;
    // The check runs during Pack(), so it can capture the local `seen` by reference. It gets the
    // objects of the whole pack in one call, and each text it returns counts as an error, although
    // the data itself is valid.
    datatool::DataPacker::PackCheck check = [&](const std::vector<const DataObject*>& objects) {
        seen = objects.size();
        return std::vector<std::string>{"gold: no recipe makes it"};
    };
    auto result = datatool::DataPacker::Pack(_data.Path(), _out.Path() / "Bundles", {check});
    EXPECT_FALSE(result.ok);
    // Shows that the check was called, and that it got Gold.
    EXPECT_EQ(seen, 1u);
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_NE(result.errors[0].find("gold: no recipe makes it"), std::string::npos);
    EXPECT_FALSE(fs::exists(_out.Path() / "Bundles"));
}

TEST_F(DataPackerTest, EmptyBundleFolderGivesAnEmptyArchive)
{
    Write("game_data/cards_main/recipes.asset.json", "[]");
    // Lists main in place of the localization bundle, whose folder stays on disk but is no longer
    // named.
    Write("bundles.json", R"({"dataVersion":"7","bundles":["game_data/cards_main","main"]})");
    // Creates the folder with nothing in it, since Write() makes a folder only together with a
    // file.
    fs::create_directories(_data.Path() / "main");
    auto result = Pack();
    ASSERT_TRUE(result.ok) << (result.errors.empty() ? "" : result.errors[0]);
    std::string error;
    auto main = AssetBundle::Open("main", ReadAll(_out.Path() / "Bundles" / "main"), error);
    ASSERT_NE(main, nullptr) << error;
    // The bundle must open as a valid archive with no assets, which is different from a missing
    // one: that would have stopped at the null check above.
    EXPECT_TRUE(main->AssetNames().empty());
}

TEST_F(DataPackerTest, SameDataGivesTheSameBundleHashes)
{
    Write("game_data/cards_main/recipes.asset.json", "[]");
    ASSERT_TRUE(Pack().ok);
    const std::string first = ReadAll(_out.Path() / "Bundles" / "ver.json");
    // Packs into the folder the first run left behind, so existing output must be accepted and
    // replaced.
    ASSERT_TRUE(Pack().ok);
    // Compares the whole text of ver.json, so a value in it that changed from run to run, such as
    // a time or an unstable order, would fail here.
    EXPECT_EQ(ReadAll(_out.Path() / "Bundles" / "ver.json"), first);
}

} // namespace
} // namespace qel
