/*
 * Tests two record stores behind the same Save, Load and Remove calls: one keeps each record as a
 * JSON file in a folder, the other as a text in a map owned by the caller. LocalStorage sits on
 * top and converts described structs to and from JSON, so a test can go from struct to store and
 * back. The cases concentrate on what can go wrong: missing, damaged or deeply nested records,
 * keys with path parts, and a write that stops half way.
 */
#include "foundation/storage/DictionaryStorage.h"
#include "foundation/storage/FilesystemStorage.h"
#include "foundation/storage/LocalStorage.h"

#include "foundation/support/LogCapture.h"
#include "foundation/support/TestTempDir.h"

#include <boost/describe/class.hpp>
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sstream>

#include <sys/resource.h>

namespace qel {
namespace {

struct SettingsRecord {
    bool sound = true;
    int volume = 0;
    std::string language;
};
// Lists the members that take part in the JSON conversion; one left out here would not be stored.
BOOST_DESCRIBE_STRUCT(SettingsRecord, (), (sound, volume, language))

struct ProgressValue {
    int passed = 0;
};
BOOST_DESCRIBE_STRUCT(ProgressValue, (), (passed))

std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(FilesystemStorageTest, RecordFileIsPrefixKeyAndCgdInTheFolder)
{
    test::TempDir dir;
    FilesystemStorage editor(dir.Path(), "editor_");
    FilesystemStorage build(dir.Path(), "");
    EXPECT_EQ(editor.PathOf("settings"), dir.Path() / "editor_settings.cgd");
    EXPECT_EQ(build.PathOf("settings"), dir.Path() / "settings.cgd");

    ASSERT_TRUE(LocalStorage::Save(build, "settings", SettingsRecord{false, 7, "ru"}));
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "settings.cgd"));
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "editor_settings.cgd"));
    EXPECT_NE(ReadAll(dir.Path() / "settings.cgd").find("\n  \"volume\": 7"), std::string::npos)
        << "records are stored as indented JSON";

    auto loaded = LocalStorage::Load<SettingsRecord>(build, "settings");
    ASSERT_TRUE(loaded.has_value());
    EXPECT_FALSE(loaded->sound);
    EXPECT_EQ(loaded->volume, 7);
    EXPECT_EQ(loaded->language, "ru");
}

TEST(FilesystemStorageTest, SavingNothingDeletesTheRecordOnce)
{
    test::TempDir dir;
    FilesystemStorage storage(dir.Path(), "");
    ASSERT_TRUE(LocalStorage::Save(storage, "campaign", ProgressValue{3}));
    test::LogLinesCapture log;
    // A null record means delete. The result tells whether there was something to delete, so the
    // second call returns false and logs nothing.
    EXPECT_TRUE(storage.Save("campaign", nullptr));
    EXPECT_TRUE(log.Contains("FilesystemStorage: deleting "));
    log.Clear();
    EXPECT_FALSE(storage.Save("campaign", nullptr));
    EXPECT_TRUE(log.Lines().empty());
    // A missing value record reads as "absent"; callers take the zero value.
    EXPECT_EQ(LocalStorage::Load<ProgressValue>(storage, "campaign").value_or(ProgressValue{}).passed, 0);
}

TEST(FilesystemStorageTest, UnreadableRecordIsReportedAndLeftOnDisk)
{
    test::TempDir dir;
    FilesystemStorage storage(dir.Path(), "");
    // The first text is not JSON at all; the second parses, but sound is a string where a bool is
    // expected. Both must load as absent, with the file left as it was.
    const struct {
        const char* content;
    } cases[] = {{"{ not json"}, {R"({"sound": "loud"})"}};
    for (const auto& c : cases) {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before it is loaded.
        std::ofstream(dir.Path() / "settings.cgd") << c.content;
        test::LogLinesCapture log;
        EXPECT_FALSE(LocalStorage::Load<SettingsRecord>(storage, "settings").has_value()) << c.content;
        EXPECT_TRUE(log.Contains("FilesystemStorage: loading " + (dir.Path() / "settings.cgd").string() + " failed: "))
            << c.content;
        EXPECT_EQ(ReadAll(dir.Path() / "settings.cgd"), c.content);
    }
}

TEST(FilesystemStorageTest, KeysThatCouldLeaveTheFolderAreRefused)
{
    test::TempDir dir;
    // With a subfolder as the root, ../auth would land in the temporary folder itself, where the
    // check after the loop looks for it.
    FilesystemStorage storage(dir.Path() / "records", "");
    const boost::json::value record = boost::json::object{{"a", 1}};
    // The key x..y could not leave the folder, but two dots in a row are refused there as well. A
    // single dot is allowed, as the last save shows.
    for (const char* key : {"../auth", "a/b", "a\\b", "..", "x..y"}) {
        test::LogLinesCapture log;
        EXPECT_FALSE(storage.Save(key, &record)) << key;
        EXPECT_FALSE(storage.Load(key).has_value()) << key;
        EXPECT_FALSE(storage.Remove(key)) << key;
        EXPECT_TRUE(log.Contains("refused key")) << key;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "auth.cgd"));
    EXPECT_TRUE(storage.Save("LocalNotification_daily.chest", &record));
}

TEST(FilesystemStorageTest, InterruptedSaveLeavesThePreviousRecordReadable)
{
    test::TempDir dir;
    FilesystemStorage storage(dir.Path(), "");
    ASSERT_TRUE(LocalStorage::Save(storage, "auth", SettingsRecord{true, 1, "old"}));

    // A file size limit makes the next write stop part way, as a crash or a full disk would.
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    // The default action of SIGXFSZ ends the process. With the signal ignored, a write over the
    // limit fails with an error that Save can report.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = previous;
    // Only the soft limit is lowered, because an unprivileged process could not raise the hard one
    // again. The 4096-character language text is far beyond 64 bytes.
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    test::LogLinesCapture log;
    const bool saved = LocalStorage::Save(storage, "auth", SettingsRecord{false, 2, std::string(4096, 'n')});
    // The limit covers the whole process, so it is lifted before anything else has to write a
    // file.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved);
    EXPECT_TRUE(log.Contains("FilesystemStorage: saving " + (dir.Path() / "auth.cgd").string() + " failed: "));
    auto loaded = LocalStorage::Load<SettingsRecord>(storage, "auth");
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->language, "old");
    // No partial file may stay behind, and the old record must still be whole, so a save cannot
    // write straight over auth.cgd.
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "auth.cgd.tmp"));

    ASSERT_TRUE(LocalStorage::Save(storage, "auth", SettingsRecord{false, 2, "new"}));
    EXPECT_EQ(LocalStorage::Load<SettingsRecord>(storage, "auth")->language, "new");
}

TEST(DictionaryStorageTest, KeepsCompactTextsInTheCallersMap)
{
    DictionaryStorage::Map map;
    DictionaryStorage storage(map);
    ASSERT_TRUE(LocalStorage::Save(storage, "tutorial", ProgressValue{4}));
    // Unlike the files, map texts are written without indentation.
    EXPECT_EQ(map.at("tutorial"), R"({"passed":4})");
    EXPECT_EQ(LocalStorage::Load<ProgressValue>(storage, "tutorial")->passed, 4);
    EXPECT_TRUE(storage.Save("tutorial", nullptr));
    EXPECT_TRUE(map.empty());
    EXPECT_FALSE(storage.Remove("tutorial"));
}

// Texts a caller's map may hold: deep nesting loads up to the depth every record parser allows,
// and anything that is not a record loads as absent instead of throwing.
TEST(DictionaryStorageTest, LoadsTheCallersTextsUnderTheRecordLimits)
{
    // For example, nested(2) gives [[]], so the depth counts arrays inside one another. Of the
    // depths below, 64 still loads and 65 does not.
    const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    const struct {
        std::string text;
        bool loads;
    } cases[] = {
        {nested(40), true},   // deeper than the JSON parser's own default
        {nested(64), true},
        {nested(65), false},
        {nested(500), false},
        {"{\"passed\":", false},
        {"", false},
    };
    for (const auto& c : cases) {
        DictionaryStorage::Map map{{"record", c.text}};
        DictionaryStorage storage(map);
        // Declared outside the assertion because the macro runs its statement in a scope of its
        // own.
        std::optional<boost::json::value> loaded;
        ASSERT_NO_THROW(loaded = storage.Load("record")) << c.text.substr(0, 80);
        EXPECT_EQ(loaded.has_value(), c.loads) << c.text.substr(0, 80);
    }
}

} // namespace
} // namespace qel
