/*
 * Checks how backend error numbers become GameError values, and which of those errors may be
 * retried or call for a new session token or a new sign-in. Cases go in as numbers through
 * GetErrorFromCode, except that the retry table builds its errors with Make and the text test
 * constructs ServerError directly. RegisterCode is static, so a number registered in one test
 * stays registered for tests that run later in the same process.
 */
#include "net/backend/QelServerErrorList.h"

#include "foundation/localization/LocalizationService.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace qel {
namespace {

using Errors = QelServerErrorList;

TEST(QelServerErrorListTest, BackendNumbersBecomeTheirCodesAndOnlySomeKeepTheServerText)
{
    struct Case {
        int errorId;
        std::string code;
        bool keepsText;
    };
    // Number 1 keeps the server's text, the other known numbers drop it, and unknown ones, zero
    // and negatives included, get a code built from the number: 777 gives ServerError#777 with the
    // text kept.
    const Case cases[] = {
        {1, "ERR::InternalServerError", true},
        {2, "ERR::SessionTokenCorrectButDifferentServer", false},
        {3, "ERR::SessionTokenError", false},
        {4, "ERR::AuthExpired", false},
        {10, "ERR::TooFastQuery", false},
        {20, "ERR::BadSession", false},
        {1002, "ERR::AuthIncorrect", false},
        {1003, "ERR::AuthIncorrect", false},
        {1004, "ERR::AuthIncorrect", false},
        {0, "ServerError#0", true},
        {777, "ServerError#777", true},
        {-5, "ServerError#-5", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.errorId);
        const GameError error = Errors::GetErrorFromCode(c.errorId, "server says");
        ASSERT_TRUE(error.Is<Errors::ServerError>());
        EXPECT_EQ(error.Code(), c.code);
        EXPECT_EQ(error.ToUserMessage(), c.keepsText ? "server says" : "");
    }
}

TEST(QelServerErrorListTest, RegisteredNumbersUseTheirLatestFactoryButNeverShadowFixedOnes)
{
    Errors::RegisterCode(2108, [] { return Errors::Make("ERR::First", "first"); });
    // The second registration of 2108 replaces the first, so the lookup below answers "nick" and
    // not "first".
    Errors::RegisterCode(2108, [] { return Errors::Make("ERR::IncorrectNickname", "nick"); });
    // 22 and 1 have fixed meanings: registering them raises no error, yet the lookups below still
    // give the built-in codes.
    Errors::RegisterCode(22, [] { return Errors::Make("ERR::Shadow", "shadow"); });
    Errors::RegisterCode(1, [] { return Errors::Make("ERR::Shadow", "shadow"); });

    const GameError nick = Errors::GetErrorFromCode(2108, "ignored server text");
    EXPECT_EQ(nick.Code(), "ERR::IncorrectNickname");
    EXPECT_EQ(nick.ToUserMessage(), "nick");
    EXPECT_EQ(Errors::GetErrorFromCode(22, "").Code(), "ERR::ServerMaintenance");
    EXPECT_EQ(Errors::GetErrorFromCode(1, "x").Code(), "ERR::InternalServerError");
    // Each lookup builds a new error.
    EXPECT_FALSE(Errors::GetErrorFromCode(2108, "").IsSame(nick));
}

TEST(QelServerErrorListTest, MaintenanceCarriesTheLocalizedText)
{
    const GameError error = Errors::GetErrorFromCode(22, "server text");
    EXPECT_EQ(error.ToUserMessage(), LocalizationService::Instance().GetValue("ERR::ServerMaintenance"));
}

TEST(QelServerErrorListTest, RetryRulesByCodeAndSendsMade)
{
    struct Case {
        std::string code;
        int sends;
        bool retried;
        int delayMs;
    };
    // A parse error may be sent again 1000 ms after the second send but not after the third, while
    // ERR::TooFastQuery is still retried after 50 sends.
    const Case cases[] = {
        {"ERR::TooFastQuery", 1, true, 5000},   {"ERR::TooFastQuery", 50, true, 5000},
        {"ERR:Parse", 2, true, 1000},           {"ERR:Parse", 3, false, 0},
        {"ERR::TransportError", 1, true, 1000}, {"ERR::TransportError", 2, true, 1000},
        {"ERR::TransportError", 3, false, 0},   {"ERR::InternalServerError", 2, true, 5000},
        {"ERR::InternalServerError", 3, false, 0}, {"ERR::AuthExpired", 1, false, 0},
        {"ERR::ServerMaintenance", 1, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code + " after " + std::to_string(c.sends));
        // Starting at -1 makes the expected 0 prove that CanRetry writes the delay even when it
        // refuses.
        int delay = -1;
        EXPECT_EQ(Errors::CanRetry(Errors::Make(c.code), c.sends, delay), c.retried);
        EXPECT_EQ(delay, c.delayMs);
    }
}

TEST(QelServerErrorListTest, SessionAndSignInRenewalByCode)
{
    for (int id : {2, 3, 4, 20}) {
        EXPECT_TRUE(Errors::RequiresNewSessionToken(Errors::GetErrorFromCode(id, ""))) << id;
        // A lost session is renewed with the existing sign-in, so these numbers must not ask for
        // both renewals.
        EXPECT_FALSE(Errors::RequiresNewAuth(Errors::GetErrorFromCode(id, ""))) << id;
    }
    EXPECT_TRUE(Errors::RequiresNewAuth(Errors::GetErrorFromCode(1003, "")));
    EXPECT_FALSE(Errors::RequiresNewSessionToken(Errors::GetErrorFromCode(1003, "")));
    EXPECT_FALSE(Errors::RequiresNewSessionToken(Errors::GetErrorFromCode(1, "")));
}

TEST(QelServerErrorListTest, TextIsOneLineUnlessACauseIsAttached)
{
    auto plain = std::make_shared<Errors::ServerError>("ERR::TooFastQuery", "slow down");
    plain->AttachDebugData("debug");
    EXPECT_EQ(plain->ToString(), "(qel::QelServerErrorList::ServerError Code=ERR::TooFastQuery Message=slow down debug)");

    Errors::ServerError caused("ERR:Parse", "", std::make_exception_ptr(std::runtime_error("bad byte")));
    const std::string text = caused.ToString();
    // The cause's text is searched for from the line break on, so finding it in the first line
    // would not satisfy the test.
    const auto lineBreak = text.find('\n');
    ASSERT_NE(lineBreak, std::string::npos);
    EXPECT_NE(text.find("bad byte", lineBreak), std::string::npos);
}

} // namespace
} // namespace qel
