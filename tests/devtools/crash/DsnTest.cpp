#include "devtools/crash/Dsn.h"

#include <gtest/gtest.h>

namespace qel::test {
namespace {

TEST(DsnTest, RefusedAddressesSayWhyWithoutTheirKeys)
{
    struct Case {
        const char* dsn;
        const char* error;
    };
    const Case cases[] = {
        {"", "invalid argument - DSN cannot be empty"},
        {"https://collector.test/42", "Invalid DSN: No public key provided."},
        {"https://:secretpart@collector.test/42", "Invalid DSN: No public key provided."},
        {"https://0123abcd@collector.test/", "Invalid DSN: A Project Id is required."},
        {"https://0123abcd@collector.test", "Invalid DSN: A Project Id is required."},
        {"collector.test/42", "Invalid DSN: not an http or https address."},
        {"file://0123abcd:secretpart@/tmp/42", "Invalid DSN: not an http or https address."},
        {"ftp://0123abcd@collector.test/42", "Invalid DSN: not an http or https address."},
        {"https://0123abcd:secretpart@collector test/42", "Invalid DSN: not an http or https address."},
        {"https://0123abcd@collector.test:port@other:9000/path/42", "Invalid DSN: not an http or https address."},
    };
    for (const Case& c : cases) {
        try {
            Dsn::Parse(c.dsn);
            ADD_FAILURE() << c.dsn << " was accepted";
        } catch (const Dsn::Error& error) {
            EXPECT_STREQ(error.what(), c.error) << c.dsn;
            EXPECT_EQ(std::string(error.what()).find("secretpart"), std::string::npos);
        }
    }
}

TEST(DsnTest, StoreAddressKeepsSchemeHostPortAndPathPrefix)
{
    struct Case {
        const char* dsn;
        const char* callUri;
        const char* publicKey;
        std::optional<std::string> secretKey;
    };
    const Case cases[] = {
        {"https://0123456789abcdef0123456789abcdef@collector.test/42", "https://collector.test/api/42/store/",
         "0123456789abcdef0123456789abcdef", std::nullopt},
        {"http://pub:sec@127.0.0.1:9000/reports/v1/7", "http://127.0.0.1:9000/reports/v1/api/7/store/", "pub", "sec"},
        {"http://pub:@collector.test/7", "http://collector.test/api/7/store/", "pub", ""},
    };
    for (const Case& c : cases) {
        const Dsn dsn = Dsn::Parse(c.dsn);
        EXPECT_EQ(dsn.CallUri(), c.callUri);
        EXPECT_EQ(dsn.PublicKey(), c.publicKey);
        EXPECT_EQ(dsn.SecretKey(), c.secretKey);
    }
}

} // namespace
} // namespace qel::test
