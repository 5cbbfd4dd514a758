// A ranked match played from the arena as a person plays it, on real processes over loopback:
// the test backend (sign-in, game data, matchmaking pairing a lone player with a bot), a battle
// server reporting to it, the bot service, and the headless client with --autoplay, whose taps
// and drags take it from the arena through the search and the battle to the result panel and
// back to the arena.

#include "foundation/support/TestTempDir.h"
#include "net/support/BackendClientSupport.h"
#include "net/support/ChildProcess.h"
#include "net/support/TestBackendProcess.h"
#include "server/support/BattleServerProcess.h"
#include "server/support/BotServiceProcess.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <boost/url/encode.hpp>
#include <boost/url/rfc/unreserved_chars.hpp>

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#if defined(QEL_CLIENT_EXE) && defined(QEL_BATTLE_SERVER_EXE)

namespace qel::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* REPORT_KEY = "planted-play-report-key-51c0";
constexpr const char* ADMIN_TOKEN = "planted-play-admin-token-7a2e";
constexpr const char* JOIN_SECRET = "planted-play-join-secret-c94d";
constexpr const char* TOKEN_PREFIX = "plantedplaysession";

int FreePort()
{
    boost::asio::io_context probe;
    boost::asio::ip::tcp::acceptor acceptor(probe, {boost::asio::ip::make_address("127.0.0.1"), 0});
    return acceptor.local_endpoint().port();
}

// The first ten cards that can be played, as the stack's scripts deal them.
std::vector<std::string> StarterCards()
{
    std::ifstream in(fs::path(QEL_SOURCE_DIR) / "data/game_data/cards_main/cards.asset.json");
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> ids;
    const boost::json::value all = boost::json::parse(text.str());
    for (const auto& card : all.as_array()) {
        const auto& o = card.as_object();
        const auto* cost = o.if_contains("manaCost");
        const auto* obtainable = o.if_contains("obtainableInGame");
        if (o.at("$type") == "CardDescription" && cost && cost->to_number<double>() != 0 && obtainable &&
            obtainable->as_bool() && ids.size() < 10)
            ids.emplace_back(o.at("uniqueKind").as_string());
    }
    return ids;
}

std::string Encoded(const std::string& text)
{
    return boost::urls::encode(text, boost::urls::unreserved_chars);
}

bool HasPng(const fs::path& folder, const std::string& ending)
{
    if (fs::exists(folder))
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().filename().string().ends_with(ending))
                return true;
    return false;
}

TEST(PlaySessionTest, ARankedMatchFromTheArenaReachesTheResultPanelThroughMatchmakingAndComesBack)
{
    const TempDir dir;
    fs::create_directories(dir.Path() / "served" / "1");
    fs::create_directory_symlink(QEL_BUNDLES_DIR, dir.Path() / "served" / "1" / "win");
    const std::vector<std::string> cards = StarterCards();
    ASSERT_EQ(cards.size(), 10u);
    std::string deckIds;
    boost::json::array cardList, items;
    for (const auto& id : cards) {
        deckIds += (deckIds.empty() ? "" : ",") + id;
        cardList.push_back(boost::json::string(id));
        items.push_back(boost::json::object{{"k", id}, {"c", 1}, {"acquired_timestamp", 0}});
    }

    const int battlePort = FreePort();
    const int botsPort = FreePort();
    TestBackendProcess backend(
        {"--data", (dir.Path() / "served").string(), "--battle-server", "127.0.0.1:" + std::to_string(battlePort),
         "--join-secret", JOIN_SECRET, "--http-key", REPORT_KEY, "--bot-deck", deckIds, "--token-prefix", TOKEN_PREFIX,
         "--pair-bot-after", "1", "--bot-service", "http://127.0.0.1:" + std::to_string(botsPort)},
        {{"SECURE_WEB_TOKEN", ADMIN_TOKEN}});
    ASSERT_GT(backend.Port(), 0);
    // The new player has one deck of cards it owns: the quick match rule sends it straight to the search.
    const boost::json::array decks{boost::json::object{{"deck_id", 1}, {"name", "Starter"}, {"cards", cardList}}};
    HttpGet(backend.Url("/_test/decks?decks=" + Encoded(boost::json::serialize(decks))));
    HttpGet(backend.Url("/_test/inventory?items=" + Encoded(boost::json::serialize(items))));

    BattleServerProcess::Options options;
    options.withBundles = true;
    options.wholeConfig = R"({"port":)" + std::to_string(battlePort) +
                          R"(,"adminPort":0,"listenAddress":"127.0.0.1","threads":4})";
    options.env = {{"QEL_CALLBACK_URL", backend.Url("/entry.php")},
                   {"QEL_CALLBACK_SECRET", REPORT_KEY},
                   {"SECURE_WEB_TOKEN", ADMIN_TOKEN},
                   {"QEL_JOIN_SECRET", JOIN_SECRET}};
    BattleServerProcess battle(options);
    ASSERT_TRUE(battle.WaitReady()) << battle.Output();
    BotServiceProcess bots(backend.Url("/entry.php"), battlePort, ADMIN_TOKEN, JOIN_SECRET, botsPort);
    ASSERT_EQ(bots.Port(), botsPort) << bots.Process().Output();

    const fs::path shots = fs::path(QEL_SCREENSHOT_DIR) / "play";
    fs::remove_all(shots);
    fs::create_directories(dir.Path() / "client");
    // The autoplay's frames run at most ten times as fast as the servers' clocks; a session needs
    // about 20,000 of them, so the budget is generous. The wait below bounds it in time.
    ChildProcess client(QEL_CLIENT_EXE,
                        {"--headless", "--autoplay", "--backend", backend.Url(""), "--frames", "400000", "--data",
                         QEL_CLIENT_DATA_DIR, "--cache", (dir.Path() / "cache").string(), "--screenshot", shots.string(),
                         "--screenshot-every", "0"},
                        dir.Path() / "client", {{"SDL_AUDIODRIVER", "dummy"}});
    const std::optional<int> status = client.WaitExit(std::chrono::seconds(270));
    const std::string out = client.Output();
    ASSERT_TRUE(status) << out.substr(out.size() > 4000 ? out.size() - 4000 : 0);
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << out.substr(out.size() > 4000 ? out.size() - 4000 : 0);
    size_t at = 0;
    for (const char* step : {"autoplay arena", "autoplay search", "autoplay battle", "autoplay result", "autoplay ratings",
                             "autoplay back", "autoplay done"}) {
        at = out.find(std::string("qel-client: ") + step, at);
        ASSERT_NE(at, std::string::npos) << step << " missing or out of order";
    }

    // The quick match asked for the deck without customization; the matchmaker paired the bot,
    // and the battle server reported the whole match of the two.
    const auto messages = RecordedOf(backend, "message");
    ASSERT_FALSE(messages.empty());
    EXPECT_NE(Arg(messages.front(), "text").find(R"("use_customization":false)"), std::string::npos)
        << Arg(messages.front(), "text");
    const auto paired = RecordedOf(backend, "pair_bot");
    ASSERT_EQ(paired.size(), 1u);
    ASSERT_EQ(RecordedOf(backend, "match.start").size(), 1u) << battle.Output();
    const auto ends = RecordedOf(backend, "match.end");
    ASSERT_EQ(ends.size(), 1u) << battle.Output();
    const std::string player = Arg(paired.front(), "user");
    const std::string bot = Arg(paired.front(), "bot");
    const std::string winner = Arg(ends.front(), "winner");
    EXPECT_TRUE(winner.empty() || winner == player || winner == bot) << winner;
    EXPECT_TRUE((Arg(ends.front(), "p1") == player) != (Arg(ends.front(), "p2") == player));

    // The result panel showed both ratings as the backend settled them from the report: the
    // winner 16 up from the first 1000, the loser 16 down, unchanged for a draw.
    const std::string shown = "qel-client: autoplay ratings ";
    const auto line = out.find(shown);
    ASSERT_NE(line, std::string::npos);
    const std::string ratings = out.substr(line + shown.size(), out.find('\n', line) - line - shown.size());
    const std::string mine = winner.empty() ? "1000" : winner == player ? "1016" : "984";
    const std::string theirs = winner.empty() ? "1000" : winner == player ? "984" : "1016";
    EXPECT_EQ(ratings, mine + " " + theirs);

    const std::vector<std::string> endings = {"-arena.png", "-search.png", "-battle.png", "-result.png",
                                              "-ratings-" + mine + "-" + theirs + ".png", "-back.png"};
    for (const std::string& step : endings)
        EXPECT_TRUE(HasPng(shots, step)) << step;
    for (const std::string& secret : {std::string(REPORT_KEY), std::string(ADMIN_TOKEN), std::string(JOIN_SECRET),
                                      std::string(TOKEN_PREFIX)})
        EXPECT_EQ(out.find(secret), std::string::npos) << "the client's log holds a secret";
}

} // namespace
} // namespace qel::test

#endif
