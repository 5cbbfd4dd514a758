/*
 * Checks the journal that records the start and end of matches, so that those cut off by a crash
 * can be found at the next start. Tests either write journal text by hand or let a journal write
 * it, then open the same path again and look at what `Open` puts into the `Recovery`. There,
 * `unfinished` holds the matches newly found open and `failed` the tokens known to have failed,
 * earlier ones included. A journal is let go before its path is opened again.
 */
#include "server/registry/MatchJournal.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace qel {
namespace {

// Gives each test an empty folder for its journal. The path is the same for all tests of a
// process, so `TearDown` has to remove the folder or the next test would recover the last one's
// matches.
class MatchJournalTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        _folder = std::filesystem::temp_directory_path() / ("qel-journal-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(_folder);
        _path = (_folder / "journal.log").string();
    }
    void TearDown() override { std::filesystem::remove_all(_folder); }

    // Replaces the whole journal with `text`. Binary mode keeps the bytes exact, which matters
    // since a missing final newline is one of the cases.
    void WriteRaw(const std::string& text)
    {
        std::ofstream out(_path, std::ios::binary | std::ios::trunc);
        out << text;
    }

    std::filesystem::path _folder;
    std::string _path;
};

// "m1" = 6d31, "m2" = 6d32, "p1" = 7031, "p2" = 7032, "m" = 6d.
TEST_F(MatchJournalTest, OnlyWholeStartLinesAreRecoveredAsUnfinished)
{
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> unfinished;
    };
    // Each text starts with a whole line for m1, which must be recovered whatever follows it. A
    // torn line can look plausible: in "S 6d32 7031 70" the last field is valid hex for "p", and
    // just the missing newline shows that the id was cut. In the last case "6d3" has an odd number
    // of digits and so can't be whole bytes.
    const std::vector<Case> cases = {
        {"whole lines", "S 6d31 7031 7032\nS 6d32 7031 7032\nE 6d32\n", {"m1"}},
        // The kill cut the last start short: its token or players are not to be believed.
        {"torn last line, players lost", "S 6d31 7031 7032\nS 6d32", {"m1"}},
        {"torn last line, token cut at an even length", "S 6d31 7031 7032\nS 6d", {"m1"}},
        {"torn last line, second id cut", "S 6d31 7031 7032\nS 6d32 7031 70", {"m1"}},
        {"a start with no players", "S 6d31 7031 7032\nS 6d32\n", {"m1"}},
        {"a start with a field too many", "S 6d31 7031 7032\nS 6d32 7031 7032 7033\n", {"m1"}},
        {"not hex", "S 6d31 7031 7032\nS zz 7031 7032\nS 6d3 7031 7032\n", {"m1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteRaw(c.text);
        MatchJournal::Recovery recovery;
        std::string error;
        auto journal = MatchJournal::Open(_path, recovery, &error);
        ASSERT_NE(journal, nullptr) << error;
        std::vector<std::string> tokens;
        for (const auto& match : recovery.unfinished) {
            tokens.push_back(match.token);
            EXPECT_EQ(match.p1, "p1");
            EXPECT_EQ(match.p2, "p2");
        }
        EXPECT_EQ(tokens, c.unfinished);
        // On the first open after the crash both lists agree; the next test shows where they part.
        EXPECT_EQ(recovery.failed, c.unfinished);
    }
}

TEST_F(MatchJournalTest, AMatchFoundUnfinishedIsReportedOnceAcrossRestarts)
{
    {
        MatchJournal::Recovery recovery;
        auto journal = MatchJournal::Open(_path, recovery, nullptr);
        ASSERT_NE(journal, nullptr);
        EXPECT_TRUE(recovery.unfinished.empty());
        ASSERT_TRUE(journal->Started("m1", "p1", "p2"));
        ASSERT_TRUE(journal->Started("m2", "p1", "p2"));
        ASSERT_TRUE(journal->Ended("m2"));
    }
    MatchJournal::Recovery first;
    // The returned journal is a temporary and is gone at the end of this statement, before the
    // path is opened again below.
    ASSERT_NE(MatchJournal::Open(_path, first, nullptr), nullptr);
    ASSERT_EQ(first.unfinished.size(), 1u);
    EXPECT_EQ(first.unfinished[0].token, "m1");
    MatchJournal::Recovery second;
    ASSERT_NE(MatchJournal::Open(_path, second, nullptr), nullptr);
    // The first open has already reported m1, so it is no longer unfinished, but its token stays
    // in `failed`.
    EXPECT_TRUE(second.unfinished.empty());
    EXPECT_EQ(second.failed, std::vector<std::string>{"m1"});
}

TEST_F(MatchJournalTest, ALongRunKeepsTheJournalSmallAndItsLiveMatches)
{
    constexpr std::size_t COMPACT_BYTES = 1024;
    {
        MatchJournal::Recovery recovery;
        auto journal = MatchJournal::Open(_path, recovery, nullptr, COMPACT_BYTES);
        ASSERT_NE(journal, nullptr);
        // Started before all the others and never ended, so its line is the oldest one and has to
        // be carried over by each rewrite.
        ASSERT_TRUE(journal->Started("live", "p1", "p2"));
        for (int i = 0; i < 300; ++i) {
            const std::string token = "match-" + std::to_string(i);
            ASSERT_TRUE(journal->Started(token, "player-one", "player-two"));
            ASSERT_TRUE(journal->Ended(token));
        }
        // Every line of 300 matches would be about 25 KB; the rewritten journal stays near
        // the bound.
        EXPECT_LT(std::filesystem::file_size(_path), 2 * COMPACT_BYTES);
    }
    MatchJournal::Recovery recovery;
    ASSERT_NE(MatchJournal::Open(_path, recovery, nullptr), nullptr);
    ASSERT_EQ(recovery.unfinished.size(), 1u);
    EXPECT_EQ(recovery.unfinished[0].token, "live");
    EXPECT_EQ(recovery.unfinished[0].p2, "p2");
}

TEST_F(MatchJournalTest, MatchesOnSeveralThreadsAreJournaledAcrossRewrites)
{
    {
        MatchJournal::Recovery recovery;
        // The four threads write about 3 KB of lines in all, so a bound of 512 bytes makes
        // rewrites happen while other threads are still adding matches.
        auto journal = MatchJournal::Open(_path, recovery, nullptr, 512);
        ASSERT_NE(journal, nullptr);
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t)
            threads.emplace_back([&journal, t] {
                for (int i = 0; i < 25; ++i) {
                    const std::string token = "m" + std::to_string(t) + "-" + std::to_string(i);
                    EXPECT_TRUE(journal->Started(token, "a", "b"));
                    // Each thread leaves its last match live.
                    if (i < 24) {
                        EXPECT_TRUE(journal->Ended(token));
                    }
                }
            });
        for (auto& thread : threads)
            thread.join();
    }
    MatchJournal::Recovery recovery;
    ASSERT_NE(MatchJournal::Open(_path, recovery, nullptr), nullptr);
    std::vector<std::string> tokens;
    for (const auto& match : recovery.unfinished)
        tokens.push_back(match.token);
    // The order in the journal depends on how the threads interleaved, so the tokens are sorted
    // before they are compared.
    std::sort(tokens.begin(), tokens.end());
    EXPECT_EQ(tokens, (std::vector<std::string>{"m0-24", "m1-24", "m2-24", "m3-24"}));
}

}  // namespace
}  // namespace qel
