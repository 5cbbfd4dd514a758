#include "platform/keystore/FileKeyStore.h"

#include "foundation/core/ApplicationPaths.h"
#include "foundation/core/Log.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qel {

namespace {

std::string ErrnoText() { return std::strerror(errno); }

// Closes a descriptor when it goes out of scope.
class Fd {
public:
    explicit Fd(int fd) : _fd(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd()
    {
        if (_fd >= 0)
            ::close(_fd);
    }
    int Get() const { return _fd; }
    // Closes now; false (errno set) when close failed.
    bool Close()
    {
        const int fd = _fd;
        _fd = -1;
        return ::close(fd) == 0;
    }

private:
    int _fd;
};

bool IsValidName(std::string_view name)
{
    if (name.empty() || name.size() > 64)
        return false;
    for (const char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '-';
        if (!ok)
            return false;
    }
    return true;
}

} // namespace

FileKeyStore::FileKeyStore(std::filesystem::path directory) : _directory(std::move(directory)) {}

std::filesystem::path FileKeyStore::DefaultDirectory() { return ApplicationPaths::PersistentDataPath() / "keys"; }

std::filesystem::path FileKeyStore::PathOf(std::string_view name) const
{
    if (!IsValidName(name))
        return {};
    return _directory / (std::string(name) + ".key");
}

bool FileKeyStore::PrepareDirectory() const
{
    std::error_code ec;
    std::filesystem::create_directories(_directory, ec);
    // Made private before anything is written into it; an existing folder is checked.
    const Fd dir(::open(_directory.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (dir.Get() < 0) {
        Log::Warning("FileKeyStore: cannot open the key folder " + _directory.string() + ": " + ErrnoText());
        return false;
    }
    struct stat info {};
    if (::fstat(dir.Get(), &info) != 0) {
        Log::Warning("FileKeyStore: cannot read the key folder " + _directory.string() + ": " + ErrnoText());
        return false;
    }
    if (info.st_uid != ::geteuid()) {
        Log::Warning("FileKeyStore: the key folder " + _directory.string() + " belongs to another user");
        return false;
    }
    if ((info.st_mode & 07777) != 0700) {
        if (::fchmod(dir.Get(), 0700) != 0) {
            Log::Warning("FileKeyStore: cannot make the key folder " + _directory.string() + " private: " +
                         ErrnoText());
            return false;
        }
        if ((info.st_mode & 077) != 0)
            Log::Warning("FileKeyStore: the key folder " + _directory.string() + " was open to others; made private");
    }
    return true;
}

FileKeyStore::ReadOutcome FileKeyStore::ReadKey(const std::filesystem::path& path, SecretKey& key) const
{
    // Not blocking: a pipe or device in the key's place must not hang the opening (it is then
    // refused as not a regular file).
    Fd file(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (file.Get() < 0) {
        if (errno == ENOENT)
            return ReadOutcome::Missing;
        // What stands in the key's place can never be a key: a link (refused by O_NOFOLLOW, as
        // ELOOP here and EMLINK on some systems) or a socket (ENXIO). Any other failure (no
        // descriptors left, an input error, no permission) says nothing about the key itself.
        const bool notAKey = errno == ELOOP || errno == EMLINK || errno == ENXIO;
        Log::Warning("FileKeyStore: cannot open the key file " + path.string() + ": " + ErrnoText());
        return notAKey ? ReadOutcome::Unusable : ReadOutcome::Unavailable;
    }
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0) {
        Log::Warning("FileKeyStore: cannot read the key file " + path.string() + ": " + ErrnoText());
        return ReadOutcome::Unavailable;
    }
    if (!S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) {
        Log::Warning("FileKeyStore: the key file " + path.string() + " is not a file of this user");
        return ReadOutcome::Unusable;
    }
    if ((info.st_mode & 077) != 0) {
        Log::Warning("FileKeyStore: the key file " + path.string() + " was readable by others; made private");
        if (::fchmod(file.Get(), 0600) != 0) {
            Log::Warning("FileKeyStore: cannot make the key file " + path.string() + " private: " + ErrnoText());
            return ReadOutcome::Unavailable;
        }
    }
    if (info.st_size != static_cast<off_t>(SecretKey::Size)) {
        Log::Warning("FileKeyStore: the key file " + path.string() + " has the wrong size");
        return ReadOutcome::Unusable;
    }
    std::size_t read = 0;
    while (read < SecretKey::Size) {
        const ssize_t n = ::read(file.Get(), key.Data() + read, SecretKey::Size - read);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            Log::Warning("FileKeyStore: cannot read the key file " + path.string());
            return ReadOutcome::Unavailable;
        }
        read += static_cast<std::size_t>(n);
    }
    return ReadOutcome::Read;
}

FileKeyStore::WriteOutcome FileKeyStore::WriteKey(const std::filesystem::path& path, const SecretKey& key,
                                                   bool replace) const
{
    // A temporary file of this process only: another client starting at the same time writes
    // its own.
    const std::filesystem::path temp = path.string() + "." + std::to_string(::getpid()) + ".tmp";
    ::unlink(temp.c_str());
    Fd file(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (file.Get() < 0) {
        Log::Warning("FileKeyStore: cannot write the key file " + path.string() + ": " + ErrnoText());
        return WriteOutcome::Failed;
    }
    std::size_t written = 0;
    bool ok = true;
    while (ok && written < SecretKey::Size) {
        const ssize_t n = ::write(file.Get(), key.Data() + written, SecretKey::Size - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            ok = false;
        else
            written += static_cast<std::size_t>(n);
    }
    ok = ok && ::fsync(file.Get()) == 0;
    ok = file.Close() && ok;
    if (ok && !replace) {
        // A new key never replaces one that another process made in the meantime: the
        // records it sealed would no longer open.
        if (::link(temp.c_str(), path.c_str()) != 0) {
            const bool exists = errno == EEXIST;
            if (!exists)
                Log::Warning("FileKeyStore: cannot write the key file " + path.string() + ": " + ErrnoText());
            ::unlink(temp.c_str());
            return exists ? WriteOutcome::Exists : WriteOutcome::Failed;
        }
        ::unlink(temp.c_str());
    } else {
        ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
    }
    if (!ok) {
        Log::Warning("FileKeyStore: cannot write the key file " + path.string() + ": " + ErrnoText());
        ::unlink(temp.c_str());
        return WriteOutcome::Failed;
    }
    const Fd dir(::open(_directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() >= 0)
        ::fsync(dir.Get());
    return WriteOutcome::Written;
}

std::optional<SecretKey> FileKeyStore::GetOrCreateKey(std::string_view name)
{
    const std::filesystem::path path = PathOf(name);
    if (path.empty()) {
        Log::Warning("FileKeyStore: refused key name");
        return std::nullopt;
    }
    if (!PrepareDirectory())
        return std::nullopt;
    SecretKey existing;
    const ReadOutcome found = ReadKey(path, existing);
    switch (found) {
    case ReadOutcome::Read:
        return existing;
    case ReadOutcome::Unavailable:
        // The key may well be intact: replacing it would lose every record it sealed.
        Log::Warning("FileKeyStore: the key " + std::string(name) + " is left as it is and not used this time");
        return std::nullopt;
    case ReadOutcome::Unusable:
        Log::Warning("FileKeyStore: replacing the unusable key " + std::string(name) +
                     "; data it protected can no longer be read");
        break;
    case ReadOutcome::Missing:
        break;
    }
    SecretKey key;
    if (!SecretKey::Generate(key)) {
        Log::Warning("FileKeyStore: the random source failed");
        return std::nullopt;
    }
    switch (WriteKey(path, key, found == ReadOutcome::Unusable)) {
    case WriteOutcome::Written:
        return key;
    case WriteOutcome::Exists: {
        // Another client made the key first: that one is used.
        SecretKey first;
        if (ReadKey(path, first) == ReadOutcome::Read)
            return first;
        return std::nullopt;
    }
    case WriteOutcome::Failed:
        break;
    }
    return std::nullopt;
}

} // namespace qel
