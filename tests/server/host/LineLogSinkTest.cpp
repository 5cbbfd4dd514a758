/*
 * Checks the log sink at three points: the text of one line, many threads writing at once, and a
 * reader too slow to keep up. The last two run the sink over a real pipe, with a second thread
 * collecting the bytes. In both, the sink is destroyed before the write end is closed, and the
 * collected text is looked at only after the reader is joined.
 */
#include "server/host/LineLogSink.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace qel {
namespace {

TEST(LineLogSinkTest, LineBreaksInsideAMessageBecomeTabs)
{
    // The pair "\r\n" gives one tab, not two, while a lone "\n" or "\r" also gives one.
    EXPECT_EQ(LineLogSink::FormatLine("12:34:56", "first\r\nsecond\nthird\rfourth", Log::Severity::Warning),
              "12:34:56 Warning: first\tsecond\tthird\tfourth");
    EXPECT_EQ(LineLogSink::FormatLine("00:00:00", "plain", Log::Severity::Debug), "00:00:00 Debug: plain");
}

// Reads what the sink wrote through a pipe.
class PipeSink {
public:
    PipeSink()
    {
        EXPECT_EQ(::pipe(_fds), 0);
        _reader = std::thread([this] {
            char buffer[65536];
            for (;;) {
                const ssize_t n = ::read(_fds[0], buffer, sizeof buffer);
                // read returns 0 once the write end is closed and the pipe is empty, which ends
                // the thread.
                if (n <= 0)
                    return;
                _text.append(buffer, static_cast<std::size_t>(n));
            }
        });
    }
    std::string Finish()
    {
        ::close(_fds[1]);
        // Joining before the write end is closed would wait forever. After the join _text has no
        // other user, so it needs no lock.
        _reader.join();
        ::close(_fds[0]);
        return _text;
    }
    int WriteFd() const { return _fds[1]; }

private:
    int _fds[2]{-1, -1};
    std::thread _reader;
    std::string _text;
};

TEST(LineLogSinkTest, LinesFromManyThreadsStayWhole)
{
    PipeSink pipe;
    constexpr int THREADS = 8;
    constexpr int LINES = 500;
    {
        LineLogSink sink(pipe.WriteFd());
        std::vector<std::thread> writers;
        for (int t = 0; t < THREADS; ++t) {
            writers.emplace_back([&sink, t] {
                // Length and letter differ by writer, from 100 times 'a' to 359 times 'h', so a
                // piece of another thread's line shows up.
                const std::string padding(100 + t * 37, static_cast<char>('a' + t));
                for (int i = 0; i < LINES; ++i)
                    sink.Write("writer " + std::to_string(t) + " line " + std::to_string(i) + " " + padding + "\nend",
                               Log::Severity::Info);
            });
        }
        for (auto& w : writers)
            w.join();
        sink.Flush();
    }
    std::istringstream lines(pipe.Finish());
    std::set<std::pair<int, int>> seen;
    std::string line;
    while (std::getline(lines, line)) {
        // "HH:mm:ss Info: writer W line N <padding>\tend", whole and alone on its line.
        int hh = 0, mm = 0, ss = 0, writer = -1, index = -1, used = 0;
        // %n stores the offset where the padding starts and isn't counted in the result, hence 5
        // and not 6.
        ASSERT_EQ(std::sscanf(line.c_str(), "%2d:%2d:%2d Info: writer %d line %d %n", &hh, &mm, &ss, &writer, &index, &used), 5)
            << line.substr(0, 80);
        ASSERT_GE(writer, 0);
        ASSERT_LT(writer, THREADS);
        const std::string expected = std::string(100 + writer * 37, static_cast<char>('a' + writer)) + "\tend";
        EXPECT_EQ(line.substr(static_cast<std::size_t>(used)), expected) << line.substr(0, 80);
        seen.emplace(writer, index);
    }
    // All 4000 pairs must be there, so a lost line fails the test.
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(THREADS * LINES));
}

TEST(LineLogSinkTest, AFullBufferDropsLinesAndSaysHowMany)
{
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    // Nobody reads the pipe at first, so the writer blocks and the small buffer fills up.
    ::fcntl(fds[1], F_SETPIPE_SZ, 4096);
    std::string text;
    std::thread reader;
    {
        LineLogSink sink(fds[1], 1024);
        // These lines come to about 128 KB, far more than the pipe is asked to hold.
        for (int i = 0; i < 2000; ++i)
            sink.Write("line " + std::to_string(i) + std::string(40, 'x'), Log::Severity::Info);
        reader = std::thread([&] {
            char buffer[4096];
            for (;;) {
                const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
                if (n <= 0)
                    return;
                text.append(buffer, static_cast<std::size_t>(n));
            }
        });
        sink.Write("last", Log::Severity::Info);
        sink.Flush();
        // Written after the flush, when there is room again, so this line must arrive.
        sink.Write("after", Log::Severity::Info);
    }
    ::close(fds[1]);
    reader.join();
    ::close(fds[0]);
    EXPECT_NE(text.find(" log lines dropped\n"), std::string::npos);
    EXPECT_NE(text.find("Info: after\n"), std::string::npos);
}

}  // namespace
}  // namespace qel
