/*
 * Checks the layer that seals JSON records before they reach the disk. The fixture puts it on top
 * of a plain file storage and keeps that lower layer at hand, so a test can save through one and
 * inspect, alter or plant the file through the other. Records that do not open are treated as
 * absent, plain ones are read and written back sealed, and without a key no new record is written.
 */
#include "platform/records/ProtectedStorage.h"

#include "foundation/json/JsonRecord.h"
#include "foundation/storage/FilesystemStorage.h"
#include "foundation/support/LogCapture.h"
#include "foundation/support/TestTempDir.h"
#include "platform/keystore/FileKeyStore.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

namespace qel {
namespace {

constexpr const char* kSecret = "planted-session-secret-4711";

// Reads the raw bytes past both storage layers. A file that cannot be opened gives an empty text,
// so not finding a secret in it means something only beside a check that the record exists.
std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

boost::json::value Record()
{
    return boost::json::parse(std::string(R"({"type":1,"userId":"user-1c9d4b","sessionToken":")") + kSecret + R"("})");
}

// A key store that has no key to give.
class NoKeyStore final : public ISecureKeyStore {
public:
    std::optional<SecretKey> GetOrCreateKey(std::string_view) override { return std::nullopt; }
};

class ProtectedStorageTest : public ::testing::Test {
protected:
    test::TempDir temp;
    FilesystemStorage files{temp.Path() / "records", ""};
    FileKeyStore keys{temp.Path() / "keys"};
    ProtectedStorage storage{files, keys};

    std::filesystem::path FileOf(const char* key) const { return files.PathOf(key); }
};

TEST_F(ProtectedStorageTest, RecordRoundTripsAndItsFileShowsNothingOfIt)
{
    const boost::json::value record = Record();
    ASSERT_TRUE(storage.Save("auth", &record));

    const std::string text = ReadText(FileOf("auth"));
    EXPECT_EQ(text.find(kSecret), std::string::npos);
    EXPECT_EQ(text.find("sessionToken"), std::string::npos);
    EXPECT_EQ(text.find("user-1c9d4b"), std::string::npos);
    std::optional<boost::json::value> stored = files.Load("auth");
    ASSERT_TRUE(stored);
    EXPECT_TRUE(ProtectedStorage::IsEnvelope(*stored));

    std::optional<boost::json::value> loaded = storage.Load("auth");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, record);

    ASSERT_TRUE(storage.Save("auth", nullptr));
    EXPECT_FALSE(std::filesystem::exists(FileOf("auth")));
    EXPECT_FALSE(storage.Load("auth"));
}

TEST_F(ProtectedStorageTest, EverySaveUsesAFreshNonce)
{
    // The record, its name and the key are the same both times, so only a new nonce can make the
    // sealed data differ.
    const boost::json::value record = Record();
    ASSERT_TRUE(storage.Save("auth", &record));
    const boost::json::value first = *files.Load("auth");
    ASSERT_TRUE(storage.Save("auth", &record));
    const boost::json::value second = *files.Load("auth");
    EXPECT_NE(first.at("nonce"), second.at("nonce"));
    EXPECT_NE(first.at("data"), second.at("data"));
}

TEST_F(ProtectedStorageTest, ChangedOrForeignRecordIsTreatedAsAbsent)
{
    const auto changeField = [this](const char* field, std::string value) {
        boost::json::value stored = *files.Load("auth");
        stored.as_object()[field] = value;
        files.Save("auth", &stored);
    };
    const auto flipInField = [this, changeField](const char* field) {
        std::string text(files.Load("auth")->at(field).get_string());
        // Swaps in another base64 letter, so the text still decodes and the check of the sealed
        // data has to refuse it. A is 000000 and B is 000001; the second letter's bits all fall
        // into the first two bytes, while the last letter may carry unused ones.
        text[1] = text[1] == 'A' ? 'B' : 'A';
        changeField(field, text);
    };
    struct Case {
        const char* name;
        const char* readKey;
        std::function<void()> spoil;
    };
    // AAAA decodes to only 3 bytes. Removing the key file makes the next lookup create a different
    // key. The moved record is intact and its key unchanged, so its refusal shows that the
    // record's name is part of the seal.
    const Case cases[] = {
        {"one bit of the file's data flipped", "auth",
         [this] {
             std::string text = ReadText(FileOf("auth"));
             // The name with its quotes takes 6 of the 12 characters; in compact JSON the colon
             // and quote take 2 more, so the flip hits the fifth character of the value. Flipping
             // the low bit of a base64 character never gives a quote or backslash, so the file
             // stays valid JSON.
             const std::size_t at = text.find("\"data\"") + 12;
             text[at] = static_cast<char>(text[at] ^ 0x01);
             WriteText(FileOf("auth"), text);
         }},
        {"data changed", "auth", [flipInField] { flipInField("data"); }},
        {"nonce changed", "auth", [flipInField] { flipInField("nonce"); }},
        {"data not base64", "auth", [changeField] { changeField("data", "%%%%"); }},
        {"data too short for its tag", "auth", [changeField] { changeField("data", "AAAA"); }},
        {"sealed under another key", "auth", [this] { std::filesystem::remove(temp.Path() / "keys" / "records.key"); }},
        {"moved under another record key", "localid",
         [this] { std::filesystem::rename(FileOf("auth"), FileOf("localid")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(temp.Path() / "records");
        const boost::json::value record = Record();
        ASSERT_TRUE(storage.Save("auth", &record));
        c.spoil();

        test::LogLinesCapture log;
        EXPECT_FALSE(storage.Load(c.readKey));
        // A missing file would also load as nothing; this line proves that the record was found
        // and refused.
        EXPECT_TRUE(log.Contains("cannot be opened"));
        EXPECT_FALSE(log.Contains(kSecret));
    }
}

TEST_F(ProtectedStorageTest, PlainRecordIsAcceptedAndWrittenBackProtected)
{
    const boost::json::value record = Record();
    ASSERT_TRUE(files.Save("auth", &record)); // as saved before the records were protected
    // Makes sure the starting file really shows the secret, or the check after loading would prove
    // nothing.
    ASSERT_NE(ReadText(FileOf("auth")).find(kSecret), std::string::npos);

    std::optional<boost::json::value> loaded = storage.Load("auth");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, record);
    EXPECT_EQ(ReadText(FileOf("auth")).find(kSecret), std::string::npos);
    EXPECT_TRUE(ProtectedStorage::IsEnvelope(*files.Load("auth")));
    EXPECT_EQ(*storage.Load("auth"), record);
}

TEST_F(ProtectedStorageTest, WithoutAKeyNothingIsSavedInTheClear)
{
    NoKeyStore none;
    ProtectedStorage keyless(files, none);
    const boost::json::value record = Record();
    test::LogLinesCapture log;
    EXPECT_FALSE(keyless.Save("auth", &record));
    EXPECT_FALSE(std::filesystem::exists(FileOf("auth")));
    EXPECT_TRUE(log.Contains("not saved"));

    // A plain record is still read, and left as it is (it cannot be protected).
    ASSERT_TRUE(files.Save("auth", &record));
    EXPECT_EQ(*keyless.Load("auth"), record);
    EXPECT_FALSE(ProtectedStorage::IsEnvelope(*files.Load("auth")));
}

} // namespace
} // namespace qel
