#include "platform/keystore/FileKeyStore.h"

#include "foundation/support/LogCapture.h"
#include "foundation/support/TestTempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include <sys/stat.h>

namespace qel {
namespace {

mode_t ModeOf(const std::filesystem::path& path)
{
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

bool SameKey(const SecretKey& a, const SecretKey& b) { return std::memcmp(a.Data(), b.Data(), SecretKey::Size) == 0; }

class FileKeyStoreTest : public ::testing::Test {
protected:
    test::TempDir temp;
    std::filesystem::path folder = temp.Path() / "data" / "keys";
};

TEST_F(FileKeyStoreTest, KeyIsMadeOnceInPrivateFilesAndKeptAcrossRuns)
{
    std::optional<SecretKey> first = FileKeyStore(folder).GetOrCreateKey("records");
    ASSERT_TRUE(first);
    EXPECT_EQ(ModeOf(folder), 0700u);
    EXPECT_EQ(ModeOf(folder / "records.key"), 0600u);
    EXPECT_EQ(std::filesystem::file_size(folder / "records.key"), SecretKey::Size);

    std::optional<SecretKey> again = FileKeyStore(folder).GetOrCreateKey("records");
    ASSERT_TRUE(again);
    EXPECT_TRUE(SameKey(*first, *again));

    std::optional<SecretKey> other = FileKeyStore(folder).GetOrCreateKey("other");
    ASSERT_TRUE(other);
    EXPECT_FALSE(SameKey(*first, *other));
}

TEST_F(FileKeyStoreTest, LoosePermissionsAreTightenedAndTheKeyKept)
{
    FileKeyStore store(folder);
    std::optional<SecretKey> first = store.GetOrCreateKey("records");
    ASSERT_TRUE(first);
    ::chmod(folder.c_str(), 0755);
    ::chmod((folder / "records.key").c_str(), 0644);

    test::LogLinesCapture log;
    std::optional<SecretKey> again = store.GetOrCreateKey("records");
    ASSERT_TRUE(again);
    EXPECT_TRUE(SameKey(*first, *again));
    EXPECT_EQ(ModeOf(folder), 0700u);
    EXPECT_EQ(ModeOf(folder / "records.key"), 0600u);
    EXPECT_TRUE(log.Contains("made private"));
}

TEST_F(FileKeyStoreTest, UnusableKeyFileIsReplacedByANewKey)
{
    struct Case {
        const char* name;
        void (*damage)(const std::filesystem::path& keyFile, const std::filesystem::path& elsewhere);
    };
    const Case cases[] = {
        {"short file",
         [](const std::filesystem::path& keyFile, const std::filesystem::path&) {
             std::filesystem::resize_file(keyFile, 10);
         }},
        {"link to another file",
         [](const std::filesystem::path& keyFile, const std::filesystem::path& elsewhere) {
             std::ofstream(elsewhere) << std::string(SecretKey::Size, 'x');
             std::filesystem::remove(keyFile);
             std::filesystem::create_symlink(elsewhere, keyFile);
         }},
        {"folder in its place",
         [](const std::filesystem::path& keyFile, const std::filesystem::path&) {
             std::filesystem::remove(keyFile);
             std::filesystem::create_directory(keyFile);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir caseTemp;
        const std::filesystem::path keys = caseTemp.Path() / "keys";
        FileKeyStore store(keys);
        std::optional<SecretKey> first = store.GetOrCreateKey("records");
        ASSERT_TRUE(first);
        const std::filesystem::path elsewhere = caseTemp.Path() / "planted";
        c.damage(keys / "records.key", elsewhere);

        test::LogLinesCapture log;
        std::optional<SecretKey> replaced = store.GetOrCreateKey("records");
        if (std::filesystem::is_directory(keys / "records.key")) {
            // A folder cannot be renamed over: no key, and nothing else is touched.
            EXPECT_FALSE(replaced);
            continue;
        }
        ASSERT_TRUE(replaced);
        EXPECT_FALSE(SameKey(*first, *replaced));
        EXPECT_TRUE(log.Contains("replacing the unusable key records"));
        EXPECT_FALSE(std::filesystem::is_symlink(keys / "records.key"));
        EXPECT_EQ(ModeOf(keys / "records.key"), 0600u);
        if (std::filesystem::exists(elsewhere)) {
            EXPECT_EQ(std::filesystem::file_size(elsewhere), SecretKey::Size) << "the link's target is left alone";
        }
        std::optional<SecretKey> kept = store.GetOrCreateKey("records");
        ASSERT_TRUE(kept);
        EXPECT_TRUE(SameKey(*replaced, *kept));
    }
}

TEST_F(FileKeyStoreTest, NamesThatCouldLeaveTheFolderAreRefused)
{
    FileKeyStore store(folder);
    for (const char* name : {"", "../records", "a/b", "a.b", "records\n"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(store.PathOf(name).empty());
        EXPECT_FALSE(store.GetOrCreateKey(name));
    }
    EXPECT_FALSE(std::filesystem::exists(temp.Path() / "data" / "records.key"));
}

} // namespace
} // namespace qel
