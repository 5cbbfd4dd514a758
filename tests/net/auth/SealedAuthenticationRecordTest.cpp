/*
 * Checks the saved identity as it lies on disk: sealed, restored whole, refused when spoiled, and
 * sealed on first read if it was plain. The tests work on the record "auth" of the fixture's
 * registry, which is written by Save, by the plain file storage or by ProtectedStorage, and then
 * read through Load. The version strings are static, so their values at the time of saving and of
 * loading matter. After each load the captured log is searched for the planted secrets or the
 * expected warning.
 */
#include "net/auth/Authentication.h"

#include "foundation/json/JsonRecord.h"
#include "foundation/support/LogCapture.h"
#include "net/support/SignInRegistry.h"
#include "platform/records/ProtectedStorage.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace qel {
namespace {

constexpr const char* kSession = "planted-session-9f3a";
constexpr const char* kSupport = "planted-support-77c1";
constexpr const char* kToken = "planted-idtoken-51d0";

// Reads the raw bytes; a file that cannot be opened gives an empty string and no error.
std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class SealedAuthenticationRecordTest : public ::testing::Test {
protected:
    // One test moves the static versions to 2.0, so they are set again for each fixture.
    SealedAuthenticationRecordTest() { Authentication::AssignVersionInfo("1.0", "d1", "g1"); }

    // Builds a new identity per call, which takes the versions in force at that moment.
    static std::unique_ptr<FirebaseAuthentication> SignedIn()
    {
        auto auth = std::make_unique<FirebaseAuthentication>(kToken);
        auth->UserId = "user-7f3e2a";
        auth->SessionToken = kSession;
        auth->SupportAuth = kSupport;
        return auth;
    }
    void ExpectNoSecretIn(const std::string& text) const
    {
        for (const char* secret : {kSession, kSupport, kToken})
            EXPECT_EQ(text.find(secret), std::string::npos) << secret;
    }

    test::SignInRegistry registry;
    test::LogLinesCapture log;
};

TEST_F(SealedAuthenticationRecordTest, SavedIdentityComesBackWholeFromASealedFile)
{
    Authentication::Save(*SignedIn());
    ExpectNoSecretIn(ReadText(registry.RecordFile("auth")));
    // The user id is not among the three secrets, yet it must not be readable in the file either.
    EXPECT_EQ(ReadText(registry.RecordFile("auth")).find("user-7f3e2a"), std::string::npos);

    // Loading under other versions and in a new run means that "1.0", "d1" and "g1" can come only
    // from the record.
    Authentication::AssignVersionInfo("2.0", "d2", "g2");
    registry.NewRun();
    std::shared_ptr<Authentication> loaded = Authentication::Load();
    ASSERT_TRUE(loaded);
    // Gives null if Load made another kind of identity, which the next assertion reports.
    auto* firebase = dynamic_cast<FirebaseAuthentication*>(loaded.get());
    ASSERT_NE(firebase, nullptr);
    EXPECT_EQ(firebase->Token(), kToken);
    EXPECT_EQ(loaded->UserId, "user-7f3e2a");
    EXPECT_EQ(loaded->SessionToken, kSession);
    EXPECT_EQ(loaded->SupportAuth, kSupport);
    EXPECT_EQ(loaded->ClientVersion, "1.0") << "the saved versions replace the current ones";
    EXPECT_EQ(loaded->StaticVersion, "d1");
    EXPECT_EQ(loaded->GameVersion, "g1");

    Authentication::DeleteSavedAuthentication();
    EXPECT_FALSE(std::filesystem::exists(registry.RecordFile("auth")));
    EXPECT_FALSE(Authentication::Load());
    for (const auto& line : log.Lines())
        ExpectNoSecretIn(line.text);
}

TEST_F(SealedAuthenticationRecordTest, SpoiledSealedRecordMeansNoIdentity)
{
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; the registry
        // comes in as a parameter.
        void (*spoil)(test::SignInRegistry&);
    };
    const Case cases[] = {
        {"a flipped byte",
         [](test::SignInRegistry& r) {
             std::string text = ReadText(r.RecordFile("auth"));
             // Counted from the opening quote of the key. With six characters for the quoted key,
             // then a colon and a quote, the spot is twelve characters into the sealed text.
             const std::size_t at = text.find("\"data\"") + 20;
             // An A becomes B and anything else becomes A, so the character is sure to change
             // while staying a plain letter that JSON accepts.
             text[at] = text[at] == 'A' ? 'B' : 'A';
             std::ofstream(r.RecordFile("auth"), std::ios::trunc) << text;
         }},
        {"a wrong key", [](test::SignInRegistry& r) { std::filesystem::remove_all(r.KeysFolder()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Saved again in each round, because the round before spoiled the record.
        Authentication::Save(*SignedIn());
        c.spoil(registry);
        // Without this, the warning of the first round would satisfy the check in the second.
        log.Clear();
        EXPECT_FALSE(Authentication::Load());
        EXPECT_TRUE(log.Contains("cannot be opened"));
        for (const auto& line : log.Lines())
            ExpectNoSecretIn(line.text);
    }
}

TEST_F(SealedAuthenticationRecordTest, PlainRecordOfAnEarlierBuildIsReadAndSealed)
{
    Authentication::Data plain;
    plain.type = 1;
    plain.userId = "u3";
    plain.sessionToken = kSession;
    plain.supportAuth = kSupport;
    plain.content = R"({"localId":"0f8fad5b-d9cb-469f-a165-70867728950e"})";
    const boost::json::value value = JsonRecord::ToValue(plain);
    // Goes through the registry's file storage directly, so the record reaches the disk unsealed.
    ASSERT_TRUE(registry.files->Save("auth", &value));

    std::shared_ptr<Authentication> loaded = Authentication::Load();
    ASSERT_TRUE(loaded);
    auto* local = dynamic_cast<LocalAuthentication*>(loaded.get());
    ASSERT_NE(local, nullptr);
    EXPECT_EQ(local->LocalId(), "0f8fad5b-d9cb-469f-a165-70867728950e");
    EXPECT_EQ(loaded->SessionToken, kSession);
    ExpectNoSecretIn(ReadText(registry.RecordFile("auth")));
    // Nothing but Load ran since the plain write, so Load itself replaced the record with a sealed
    // one.
    EXPECT_TRUE(ProtectedStorage::IsEnvelope(*registry.files->Load("auth")));
}

TEST_F(SealedAuthenticationRecordTest, UnusableRecordIsWarnedAboutAndGivesNoIdentity)
{
    struct Case {
        std::int32_t type;
        std::string content;
        const char* warning;
    };
    // The third content breaks off right after the token, so a parse warning that quoted its input
    // would reveal it.
    const Case cases[] = {
        {0, R"({"token":"x"})", "Authentication.Load: type `None` is not supported"},
        {3, R"({"token":"x"})", "Authentication.Load: type `3` is not supported"},
        {2, std::string("{\"token\":\"") + kToken, "Authentication.Load: failed to parse content"},
        {1, R"({"localId":5})", "Authentication.Load: failed to parse content"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.warning);
        Authentication::Data data;
        data.type = c.type;
        data.sessionToken = kSession;
        data.content = c.content;
        const boost::json::value value = JsonRecord::ToValue(data);
        ProtectedStorage storage = ProtectedStorage::FromRegistry();
        // Sealed in the proper way, so the envelope opens and the refusal comes from the type or
        // the content.
        ASSERT_TRUE(storage.Save("auth", &value));
        log.Clear();
        EXPECT_FALSE(Authentication::Load());
        EXPECT_TRUE(log.Contains(c.warning));
        for (const auto& line : log.Lines())
            ExpectNoSecretIn(line.text);
    }
}

} // namespace
} // namespace qel
