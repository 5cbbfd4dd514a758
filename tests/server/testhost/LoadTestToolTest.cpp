// GCC 12 when optimising reports a false maybe-uninitialized inside <regex> (its own automaton states).
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
// The load-test tool as a user meets it: its arguments, its help, the printed match and the
// bundle cache folder, by running the built executable in a temp folder.
#include "foundation/support/TestTempDir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace qel {
namespace {

namespace fs = std::filesystem;

// What one run of the tool left behind. The status stays -1 unless the command exited normally.
struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

// A file that cannot be opened reads as empty text, so a missing output shows up as a failed
// comparison in the test.
std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A closing newline adds no empty last line, so back() is the last line the tool printed.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Each test gets a fresh folder that serves as the tool's working folder and holds its output.
// Run() overwrites out.txt and err.txt, which is why it copies both into the ToolRun before it
// returns.
class LoadTestToolTest : public ::testing::Test {
protected:
    // Runs load-test with `args` inside the temp folder; `env` goes before the command.
    ToolRun Run(const std::string& args, const std::string& env = {}) const
    {
        // The shell splits args, so one string can carry several options, but a path in it needs
        // its own quotes, as DataArgs() gives. Settings in env stand after the cd and directly
        // before the executable, so they apply to the tool alone.
        const std::string command = "cd '" + _dir.Path().string() + "' && " + env + " '" + QEL_LOAD_TEST_EXE + "' " +
                                    args + " >out.txt 2>err.txt";
        const int raw = std::system(command.c_str());
        ToolRun run;
        // std::system() returns a wait status, not the exit code: on Linux an exit with 2 arrives
        // as 512 and has to be unpacked.
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        run.out = ReadAll(_dir.Path() / "out.txt");
        run.err = ReadAll(_dir.Path() / "err.txt");
        return run;
    }
    // The packed data of the build tree and a cache folder of the test's own.
    std::string DataArgs() const
    {
        // Made absolute here, in the build root, because the tool starts only after a cd into the
        // temp folder, where a relative Bundles would not be found.
        return "--data '" + fs::absolute("Bundles").string() + "' --cache-dir '" + (_dir.Path() / "cache").string() + "'";
    }

    test::TempDir _dir;
};

// Pins down the exact text for each bad argument. The cases keep apart a value that is no number
// (abc, 5x), one that is a number outside the range (0, or twenty nines, too big for 64 bits) and
// one that is absent. 4294967296 is one above the largest seed. Options that exclude or need one
// another come last.
TEST_F(LoadTestToolTest, EveryBadArgumentIsExplainedAndRefused)
{
    const std::string tail = " (load-test --help lists the options)\n";
    const struct {
        const char* args;
        std::string error;
    } cases[] = {
        {"--games -1", "--games \"-1\" is out of range: expected a whole number from 1 to 1000000"},
        {"--games 0", "--games \"0\" is out of range: expected a whole number from 1 to 1000000"},
        {"--games abc", "--games \"abc\" is not a whole number: expected a whole number from 1 to 1000000"},
        {"--games 5x", "--games \"5x\" is not a whole number: expected a whole number from 1 to 1000000"},
        {"--games 99999999999999999999", "--games \"99999999999999999999\" is out of range: expected a whole number "
                                         "from 1 to 1000000"},
        {"--games", "--games needs a value: a whole number from 1 to 1000000"},
        {"--games 2 --concurrency 0", "--concurrency \"0\" is out of range: expected a whole number from 1 to 4096"},
        {"--pacing nan", "--pacing \"nan\" is not a finite number: expected a number from 0 to 100 (x real time)"},
        {"--pacing inf --games 3", "--pacing \"inf\" is not a finite number: expected a number from 0 to 100 (x real "
                                   "time)"},
        {"--pacing 1e308", "--pacing \"1e308\" is out of range: expected a number from 0 to 100 (x real time)"},
        {"--pacing=-1", "--pacing \"-1\" is out of range: expected a number from 0 to 100 (x real time)"},
        {"--pacing fast", "--pacing \"fast\" is not a number: expected a number from 0 to 100 (x real time)"},
        {"--seed 4294967296", "--seed \"4294967296\" is out of range: expected a whole number from 0 to 4294967295"},
        {"--log-level loud", "--log-level \"loud\" is not allowed: expected one of debug, info, warning, fatal or off"},
        {"--data", "--data needs a value: a non-empty text"},
        {"--verbose=yes", "--verbose takes no value"},
        {"--games 2 --games 3", "--games is given twice"},
        {"--frobnicate", "unknown option \"--frobnicate\""},
        {"games", "unexpected argument \"games\" (options start with --)"},
        {"--concurrency 4", "--concurrency needs --games (the single match runs on its own)"},
        {"--verbose --log-level off", "--verbose is --log-level debug; it cannot go with --log-level off"},
    };
    for (const auto& c : cases) {
        const ToolRun run = Run(c.args);
        // Status 2 stands for a bad command line; a run that fails on its cache folder exits with
        // 1, as the last test shows.
        EXPECT_EQ(run.status, 2) << c.args;
        EXPECT_EQ(run.err, "load-test: " + c.error + tail) << c.args;
        // Standard output must stay empty, so that a script reading results never takes an error
        // for one.
        EXPECT_EQ(run.out, "") << c.args;
    }
}

TEST_F(LoadTestToolTest, HelpNamesEveryOptionWithItsDefaultAndUnitAndSucceeds)
{
    const ToolRun run = Run("--help");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    // rfind() with position 0 can match only at the start, so this asks whether the text begins
    // with the usage line.
    EXPECT_EQ(run.out.rfind("usage: load-test [options]\n", 0), 0u) << run.out;
    // Only fragments are checked, so the help can be reworded around them, but a changed default
    // or unit has to be changed here too.
    for (const char* part : {"games=N p1_wins=A p2_wins=B draws=C battles_per_s=X", "[default: one printed match]",
                             "[default: 0 x real time]", "[default: ./Bundles/]", "[default: warning]",
                             "[default: new each run, printed first]", "--cache-dir DIR", "-h, --help"})
        EXPECT_NE(run.out.find(part), std::string::npos) << part;
}

TEST_F(LoadTestToolTest, TheSingleMatchIsPrintedByNameAndItsSeedPlaysItAgain)
{
    // The same seed twice, each in a process of its own, so nothing kept in memory can make the
    // two agree.
    const ToolRun first = Run("--seed 5 " + DataArgs());
    const ToolRun again = Run("--seed 5 " + DataArgs());
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(again.status, 0) << again.err;
    std::vector<std::string> lines = Lines(first.out);
    // Must stop the test when it fails: the fixed indexes below, and the one counted back from the
    // end, rely on this many lines.
    ASSERT_GT(lines.size(), 6u);
    EXPECT_EQ(lines[0], "seed 5 (load-test --seed 5 plays this match again)");
    EXPECT_EQ(lines[1], "P1 is sgt0::bot1 (moves first), P2 is sgt0::bot2");
    // The result stands third from the end, followed by two closing lines, the last of which holds
    // the totals.
    EXPECT_EQ(lines[lines.size() - 3].rfind("result: ", 0), 0u) << lines[lines.size() - 3];
    EXPECT_EQ(lines.back().rfind("games=1 ", 0), 0u);
    EXPECT_EQ(first.out.find("_Card_"), std::string::npos) << "cards and targets by name, not by id";
    EXPECT_EQ(first.out.find("Warning"), std::string::npos) << "the log stays on standard error";
    EXPECT_NE(first.out.find(" attacks "), std::string::npos);
    EXPECT_NE(first.out.find(" dies"), std::string::npos);

    // Both starting-hand choices arrive together, in either order; the printer writes P1's
    // first, so every line but the timings is the same.
    EXPECT_EQ(lines[2], "P1 keeps the starting hand");
    EXPECT_EQ(lines[3], "P2 keeps the starting hand");
    // Keeps the lines that tell the match and drops the closing ones. The games= line carries
    // battles_per_s, which differs from run to run even when the play is identical.
    auto match = [](const std::string& out) {
        std::vector<std::string> kept;
        for (const std::string& line : Lines(out))
            if (!line.starts_with("failed=") && !line.starts_with("games="))
                kept.push_back(line);
        return kept;
    };
    EXPECT_EQ(match(first.out), match(again.out));
}

// The printed match adds up: every health a line shows follows from the lines before it (damage,
// heals, a shield that takes a hit and is printed when gained), a tower once destroyed takes no
// more damage, a unit that died is never named again (two units of one name are told apart), and
// the result counts the turns the lines show.
TEST_F(LoadTestToolTest, ThePrintedMatchAddsUp)
{
    // Groups: 1 striker, 2 target, 3 and 4 damage and health left, 5 health left behind a shield,
    // 6 target already destroyed, 7 and 8 damage back and the striker's health left, 9 the
    // striker's health behind its shield. "  Imp attacks Ogre: 3 damage (5 left), takes 2 back (1
    // left)" gives 1 Imp, 2 Ogre, 3 and 4 as 3 and 5, 7 and 8 as 2 and 1.
    const std::regex hit(R"(  (.+?) (?:attacks|hits) (.+?)(?:: (\d+) damage \((\d+) left\)|: its shield takes the hit \((\d+) left\)|(, already destroyed))(?:, takes (\d+) back \((\d+) left\)|, its shield takes the hit back \((\d+) left\))?)");
    const std::regex heal(R"(  .+? heals (.+?) by (\d+) \((\d+) left\))");
    const std::regex summon(R"(  .+? summons (.+?) \((\d+) left\))");
    const std::regex dies(R"(  (.+?) dies)");
    const std::regex destroyed(R"(  (.+?) is destroyed)");
    const std::regex turn(R"(turn (\d+): .*)");
    const std::regex result(R"(result: .* after (\d+) turns?: .*)");
    // The line a unit stands on is printed only as a suffix, so it is cut off before names are
    // compared: "Ogre (left line)" and "Ogre" are one unit.
    const std::regex line(R"( \((?:left|right) line\)$)");
    // Both counts run over all the seeds, since a single match need not show a shield.
    int shieldsGained = 0;
    int shieldHits = 0;
    for (int seed = 1; seed <= 30; ++seed) {
        const ToolRun run = Run("--seed " + std::to_string(seed) + " --log-level off " + DataArgs());
        ASSERT_EQ(run.status, 0) << run.err;
        // This and the sets below start empty for each seed, because names come back from match to
        // match.
        std::map<std::string, int> health;  // by printed name, line left out
        std::set<std::string> dead;
        std::set<std::string> fallenTowers;
        int lastTurn = 0;
        bool resultSeen = false;
        auto unit = [&](const std::string& name) { return std::regex_replace(name, line, ""); };
        // Checks one printed health against the last known one and then stores it. Known 8 and
        // damage 3 must leave 5; known 2 and damage 5 must leave 0, as health stops at zero. A
        // name not seen before has nothing to compare with, so its first number is only stored.
        auto follows = [&](const std::string& printed, int damage, int left, const std::string& text) {
            const std::string name = unit(printed);
            EXPECT_EQ(dead.count(name), 0u) << "seed " << seed << ": a dead unit named again: " << text;
            // A fallen tower may still be named, but only with a damage of 0.
            EXPECT_FALSE(fallenTowers.count(name) > 0 && damage > 0) << "seed " << seed << ": " << text;
            if (const auto known = health.find(name); known != health.end()) {
                EXPECT_EQ(left, std::max(known->second - damage, 0)) << "seed " << seed << ": " << text;
            }
            health[name] = left;
        };
        for (const std::string& text : Lines(run.out)) {
            std::smatch m;
            if (std::regex_match(text, m, hit)) {
                // The alternatives in the pattern exclude one another, so at most one of groups 3,
                // 5 and 6 is set for the target, and at most one of 7 and 9 for the striker.
                if (m[3].matched)
                    follows(m[2], std::stoi(m[3]), std::stoi(m[4]), text);
                if (m[5].matched) {
                    // Damage 0 demands that the health behind the shield is the same as before the
                    // hit.
                    follows(m[2], 0, std::stoi(m[5]), text);
                    ++shieldHits;
                }
                if (m[6].matched) {
                    // A target called already destroyed must have had its "is destroyed" line
                    // earlier in the same match.
                    EXPECT_EQ(fallenTowers.count(unit(m[2])), 1u) << "seed " << seed << ": " << text;
                }
                // The blow back lands on the striker, so group 1 is now the one whose health is
                // checked.
                if (m[7].matched)
                    follows(m[1], std::stoi(m[7]), std::stoi(m[8]), text);
                if (m[9].matched) {
                    follows(m[1], 0, std::stoi(m[9]), text);
                    ++shieldHits;
                }
                EXPECT_FALSE(m[3].matched && m[3] == "0") << "seed " << seed << ": a hit of no damage: " << text;
            } else if (std::regex_match(text, m, heal)) {
                const std::string name = unit(m[1]);
                EXPECT_EQ(fallenTowers.count(name), 0u) << "seed " << seed << ": " << text;
                if (const auto known = health.find(name); known != health.end()) {
                    // An upper bound, not an equality: known 8 and a heal of 5 allow at most 13,
                    // and a smaller number passes too.
                    EXPECT_LE(std::stoi(m[3]), known->second + std::stoi(m[2])) << "seed " << seed << ": " << text;
                }
                health[name] = std::stoi(m[3]);
            } else if (std::regex_match(text, m, summon)) {
                // A summoned unit starts a new count, so its health is stored without a check.
                health[unit(m[1])] = std::stoi(m[2]);
            } else if (std::regex_match(text, m, dies)) {
                // insert() reports false for a name already in the set, which would mean that two
                // units shared a printed name or that one died twice.
                EXPECT_TRUE(dead.insert(unit(m[1])).second) << "seed " << seed << ": two units die by one name: " << text;
            } else if (std::regex_match(text, m, destroyed)) {
                fallenTowers.insert(unit(m[1]));
            } else if (text.ends_with(" gains a shield")) {
                ++shieldsGained;
            } else if (std::regex_match(text, m, turn)) {
                lastTurn = std::stoi(m[1]);
            } else if (std::regex_match(text, m, result)) {
                // The last turn line seen before the result gives the number of turns it has to
                // report.
                EXPECT_EQ(std::stoi(m[1]), lastTurn) << "seed " << seed << ": " << text;
                resultSeen = true;
            }
        }
        // Without this, a result line that no longer fits the pattern would skip its check
        // unnoticed.
        EXPECT_TRUE(resultSeen) << "seed " << seed;
    }
    // The authored cards include a shielded unit: these seeds play it and strike it.
    EXPECT_GT(shieldsGained, 0);
    // Without these two checks the shield rules above could pass simply because no shield ever
    // appeared.
    EXPECT_GT(shieldHits, 0);
}

TEST_F(LoadTestToolTest, TheCacheLivesInTheUsersCacheFolderWhateverTheTempFolder)
{
    const fs::path xdg = _dir.Path() / "xdg";
    // No --cache-dir here, so the tool picks the folder itself. TMPDIR names a folder that does
    // not exist, so a cache placed under the temp folder could not be made.
    const ToolRun run = Run("--games 3 --data '" + fs::absolute("Bundles").string() + "'",
                            "TMPDIR=/nonexistent/tmp XDG_CACHE_HOME='" + xdg.string() + "'");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Lines(run.out).back().rfind("games=3 p1_wins=", 0), 0u) << run.out;
    // The slash in the bundle name is percent-encoded as %2F, so the bundle sits directly in the
    // bundles folder instead of in a subfolder.
    EXPECT_TRUE(fs::exists(xdg / "qel" / "bundles" / "game_data%2Fcards_main"));

    // A plain file where a parent folder is needed makes creation fail for any user, whereas a
    // write-protected folder would not stop root.
    std::ofstream(_dir.Path() / "file") << "x";
    const ToolRun refused = Run("--games 1 --cache-dir '" + (_dir.Path() / "file" / "c").string() + "'");
    EXPECT_EQ(refused.status, 1);
    // Only the beginning is compared, so the reason given after the colon may vary.
    EXPECT_EQ(refused.err.rfind("load-test: cannot make the bundle cache folder " + (_dir.Path() / "file" / "c").string() +
                                    ": ",
                                0),
              0u)
        << refused.err;
}

} // namespace
} // namespace qel
