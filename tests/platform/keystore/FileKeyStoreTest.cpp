/*
 * Checks that a named key is made once, kept on disk in files private to their owner, and given
 * again on later lookups. The tests read modes, sizes and folder entries directly and compare keys
 * byte by byte. They damage, lock or race for the key file to tell two outcomes apart: a file that
 * can hold no key is replaced, while one that merely cannot be opened now is kept and the lookup
 * gives nothing.
 */
#include "platform/keystore/FileKeyStore.h"

#include "foundation/support/LogCapture.h"
#include "foundation/support/TestTempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qel {
namespace {

// Uses lstat, so a symbolic link is judged by itself and not by its target. The mask drops the
// file type bits and keeps the permissions: a regular file with st_mode 0100600 gives 0600.
mode_t ModeOf(const std::filesystem::path& path)
{
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

bool SameKey(const SecretKey& a, const SecretKey& b) { return std::memcmp(a.Data(), b.Data(), SecretKey::Size) == 0; }

class FileKeyStoreTest : public ::testing::Test {
protected:
    test::TempDir temp;
    // Neither data nor keys is created here, so the store has to make both levels itself. Built
    // from temp, which must therefore stay declared above it.
    std::filesystem::path folder = temp.Path() / "data" / "keys";
};

TEST_F(FileKeyStoreTest, KeyIsMadeOnceInPrivateFilesAndKeptAcrossRuns)
{
    // Each lookup goes through a new store object, so the second one can only get its key from the
    // file.
    std::optional<SecretKey> first = FileKeyStore(folder).GetOrCreateKey("records");
    ASSERT_TRUE(first);
    EXPECT_EQ(ModeOf(folder), 0700u);
    EXPECT_EQ(ModeOf(folder / "records.key"), 0600u);
    EXPECT_EQ(std::filesystem::file_size(folder / "records.key"), SecretKey::Size);

    std::optional<SecretKey> again = FileKeyStore(folder).GetOrCreateKey("records");
    ASSERT_TRUE(again);
    EXPECT_TRUE(SameKey(*first, *again));

    std::optional<SecretKey> other = FileKeyStore(folder).GetOrCreateKey("other");
    ASSERT_TRUE(other);
    EXPECT_FALSE(SameKey(*first, *other));
}

TEST_F(FileKeyStoreTest, LoosePermissionsAreTightenedAndTheKeyKept)
{
    FileKeyStore store(folder);
    std::optional<SecretKey> first = store.GetOrCreateKey("records");
    ASSERT_TRUE(first);
    ::chmod(folder.c_str(), 0755);
    ::chmod((folder / "records.key").c_str(), 0644);

    test::LogLinesCapture log;
    std::optional<SecretKey> again = store.GetOrCreateKey("records");
    ASSERT_TRUE(again);
    EXPECT_TRUE(SameKey(*first, *again));
    EXPECT_EQ(ModeOf(folder), 0700u);
    EXPECT_EQ(ModeOf(folder / "records.key"), 0600u);
    EXPECT_TRUE(log.Contains("made private"));
}

TEST_F(FileKeyStoreTest, UnusableKeyFileIsReplacedByANewKey)
{
    struct Case {
        const char* name;
        void (*damage)(const std::filesystem::path& keyFile, const std::filesystem::path& elsewhere);
    };
    const Case cases[] = {
        {"short file",
         [](const std::filesystem::path& keyFile, const std::filesystem::path&) {
             std::filesystem::resize_file(keyFile, 10);
         }},
        {"link to another file",
         [](const std::filesystem::path& keyFile, const std::filesystem::path& elsewhere) {
             // The target has exactly the length of a key, so a check of the size alone would
             // accept it; the link itself has to be noticed.
             std::ofstream(elsewhere) << std::string(SecretKey::Size, 'x');
             std::filesystem::remove(keyFile);
             std::filesystem::create_symlink(elsewhere, keyFile);
         }},
        {"pipe in its place",
         [](const std::filesystem::path& keyFile, const std::filesystem::path&) {
             std::filesystem::remove(keyFile);
             // Opening a pipe for reading normally waits until someone opens it for writing, and
             // nobody does here, so a plain blocking open in the lookup would hang the test.
             ASSERT_EQ(::mkfifo(keyFile.c_str(), 0600), 0);
         }},
        {"socket in its place",
         [](const std::filesystem::path& keyFile, const std::filesystem::path&) {
             std::filesystem::remove(keyFile);
             const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
             ASSERT_GE(fd, 0);
             sockaddr_un address {};
             address.sun_family = AF_UNIX;
             ASSERT_LT(keyFile.native().size(), sizeof(address.sun_path));
             std::strcpy(address.sun_path, keyFile.c_str());
             const int bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
             ::close(fd);
             ASSERT_EQ(bound, 0);
         }},
        {"folder in its place",
         [](const std::filesystem::path& keyFile, const std::filesystem::path&) {
             std::filesystem::remove(keyFile);
             std::filesystem::create_directory(keyFile);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir caseTemp;
        const std::filesystem::path keys = caseTemp.Path() / "keys";
        FileKeyStore store(keys);
        std::optional<SecretKey> first = store.GetOrCreateKey("records");
        ASSERT_TRUE(first);
        const std::filesystem::path elsewhere = caseTemp.Path() / "planted";
        c.damage(keys / "records.key", elsewhere);

        test::LogLinesCapture log;
        std::optional<SecretKey> replaced = store.GetOrCreateKey("records");
        if (std::filesystem::is_directory(keys / "records.key")) {
            // A folder cannot be renamed over: no key, and nothing else is touched.
            EXPECT_FALSE(replaced);
            continue;
        }
        ASSERT_TRUE(replaced);
        EXPECT_FALSE(SameKey(*first, *replaced));
        EXPECT_TRUE(log.Contains("replacing the unusable key records"));
        EXPECT_FALSE(std::filesystem::is_symlink(keys / "records.key"));
        EXPECT_EQ(ModeOf(keys / "records.key"), 0600u);
        if (std::filesystem::exists(elsewhere)) {
            EXPECT_EQ(std::filesystem::file_size(elsewhere), SecretKey::Size) << "the link's target is left alone";
        }
        // One more lookup shows that the new key was really stored: it comes back unchanged
        // instead of being replaced again.
        std::optional<SecretKey> kept = store.GetOrCreateKey("records");
        ASSERT_TRUE(kept);
        EXPECT_TRUE(SameKey(*replaced, *kept));
    }
}

TEST_F(FileKeyStoreTest, KeyFileThatCannotBeReadNowIsKeptNotReplaced)
{
    // A key file this user may not open (here: no permission) can still hold the key every
    // record was sealed with; replacing it would lose them all.
    std::optional<SecretKey> first = FileKeyStore(folder).GetOrCreateKey("records");
    ASSERT_TRUE(first);
    const std::filesystem::path keyFile = folder / "records.key";
    ASSERT_EQ(::chmod(keyFile.c_str(), 0), 0);

    // The lookup runs in a child because, when started as root, giving up those rights cannot be
    // undone, and the parent still needs them to restore the files.
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        if (::geteuid() == 0) {
            // The super-user opens any file: the lookup runs as an ordinary user who owns the folder.
            constexpr uid_t kNobody = 65534;
            // Mode 0711 lets the other user pass through the parent folders without listing them.
            // The order matters: owners are changed while the process is still privileged, and the
            // group goes before the user, since after setuid it could no longer be changed.
            if (::chmod(temp.Path().c_str(), 0711) != 0 || ::chmod((temp.Path() / "data").c_str(), 0711) != 0 ||
                ::chown(folder.c_str(), kNobody, kNobody) != 0 || ::chown(keyFile.c_str(), kNobody, kNobody) != 0 ||
                ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
                ::_exit(3);
        }
        // The exit code carries the result to the parent: 0 for no key given, 1 for a key given, 3
        // for a failed change of user. _exit skips destructors and the test framework's own
        // ending, which belong to the parent.
        const bool given = FileKeyStore(folder).GetOrCreateKey("records").has_value();
        ::_exit(given ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_NE(WEXITSTATUS(status), 3) << "could not become an ordinary user";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "a key was given from a file that could not be read";

    // Undoes the child's change of owner, which it makes only when started as root, and then the
    // zero mode, so this process can read the key again.
    ASSERT_EQ(::chown(folder.c_str(), ::geteuid(), ::getegid()), 0);
    ASSERT_EQ(::chown(keyFile.c_str(), ::geteuid(), ::getegid()), 0);
    ASSERT_EQ(::chmod(keyFile.c_str(), 0600), 0);
    std::optional<SecretKey> again = FileKeyStore(folder).GetOrCreateKey("records");
    ASSERT_TRUE(again);
    EXPECT_TRUE(SameKey(*first, *again)) << "the key was replaced";
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1) << "no temporary file is left";
}

TEST_F(FileKeyStoreTest, ClientsStartingTogetherAllGetTheOneKeyThatIsKept)
{
    constexpr int kClients = 6;
    // The outcome of a race varies from run to run, so ten rounds, each starting without a keys
    // folder, give a clash more chances to show.
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        test::TempDir roundTemp;
        const std::filesystem::path keys = roundTemp.Path() / "keys";
        int go[2];
        int results[2];
        ASSERT_EQ(::pipe(go), 0);
        ASSERT_EQ(::pipe(results), 0);
        std::vector<pid_t> clients;
        for (int i = 0; i < kClients; ++i) {
            const pid_t pid = ::fork();
            ASSERT_GE(pid, 0);
            // The child first drops its copy of the write end: read reports the end of the pipe
            // only when no process holds one.
            if (pid == 0) {
                ::close(go[1]);
                char byte = 0;
                (void)!::read(go[0], &byte, 1); // released together when the write end closes
                std::optional<SecretKey> key = FileKeyStore(keys).GetOrCreateKey("records");
                SecretKey::Bytes bytes{};
                if (key)
                    std::memcpy(bytes.data(), key->Data(), SecretKey::Size);
                (void)!::write(results[1], bytes.data(), bytes.size());
                ::_exit(key ? 0 : 1);
            }
            clients.push_back(pid);
        }
        ::close(go[0]);
        ::close(results[1]);
        ::close(go[1]);
        std::vector<SecretKey::Bytes> got;
        SecretKey::Bytes bytes{};
        // Small pipe writes are atomic, so each full read is one client's key. The loop ends with
        // a read of 0 bytes once every client has exited, which needs the parent's own write end
        // closed first.
        while (::read(results[0], bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()))
            got.push_back(bytes);
        ::close(results[0]);
        for (const pid_t pid : clients) {
            int status = 0;
            ASSERT_EQ(::waitpid(pid, &status, 0), pid);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        ASSERT_EQ(got.size(), static_cast<std::size_t>(kClients));
        // Looked up after all clients have ended, so this is the key that stayed on disk. A client
        // that was given its own key before losing the race would differ from it.
        std::optional<SecretKey> kept = FileKeyStore(keys).GetOrCreateKey("records");
        ASSERT_TRUE(kept);
        for (const SecretKey::Bytes& key : got)
            EXPECT_TRUE(SameKey(SecretKey(key), *kept)) << "a client sealed with a key that was then replaced";
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(keys), {}), 1) << "no temporary file is left";
    }
}

TEST_F(FileKeyStoreTest, NamesThatCouldLeaveTheFolderAreRefused)
{
    FileKeyStore store(folder);
    for (const char* name : {"", "../records", "a/b", "a.b", "records\n"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(store.PathOf(name).empty());
        EXPECT_FALSE(store.GetOrCreateKey(name));
    }
    // Where ../records would lead from the keys folder: data/keys/../records.key is
    // data/records.key.
    EXPECT_FALSE(std::filesystem::exists(temp.Path() / "data" / "records.key"));
}

} // namespace
} // namespace qel
