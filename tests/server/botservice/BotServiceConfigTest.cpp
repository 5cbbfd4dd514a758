/*
 * Checks how BotServiceConfig turns a JSON text and environment variables into options, an error
 * or warnings. Env supplies the variables from a map, so these tests do not depend on the
 * environment they run in. Load takes the text itself, or nullopt for no file, while LoadFile
 * takes a path. A bad value gives no options and an error naming its source; an unknown key still
 * gives options, with a warning.
 */
#include "server/botservice/BotServiceConfig.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>

namespace qel {
namespace {

// The returned function owns the map, so it stays valid after the argument is gone. A name not in
// the map gives nullopt, which differs from a variable set to empty text.
BotServiceConfig::Environment Env(std::map<std::string, std::string> vars)
{
    return [vars = std::move(vars)](const char* name) -> std::optional<std::string> {
        const auto it = vars.find(name);
        return it == vars.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
}

TEST(BotServiceConfigTest, FileAndEnvironmentCombineAndTheEnvironmentWins)
{
    const std::string file = R"({"botInfoUrl":"http://file/bot","botPort":9100,"listenAddress":"127.0.0.1",
        "acceptedBattleServers":["10.0.0.1","10.0.0.2:9000"],"localBattleServer":"127.0.0.1:9001","botPacing":0.5,
        "matchWindowSeconds":30,"joinSecret":"0123456789abcdef-file"})";
    // Both variables collide with keys of the file: port 0 must beat 9100, so 0 counts as a value
    // and not as unset. The list "a:1,b" is split at the comma and replaces the file's two servers
    // instead of adding to them.
    const auto result = BotServiceConfig::Load(file, Env({{"QEL_BOT_PORT", "0"}, {"QEL_BOT_ACCEPTED_SERVERS", "a:1,b"}}));
    ASSERT_TRUE(result.options) << result.error;
    const auto& o = *result.options;
    EXPECT_EQ(o.botInfoUrl, "http://file/bot");
    EXPECT_EQ(o.port, 0);
    EXPECT_EQ(o.host, "127.0.0.1");
    EXPECT_EQ(o.acceptedServers, (std::vector<std::string>{"a:1", "b"}));
    EXPECT_EQ(o.localBattleServer, "127.0.0.1:9001");
    EXPECT_EQ(o.pacing, 0.5);
    EXPECT_EQ(o.matchWindow, std::chrono::seconds(30));
    EXPECT_EQ(o.joinSecret, "0123456789abcdef-file");
    EXPECT_TRUE(result.warnings.empty());

    // Neither file nor variables: the built-in defaults have to be enough to get options.
    const auto defaults = BotServiceConfig::Load(std::nullopt, Env({}));
    ASSERT_TRUE(defaults.options) << defaults.error;
    EXPECT_EQ(defaults.options->port, 8057);
    EXPECT_EQ(defaults.options->host, "0.0.0.0");
    EXPECT_FALSE(defaults.options->joinSecret);
}

TEST(BotServiceConfigTest, TheSampleFileHoldsEveryKeyAtItsDefault)
{
    const auto sample = BotServiceConfig::LoadFile(QEL_SOURCE_DIR "/apps/bot-service/config.sample.json", Env({}));
    ASSERT_TRUE(sample.options) << sample.error;
    EXPECT_TRUE(sample.warnings.empty());
    const auto defaults = BotServiceConfig::Load(std::nullopt, Env({}));
    ASSERT_TRUE(defaults.options);
    EXPECT_EQ(sample.options->port, defaults.options->port);
    EXPECT_EQ(sample.options->host, defaults.options->host);
    EXPECT_EQ(sample.options->localBattleServer, defaults.options->localBattleServer);
    EXPECT_EQ(sample.options->pacing, defaults.options->pacing);
    EXPECT_EQ(sample.options->matchWindow, defaults.options->matchWindow);
    EXPECT_EQ(sample.options->acceptedServers, defaults.options->acceptedServers);
    // The raw text is searched as well, because a key missing from the sample would take its
    // default and pass the comparisons above. The quotes keep a key from matching inside a longer
    // one.
    std::ifstream file(QEL_SOURCE_DIR "/apps/bot-service/config.sample.json");
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    for (const auto& key : BotServiceConfig::Keys())
        EXPECT_NE(text.find("\"" + key + "\""), std::string::npos) << key;
}

// Checked as the battle server checks its settings: each fault names the key or variable.
TEST(BotServiceConfigTest, BadValuesAreRefusedNamingTheKeyAndUnknownKeysWarn)
{
    // One faulty input, from the file or from the environment, and the text its error must
    // contain.
    struct Case {
        std::optional<std::string> file;
        std::map<std::string, std::string> env;
        std::string named;
    };
    // The first case lacks its closing brace, so it fails as JSON and is named by line instead of
    // by key. The others parse, or have no file, and fail on a single value.
    const Case cases[] = {
        {R"({"botPort": 80)", {}, "line 1"},
        {R"({"botPort":80.5})", {}, "\"botPort\" must be a whole number"},
        {R"({"botPort":70000})", {}, "\"botPort\""},
        {R"({"botPort":"eighty"})", {}, "\"botPort\""},
        {R"({"botPacing":-1})", {}, "\"botPacing\""},
        {R"({"matchWindowSeconds":0})", {}, "\"matchWindowSeconds\""},
        {R"({"listenAddress":"everywhere"})", {}, "listenAddress"},
        {R"({"acceptedBattleServers":"a,b"})", {}, "\"acceptedBattleServers\""},
        {R"({"acceptedBattleServers":["a:notaport"]})", {}, "acceptedBattleServers"},
        {R"({"localBattleServer":"host:0"})", {}, "localBattleServer"},
        {R"({"joinSecret":"short"})", {}, "joinSecret"},
        {std::nullopt, {{"QEL_BOT_PORT", "8x"}}, "QEL_BOT_PORT"},
        {std::nullopt, {{"QEL_BOT_PACING", "fast"}}, "QEL_BOT_PACING"},
        {std::nullopt, {{"QEL_JOIN_SECRET", "tiny"}}, "QEL_JOIN_SECRET"},
    };
    for (const auto& c : cases) {
        const auto result = BotServiceConfig::Load(c.file, Env(c.env));
        EXPECT_FALSE(result.options) << c.named;
        EXPECT_NE(result.error.find(c.named), std::string::npos) << "\"" << result.error << "\" should name " << c.named;
        // The refused join secret must not be repeated in the error. The check runs on each case,
        // though only the last one holds this text.
        EXPECT_EQ(result.error.find("tiny"), std::string::npos) << result.error;
    }
    const auto misspelt = BotServiceConfig::Load(std::string(R"({"botPrt":9000})"), Env({}));
    ASSERT_TRUE(misspelt.options) << misspelt.error;
    // Compares the whole list, so a second warning would fail too.
    EXPECT_EQ(misspelt.warnings,
              std::vector<std::string>{"config.json: unknown key \"botPrt\" is ignored (did you mean \"botPort\"?)"});
}

}  // namespace
}  // namespace qel
