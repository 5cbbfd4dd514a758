#include "server/registry/MatchJournal.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

namespace qel {

namespace {

std::string Hex(const std::string& text)
{
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size() * 2);
    for (unsigned char c : text) {
        out += DIGITS[c >> 4];
        out += DIGITS[c & 15];
    }
    return out;
}

bool FromHex(const std::string& hex, std::string& out)
{
    if (hex.size() % 2 != 0)
        return false;
    out.clear();
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        int value = 0;
        for (int k = 0; k < 2; ++k) {
            const char c = hex[i + k];
            const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
            if (digit < 0)
                return false;
            value = value * 16 + digit;
        }
        out += static_cast<char>(value);
    }
    return true;
}

bool WriteAll(int fd, const std::string& text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::string Failure(const std::string& what, const std::string& path)
{
    return "match journal " + path + ": cannot " + what + ": " + std::strerror(errno);
}

// Replaces the file at `path` whole with `text` (written aside, made durable, renamed, the
// folder synced) and returns it open for appending; -1 with `failure` set when that fails, and
// then the file at `path` is the one it was. The descriptor is the aside file's own, so no
// open after the rename can fail and leave a writer on a file no longer in the folder.
int ReplaceFile(const std::string& path, const std::string& text, std::string& failure)
{
    const std::string aside = path + ".new";
    const int fd = ::open(aside.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0 || !WriteAll(fd, text) || ::fsync(fd) != 0) {
        failure = Failure("write", aside);
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    if (::rename(aside.c_str(), path.c_str()) != 0) {
        failure = Failure("replace", path);
        ::close(fd);
        return -1;
    }
    const auto folder = std::filesystem::absolute(path).parent_path();
    if (const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return fd;
}

}  // namespace

MatchJournal::MatchJournal(std::string path, int fd) : _path(std::move(path)), _fd(fd) {}

MatchJournal::~MatchJournal()
{
    if (_fd >= 0)
        ::close(_fd);
}

std::unique_ptr<MatchJournal> MatchJournal::Open(const std::string& path, Recovery& recovery, std::string* error,
                                                 std::size_t compactBytes)
{
    recovery = {};
    // Started and not ended, in the order they started; failed ones in the order they were found.
    std::map<std::string, Unfinished> open;
    std::vector<std::string> startOrder;
    std::deque<std::string> failed;
    std::set<std::string> failedSet;
    {
        std::ifstream in(path, std::ios::binary);
        if (!in && std::filesystem::exists(path)) {
            if (error)
                *error = Failure("read", path);
            return nullptr;
        }
        const std::string whole{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::size_t begin = 0;
        // Only whole lines count: a last line with no newline is a write the kill cut short, and
        // its fields (a token or an id cut at an even length still reads as hex) are not trusted.
        for (std::size_t end; (end = whole.find('\n', begin)) != std::string::npos; begin = end + 1) {
            std::istringstream fields(whole.substr(begin, end - begin));
            std::string kind, a, b, c, extra;
            fields >> kind >> a;
            std::string token;
            if (!FromHex(a, token) || token.empty())
                continue;
            if (kind == "S") {
                fields >> b >> c;
                Unfinished entry{token, {}, {}};
                if (!FromHex(b, entry.p1) || !FromHex(c, entry.p2) || entry.p1.empty() || entry.p2.empty() ||
                    (fields >> extra))
                    continue;
                if (open.emplace(token, entry).second)
                    startOrder.push_back(token);
            } else if (kind == "E") {
                open.erase(token);
            } else if (kind == "F") {
                open.erase(token);
                if (failedSet.insert(token).second)
                    failed.push_back(token);
            }
        }
    }
    for (const auto& token : startOrder) {
        const auto it = open.find(token);
        if (it == open.end())
            continue;
        recovery.unfinished.push_back(it->second);
        if (failedSet.insert(token).second)
            failed.push_back(token);
        open.erase(it);
    }
    while (failed.size() > MAX_FAILED_KEPT)
        failed.pop_front();
    recovery.failed.assign(failed.begin(), failed.end());

    std::string text;
    for (const auto& token : failed)
        text += "F " + Hex(token) + "\n";
    std::string failure;
    const int fd = ReplaceFile(path, text, failure);
    if (fd < 0) {
        if (error)
            *error = failure;
        return nullptr;
    }
    auto journal = std::unique_ptr<MatchJournal>(new MatchJournal(path, fd));
    journal->_failed = std::move(failed);
    journal->_compactBytes = compactBytes;
    return journal;
}

bool MatchJournal::Append(const std::string& line)
{
    if (!WriteAll(_fd, line) || ::fdatasync(_fd) != 0)
        return false;
    _appendedBytes += line.size();
    return true;
}

void MatchJournal::CompactIfLong()
{
    if (_appendedBytes <= _compactBytes)
        return;
    std::string text;
    for (const auto& token : _failed)
        text += "F " + Hex(token) + "\n";
    for (const auto& [token, line] : _open)
        text += line;
    std::string failure;
    const int fd = ReplaceFile(_path, text, failure);
    if (fd < 0) {
        // The old journal still holds everything; appending to it goes on.
        _appendedBytes = 0;
        return;
    }
    ::close(_fd);
    _fd = fd;
    _appendedBytes = 0;
}

bool MatchJournal::Started(const std::string& token, const std::string& p1, const std::string& p2)
{
    std::string line = "S " + Hex(token) + " " + Hex(p1) + " " + Hex(p2) + "\n";
    std::lock_guard lock(_fileMutex);
    if (!Append(line))
        return false;
    _open[token] = std::move(line);
    return true;
}

bool MatchJournal::Ended(const std::string& token)
{
    std::lock_guard lock(_fileMutex);
    if (!Append("E " + Hex(token) + "\n"))
        return false;
    _open.erase(token);
    CompactIfLong();
    return true;
}

}  // namespace qel
