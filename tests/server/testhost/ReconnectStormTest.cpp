// The reconnect storm, scaled down to a few seconds: matches of bot pairs through a proxy that
// cuts their connections mid-match; the tool checks that no bot hangs, that both mirrors and the
// server's report agree on each match's end (no move lost or applied twice), that enough matches
// had their two boards compared and that the backend heard of each match once. The full storm is
// the same tool with its defaults.
#include "foundation/support/TestTempDir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace qel {
namespace {

#ifdef QEL_RECONNECT_STORM_EXE
TEST(ReconnectStormTest, CutConnectionsLoseNoMoveAndEveryMatchIsReportedOnce)
{
    test::TempDir dir;
    const std::string command = "'" + std::string(QEL_RECONNECT_STORM_EXE) + "' --matches 6 --cuts 24 --timeout 120 >'" +
                                (dir.Path() / "out.txt").string() + "' 2>'" + (dir.Path() / "err.txt").string() + "'";
    const int raw = std::system(command.c_str());
    auto read = [&](const char* name) {
        std::ifstream in(dir.Path() / name);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    };
    const std::string out = read("out.txt");
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << out << read("err.txt");
    EXPECT_EQ(out.rfind("matches=6 cuts=24 ", 0), 0u) << out;
    EXPECT_NE(out.find(" hung=0 disagreements=0 report_faults=0 "), std::string::npos) << out;
    // Every match is either compared board by board or ended by the result alone, and the
    // latter are at most a quarter: a storm whose boards went unchecked would prove nothing.
    int compared = -1;
    int endedByResult = -1;
    const std::size_t at = out.find(" compared=");
    ASSERT_NE(at, std::string::npos) << out;
    ASSERT_EQ(std::sscanf(out.c_str() + at, " compared=%d ended_by_result=%d", &compared, &endedByResult), 2) << out;
    EXPECT_EQ(compared + endedByResult, 6) << out;
    EXPECT_GE(compared, 5) << out;
}
#endif

}  // namespace
}  // namespace qel
