/*
 * Keeps each record as a JSON file whose path PathOf derives from the key. An empty path stands
 * for a refused key, and Save, Load and Remove test for it before touching the disk. Saving
 * serializes the record and hands the text to ReplaceFile, which swaps the file in whole. Failures
 * are logged and shown in the return value rather than thrown by the file checks, which use error
 * codes.
 */
#include "foundation/storage/FilesystemStorage.h"

#include "foundation/core/ApplicationPaths.h"
#include "foundation/json/JsonRecord.h"
#include "foundation/core/Log.h"


#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace qel {

namespace {

// Must be called right after the failing call, since later library calls may overwrite errno.
std::string ErrnoText() { return std::strerror(errno); }

// Writes `text` to `temp`, flushes it to disk and renames it over `path`; the folder entry is
// flushed too so the rename survives a power cut. Returns the error text, empty on success.
std::string ReplaceFile(const std::filesystem::path& path, const std::string& text)
{
    // The temporary file sits in the same folder as its target, because rename cannot cross
    // filesystems.
    const std::filesystem::path temp = path.string() + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return ErrnoText();
    std::size_t written = 0;
    std::string error;
    // A write may take fewer bytes than asked: if 6 of 10 are taken, the next call sends the
    // remaining 4 from offset 6. A call interrupted by a signal is repeated.
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error = ErrnoText();
            break;
        }
        written += static_cast<std::size_t>(n);
    }
    // The data must reach the disk before the rename, or a power cut could leave the record's name
    // on an incomplete file.
    if (error.empty() && ::fsync(fd) != 0)
        error = ErrnoText();
    // The descriptor is closed even after an earlier error, and that first error is the one kept.
    if (::close(fd) != 0 && error.empty())
        error = ErrnoText();
    if (error.empty() && ::rename(temp.c_str(), path.c_str()) != 0)
        error = ErrnoText();
    if (!error.empty()) {
        ::unlink(temp.c_str());
        return error;
    }
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The record is already replaced at this point, so a folder that cannot be opened does not
    // turn the save into a failure.
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return {};
}

} // namespace

FilesystemStorage::FilesystemStorage() : FilesystemStorage(ApplicationPaths::PersistentDataPath(), "") {}

FilesystemStorage::FilesystemStorage(std::filesystem::path directory, std::string prefix)
    : _directory(std::move(directory)), _prefix(std::move(prefix))
{
}

bool FilesystemStorage::IsValidKey(std::string_view key)
{
    // Two dots are refused anywhere in the key, so "a..b" is rejected while "a.b" passes.
    return key.find('/') == std::string_view::npos && key.find('\\') == std::string_view::npos &&
           key.find("..") == std::string_view::npos && key.find('\0') == std::string_view::npos;
}

std::filesystem::path FilesystemStorage::PathOf(std::string_view key) const
{
    if (!IsValidKey(key))
        return {};
    return _directory / (_prefix + std::string(key) + ".cgd");
}

bool FilesystemStorage::Save(std::string_view key, const boost::json::value* data)
{
    // Null data means deletion, so the result is false when there was no file to delete.
    if (!data)
        return Remove(key);
    const std::filesystem::path path = PathOf(key);
    if (path.empty()) {
        Log::Warning("FilesystemStorage: refused key \"" + std::string(key) + "\"");
        return false;
    }
    Log::Trace("FilesystemStorage: saving " + path.string() + "...");
    std::error_code ec;
    // The error code is not examined: if the folder is missing after this, opening the temporary
    // file fails and that error is logged.
    std::filesystem::create_directories(_directory, ec);
    const std::string error = ReplaceFile(path, JsonRecord::SerializeIndented(*data));
    if (!error.empty()) {
        Log::Warning("FilesystemStorage: saving " + path.string() + " failed: " + error);
        return false;
    }
    return true;
}

std::optional<boost::json::value> FilesystemStorage::Load(std::string_view key)
{
    const std::filesystem::path path = PathOf(key);
    if (path.empty()) {
        Log::Warning("FilesystemStorage: refused key \"" + std::string(key) + "\"");
        return std::nullopt;
    }
    Log::Trace("FilesystemStorage: loading " + path.string() + "...");
    std::error_code ec;
    // A record that does not exist is a normal outcome and gives no warning.
    if (!std::filesystem::exists(path, ec))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // This tests the file stream, not `text`. An empty file sets the fail bit on `text` alone, so
    // it goes on to the parser as empty text.
    if (!in || in.bad()) {
        Log::Warning("FilesystemStorage: loading " + path.string() + " failed: " + ErrnoText());
        return std::nullopt;
    }
    std::string parseError;
    std::optional<boost::json::value> value = JsonRecord::ParseValue(text.str(), &parseError);
    if (!value)
        Log::Warning("FilesystemStorage: loading " + path.string() + " failed: " + parseError);
    return value;
}

void FilesystemStorage::OnRecordUnreadable(std::string_view key, std::string_view error)
{
    Log::Warning("FilesystemStorage: loading " + PathOf(key).string() + " failed: " + std::string(error));
}

bool FilesystemStorage::Remove(std::string_view key)
{
    const std::filesystem::path path = PathOf(key);
    if (path.empty()) {
        Log::Warning("FilesystemStorage: refused key \"" + std::string(key) + "\"");
        return false;
    }
    std::error_code ec;
    if (!std::filesystem::exists(path, ec))
        return false;
    Log::Trace("FilesystemStorage: deleting " + path.string() + "...");
    // remove returns false without an error code when the file vanished after the check above,
    // hence the separate "not removed" text.
    if (!std::filesystem::remove(path, ec) || ec) {
        Log::Warning("FilesystemStorage: deleting " + path.string() + " failed: " +
                     (ec ? ec.message() : std::string("not removed")));
        return false;
    }
    return true;
}

} // namespace qel
