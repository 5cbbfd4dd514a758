#pragma once

// Threads: Started and Ended may be called from any thread (the matches' strands); one write
// at a time under _fileMutex, a leaf.

#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace qel {

// The battle server's record of the matches it started, so a server that was killed can tell the
// backend, after its restart, which matches it never finished, and can answer their returning
// players with the match's end instead of starting the match over. One line per event, appended
// and flushed to the disk (fsync) before the report it precedes is sent:
//   "S <token> <p1> <p2>"  a match started (each text in lowercase hex)
//   "E <token>"            it ended and its end was reported
//   "F <token>"            it was found unfinished at a start and reported failed then
// A line that cannot be read (a write cut short by the kill) is skipped.
class MatchJournal {
public:
    // A match that was started and never ended.
    struct Unfinished {
        std::string token;
        std::string p1;
        std::string p2;
    };
    struct Recovery {
        std::vector<Unfinished> unfinished;  // to be reported failed now
        std::vector<std::string> failed;     // reported failed by an earlier start, and these
    };

    // Tokens of failed matches the journal keeps across starts (the oldest are forgotten).
    static constexpr std::size_t MAX_FAILED_KEPT = 10000;
    static constexpr std::size_t DEFAULT_COMPACT_BYTES = 4 * 1024 * 1024;

    // Reads the journal at `path` (missing: empty), rewrites it with one "F" line for each match
    // it did not see end (the unfinished ones now count as reported failed), and keeps it open
    // for appending. None with `error` set when the file cannot be read or written.
    // Once `compactBytes` have been appended, the journal is rewritten with the lines that still
    // count (the failed matches and the live starts), so it stays small over a long run.
    static std::unique_ptr<MatchJournal> Open(const std::string& path, Recovery& recovery, std::string* error,
                                              std::size_t compactBytes = DEFAULT_COMPACT_BYTES);
    ~MatchJournal();
    MatchJournal(const MatchJournal&) = delete;
    MatchJournal& operator=(const MatchJournal&) = delete;

    // Both return false (and the caller logs) when the line could not be made durable.
    bool Started(const std::string& token, const std::string& p1, const std::string& p2);
    bool Ended(const std::string& token);

    const std::string& Path() const { return _path; }

private:
    MatchJournal(std::string path, int fd);
    // Both with _fileMutex held.
    bool Append(const std::string& line);
    void CompactIfLong();

    const std::string _path;
    std::mutex _fileMutex;
    int _fd;                                    // guarded by _fileMutex
    std::map<std::string, std::string> _open;   // live match token -> its start line; _fileMutex
    std::deque<std::string> _failed;            // tokens of the "F" lines kept; _fileMutex
    std::size_t _appendedBytes = 0;             // since the last rewrite; _fileMutex
    std::size_t _compactBytes = DEFAULT_COMPACT_BYTES;
};

}  // namespace qel
