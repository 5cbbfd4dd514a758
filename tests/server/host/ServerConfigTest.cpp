/*
 * Loads configurations from JSON text and a made-up environment, then checks the resulting values,
 * errors, warnings and trace lines. The environment is passed in as a lookup function, so
 * variables set on the machine running the tests don't reach these loads. A load that succeeds has
 * a config; one that is refused has none and explains itself in the error. Secrets are checked to
 * stay out of the trace and out of error texts.
 */
#include "server/host/ServerConfig.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qel {
namespace {

ServerConfig::Environment Env(std::map<std::string, std::string> vars)
{
    // The closure owns the map, so it stays valid after Env returns. A variable set to an empty
    // string is handed over as an empty string, not as nullopt, which leaves it to Load to treat
    // the two alike.
    return [vars = std::move(vars)](const char* name) -> std::optional<std::string> {
        const auto it = vars.find(name);
        if (it == vars.end())
            return std::nullopt;
        return it->second;
    };
}

TEST(ServerConfigTest, FileKeysAndEnvironmentCombine)
{
    // Each value differs from its default where the defaults test names one, so a key that was not
    // read can't pass by luck. The unknown key at the end must not stop the load.
    const std::string file = R"({"callbackUrl":"http://file/cb","callbackSecret":"file-key","botInfoUrl":"http://file/bot",
        "port":9001,"adminPort":9002,"listenAddress":"127.0.0.1","joinSecret":"0123456789abcdef-file",
        "monitoringHost":"127.0.0.1","monitoringPort":9003,"threads":3,"unknownKey":[1,2]})";
    {
        const auto result = ServerConfig::Load(file, Env({}));
        ASSERT_TRUE(result.config) << result.error;
        const auto& c = *result.config;
        EXPECT_EQ(c.CallbackUrl(), "http://file/cb");
        EXPECT_EQ(c.CallbackSecret(), "file-key");
        EXPECT_EQ(c.BotInfoUrl(), "http://file/bot");
        EXPECT_EQ(c.Port(), 9001);
        EXPECT_EQ(c.AdminPort(), 9002);
        EXPECT_EQ(c.ListenAddress(), "127.0.0.1");
        EXPECT_EQ(c.JoinSecret(), "0123456789abcdef-file");
        EXPECT_EQ(c.MonitoringHost(), "127.0.0.1");
        EXPECT_EQ(c.MonitoringPort(), 9003);
        EXPECT_EQ(c.Threads(), 3);
    }
    {
        // The callback address from the environment brings its own key, or none, whatever the file says.
        const auto result = ServerConfig::Load(
            file, Env({{"QEL_CALLBACK_URL", "http://env/cb"}, {"QEL_BATTLE_PORT", "0"}, {"QEL_ADMIN_PORT", "7001"},
                       {"QEL_JOIN_SECRET", "env-secret-of-sixteen"}, {"QEL_LISTEN_ADDRESS", "0.0.0.0"},
                       {"QEL_BOT_INFO_URL", ""}}));
        ASSERT_TRUE(result.config) << result.error;
        const auto& c = *result.config;
        EXPECT_EQ(c.CallbackUrl(), "http://env/cb");
        // The file's "file-key" belongs to the file's address. With only the address replaced,
        // keeping that key would present it to a different server.
        EXPECT_FALSE(c.CallbackSecret());
        EXPECT_EQ(c.BotInfoUrl(), "http://file/bot");  // an empty variable counts as unset
        // Port 0 from the environment is a real value: it replaces the file's 9001 and isn't taken
        // as unset.
        EXPECT_EQ(c.Port(), 0);
        EXPECT_EQ(c.AdminPort(), 7001);
        EXPECT_EQ(c.JoinSecret(), "env-secret-of-sixteen");
        EXPECT_EQ(c.ListenAddress(), "0.0.0.0");
        ASSERT_FALSE(result.trace.empty());
        // The search is case-sensitive: it catches both join secret values, which contain
        // "secret", yet a line may still name joinSecret or QEL_JOIN_SECRET.
        for (const auto& line : result.trace)
            EXPECT_EQ(line.find("secret"), std::string::npos) << line;
    }
    {
        // With address and key both from the environment, the key is used, and the trace must not
        // show it.
        const auto result = ServerConfig::Load(file, Env({{"QEL_CALLBACK_URL", "http://env/cb"},
                                                          {"QEL_CALLBACK_SECRET", "env-key"}}));
        ASSERT_TRUE(result.config);
        EXPECT_EQ(result.config->CallbackSecret(), "env-key");
        for (const auto& line : result.trace)
            EXPECT_EQ(line.find("env-key"), std::string::npos) << line;
    }
}

TEST(ServerConfigTest, MissingFileGivesDefaults)
{
    // nullopt stands for a file that isn't there, which is no error: the load succeeds and leaves
    // one trace line.
    const auto result = ServerConfig::Load(std::nullopt, Env({}));
    ASSERT_TRUE(result.config) << result.error;
    EXPECT_EQ(result.config->Port(), 8052);
    EXPECT_EQ(result.config->AdminPort(), 8056);
    EXPECT_EQ(result.config->ListenAddress(), "0.0.0.0");
    EXPECT_FALSE(result.config->JoinSecret());
    EXPECT_FALSE(result.config->MonitoringHost());
    EXPECT_EQ(result.config->MonitoringPort(), 10129);
    // Only a lower bound is checked, so the default thread count is free to vary.
    EXPECT_GE(result.config->Threads(), 1);
    ASSERT_EQ(result.trace.size(), 1u);
    EXPECT_EQ(result.trace[0], "Server: config.json is missing");
}

TEST(ServerConfigTest, BadValuesAreRefusedNamingTheKey)
{
    struct Case {
        std::optional<std::string> file;
        std::map<std::string, std::string> env;
        // Matched as a substring of the error. Where the name includes quotes, the error has to
        // quote the key too.
        std::string named;  // what the error must mention
    };
    // Each row breaks one rule. Ports must be whole numbers of at most 65535, so 70000, 1.5, the
    // string "8052" and 65536 from the environment all fail, as does "80x" with its trailing
    // letter. Two values can be fine alone and clash together, as with 9000 for both port and
    // adminPort. "::1" is a valid IPv6 address but is refused as a listen address, and a host name
    // is refused for monitoringHost. "[1,2]" parses as JSON but isn't an object, so it gets the
    // same error as the text cut off before its closing brace.
    const Case cases[] = {
        {R"({"port":"8052"})", {}, "\"port\""},
        {R"({"port":70000})", {}, "\"port\""},
        {R"({"port":-1})", {}, "\"port\""},
        {R"({"port":1.5})", {}, "\"port\""},
        {R"({"adminPort":true})", {}, "\"adminPort\""},
        {R"({"listenAddress":"not-an-address"})", {}, "listenAddress"},
        {R"({"listenAddress":17})", {}, "\"listenAddress\""},
        {R"({"callbackUrl":{}})", {}, "\"callbackUrl\""},
        {R"({"joinSecret":""})", {}, "\"joinSecret\""},
        {R"({"joinSecret":"short"})", {}, "joinSecret"},
        {R"({"port":9000,"adminPort":9000})", {}, "adminPort"},
        {R"({"monitoringHost":"monitoring.example"})", {}, "monitoringHost"},
        {R"({"threads":5000})", {}, "\"threads\""},
        {R"({"logLevel":3})", {}, "\"logLevel\""},
        {R"({"port": 80)", {}, "config.json can't be read"},
        {R"([1,2])", {}, "config.json can't be read"},
        {std::nullopt, {{"QEL_BATTLE_PORT", "80x"}}, "QEL_BATTLE_PORT"},
        {std::nullopt, {{"QEL_ADMIN_PORT", "65536"}}, "QEL_ADMIN_PORT"},
        {std::nullopt, {{"QEL_LISTEN_ADDRESS", "::1"}}, "QEL_LISTEN_ADDRESS"},
        {std::nullopt, {{"QEL_JOIN_SECRET", "tiny"}}, "QEL_JOIN_SECRET"},
        {std::nullopt, {{"QEL_MONITORING_PORT", "0"}}, "QEL_MONITORING_PORT"},
        {R"({"reportDrainSeconds":-1})", {}, "\"reportDrainSeconds\""},
        {R"({"journalFile":3})", {}, "\"journalFile\""},
        {std::nullopt, {{"QEL_REPORT_DRAIN_SECONDS", "ten"}}, "QEL_REPORT_DRAIN_SECONDS"},
    };
    for (const auto& c : cases) {
        const auto result = ServerConfig::Load(c.file, Env(c.env));
        EXPECT_FALSE(result.config) << c.named;
        EXPECT_NE(result.error.find(c.named), std::string::npos) << "error \"" << result.error << "\" should name " << c.named;
        // "tiny" is the join secret of one row; the check runs for every row, as no other error
        // has cause to contain the word.
        EXPECT_EQ(result.error.find("tiny"), std::string::npos) << "a secret must not be shown: " << result.error;
    }
}

// The sample file an operator copies names every key at its default.
TEST(ServerConfigTest, TheSampleFileHoldsEveryKeyAtItsDefault)
{
    // The path is joined from string literals at compile time, so QEL_SOURCE_DIR must be defined
    // as a quoted string by the build.
    const auto sample = ServerConfig::LoadFile(QEL_SOURCE_DIR "/apps/battle-server/config.sample.json", Env({}));
    ASSERT_TRUE(sample.config) << sample.error;
    // No warnings means the sample has no key that the loader doesn't know; the loop over Keys at
    // the end checks the other direction.
    EXPECT_TRUE(sample.warnings.empty());
    const auto defaults = ServerConfig::Load(std::nullopt, Env({}));
    ASSERT_TRUE(defaults.config);
    const auto& a = *sample.config;
    const auto& b = *defaults.config;
    EXPECT_EQ(a.Port(), b.Port());
    EXPECT_EQ(a.AdminPort(), b.AdminPort());
    EXPECT_EQ(a.ListenAddress(), b.ListenAddress());
    EXPECT_EQ(a.JoinSecret(), b.JoinSecret());
    EXPECT_EQ(a.MonitoringPort(), b.MonitoringPort());
    EXPECT_EQ(a.Threads(), b.Threads());
    EXPECT_EQ(a.LogLevel(), b.LogLevel());
    EXPECT_EQ(a.JournalFile(), b.JournalFile());
    EXPECT_EQ(a.ReportDrainSeconds(), b.ReportDrainSeconds());
    // The raw text is searched because a key left out of the sample would load as its default and
    // pass every comparison above.
    std::ifstream file(QEL_SOURCE_DIR "/apps/battle-server/config.sample.json");
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    for (const auto& key : ServerConfig::Keys())
        EXPECT_NE(text.find("\"" + key + "\""), std::string::npos) << key;
}

// An unknown key is started without, but said: with the known key it most likely meant.
TEST(ServerConfigTest, AnUnknownKeyIsAWarningNamingTheNearestKnownKey)
{
    // Keys are case-sensitive, so "Port" is unknown although it differs from "port" by one
    // capital. A key that resembles no known one gets the warning without a suggestion, and the
    // last row shows that known keys give no warning.
    const struct {
        const char* file;
        std::vector<std::string> warnings;
    } cases[] = {
        {R"({"joinSecrt":"0123456789abcdef0123"})",
         {"config.json: unknown key \"joinSecrt\" is ignored (did you mean \"joinSecret\"?)"}},
        {R"({"Port":9000,"adminport":9001})",
         {"config.json: unknown key \"Port\" is ignored (did you mean \"port\"?)",
          "config.json: unknown key \"adminport\" is ignored (did you mean \"adminPort\"?)"}},
        {R"({"somethingElseEntirely":1})", {"config.json: unknown key \"somethingElseEntirely\" is ignored"}},
        {R"({"port":9000,"logLevel":2})", {}},
    };
    for (const auto& c : cases) {
        const auto result = ServerConfig::Load(std::string(c.file), Env({}));
        ASSERT_TRUE(result.config) << result.error;
        // Compares whole texts and their order: "Port" has to be reported before "adminport", as
        // in the file.
        EXPECT_EQ(result.warnings, c.warnings) << c.file;
        // Holds for every row, since none spells joinSecret correctly; the first would set it if
        // the near match were applied and not just suggested.
        EXPECT_FALSE(result.config->JoinSecret()) << "a misspelt key sets nothing";
    }
}

}  // namespace
}  // namespace qel
