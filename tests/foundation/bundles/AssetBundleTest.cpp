/*
 * Builds zip archives byte by byte, some of them with false size claims, and checks what
 * AssetBundle::Open accepts or refuses. Stored and Deflated create truthful entries, Declaring
 * changes the claimed size, and ZipOf writes the headers around them. Good archives are read back
 * in memory. Bad ones must give a null bundle and an error naming the fault, and the largest are
 * opened in a forked child so that their peak memory can be measured on its own.
 */
#include "foundation/bundles/AssetBundle.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

namespace qel {
namespace {

// One entry of a hand-built archive. The headers claim `declaredSize` and `declaredPacked`,
// which start as the truth and which a case may change into lies.
struct ZipEntry {
    std::string name;
    std::string packed;
    std::uint16_t method = 0;
    std::uint32_t crc = 0;
    std::uint32_t declaredSize = 0;
    std::uint32_t declaredPacked = 0;
};

ZipEntry Stored(std::string name, const std::string& data)
{
    const auto crc = static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(data.data()),
                                                      static_cast<uInt>(data.size())));
    const auto size = static_cast<std::uint32_t>(data.size());
    // Method 0 stores bytes unchanged, so both declared sizes equal the data length.
    return ZipEntry{std::move(name), data, 0, crc, size, size};
}

// `zeros` zero bytes, then `data`, as one raw deflate stream; the zeros are fed in chunks so that
// a large one is never held unpacked.
ZipEntry Deflated(std::string name, const std::string& data, std::size_t zeros = 0)
{
    z_stream z{};
    // Negative window bits select a raw deflate stream without the zlib header and trailer, which
    // is the form zip entries use.
    EXPECT_EQ(deflateInit2(&z, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY), Z_OK);
    std::string packed;
    // With a null buffer, crc32 returns the starting value for a running checksum.
    uLong crc = crc32(0, nullptr, 0);
    const std::string zeroChunk(64 * 1024, '\0');
    auto feed = [&](const char* bytes, std::size_t size, int flush) {
        crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes), static_cast<uInt>(size));
        // The cast only satisfies zlib's non-const pointer type; deflate does not write to its
        // input.
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes));
        z.avail_in = static_cast<uInt>(size);
        char out[16 * 1024];
        // A completely filled buffer means more output may be pending. Space left over means zlib
        // has taken all the input and written what this flush mode calls for.
        do {
            z.next_out = reinterpret_cast<Bytef*>(out);
            z.avail_out = sizeof out;
            deflate(&z, flush);
            packed.append(out, sizeof out - z.avail_out);
        } while (z.avail_out == 0);
    };
    // 100 MiB, for example, goes through as 1600 chunks of 64 KiB, all reading the same buffer.
    for (std::size_t left = zeros; left > 0;) {
        const std::size_t n = std::min(left, zeroChunk.size());
        feed(zeroChunk.data(), n, Z_NO_FLUSH);
        left -= n;
    }
    // This call is needed even for empty data, because Z_FINISH is what writes the end of the
    // stream.
    feed(data.data(), data.size(), Z_FINISH);
    deflateEnd(&z);
    const auto size = static_cast<std::uint32_t>(zeros + data.size());
    // The packed size stays 0 for ZipOf to fill in, since the string has already been moved from
    // at that point in the braces. The unpacked size and checksum cover zeros and data together.
    return ZipEntry{std::move(name), std::move(packed), 8, static_cast<std::uint32_t>(crc), size,
                    0};
}

// Zip fields are little-endian, so the low byte goes first: 0x0021 becomes the bytes 21 00.
void Put16(std::string& out, std::uint32_t v)
{
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}

void Put32(std::string& out, std::uint32_t v)
{
    // The low half goes first, so the signature 0x04034b50 comes out as 50 4b 03 04, which begins
    // with the letters PK.
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// Local headers with data, the central directory and its end record; both headers of an entry
// carry the same claims, so only the data can contradict them.
std::string ZipOf(std::vector<ZipEntry> entries)
{
    std::string body;
    std::string central;
    for (ZipEntry& e : entries) {
        // Zero means "not filled in" only for deflated entries; an empty stored entry really has a
        // packed size of 0.
        if (e.method == 8 && e.declaredPacked == 0)
            e.declaredPacked = static_cast<std::uint32_t>(e.packed.size());
        // Taken before the local header is appended, because the central directory must point at
        // the start of that header.
        const auto offset = static_cast<std::uint32_t>(body.size());
        // These fields have the same order in both kinds of header. The central one merely has an
        // extra version field before them and more fields after.
        auto common = [&](std::string& out) {
            Put16(out, 20); // version needed
            Put16(out, 0);  // flags
            Put16(out, e.method);
            Put16(out, 0);    // time
            Put16(out, 0x21); // date
            Put32(out, e.crc);
            Put32(out, e.declaredPacked);
            Put32(out, e.declaredSize);
            Put16(out, static_cast<std::uint32_t>(e.name.size()));
            Put16(out, 0); // extra length
        };
        Put32(body, 0x04034b50);
        common(body);
        body += e.name;
        body += e.packed;
        Put32(central, 0x02014b50);
        Put16(central, 20); // version made by
        common(central);
        Put16(central, 0); // comment length
        Put16(central, 0); // disk
        Put16(central, 0); // internal attributes
        Put32(central, 0); // external attributes
        Put32(central, offset);
        central += e.name;
    }
    std::string out = body + central;
    Put32(out, 0x06054b50);
    Put16(out, 0);
    Put16(out, 0);
    // The count is written twice: entries on this disk and entries in the whole archive, equal
    // here as there is one disk.
    Put16(out, static_cast<std::uint32_t>(entries.size()));
    Put16(out, static_cast<std::uint32_t>(entries.size()));
    Put32(out, static_cast<std::uint32_t>(central.size()));
    // The central directory directly follows the body, so the body length is also the directory's
    // offset.
    Put32(out, static_cast<std::uint32_t>(body.size()));
    Put16(out, 0);
    return out;
}

ZipEntry Declaring(ZipEntry entry, std::uint32_t size)
{
    // Only the claimed unpacked size changes. Data, checksum and packed size stay true, which
    // makes the claim the single fault.
    entry.declaredSize = size;
    return entry;
}

constexpr std::uint32_t GiB = 1024u * 1024 * 1024;

TEST(AssetBundleTest, ReadsStoredAndDeflatedEntriesInArchiveOrder)
{
    const std::string large(300 * 1024, 'x'); // several read chunks
    std::string error;
    // The directory entry "dir/" must not be listed as an asset, and the names keep archive order,
    // with "en.txt" ahead of "big.txt". An empty file is still an asset.
    auto bundle = AssetBundle::Open(
        "b", ZipOf({Stored("en.txt", "hello"), Deflated("big.txt", large), Stored("empty.txt", ""),
                    Stored("dir/", "")}),
        error);
    ASSERT_NE(bundle, nullptr) << error;
    EXPECT_EQ(bundle->AssetNames(), (std::vector<std::string>{"en.txt", "big.txt", "empty.txt"}));
    EXPECT_EQ(bundle->LoadText("en.txt"), "hello");
    EXPECT_EQ(bundle->LoadText("big.txt"), large);
    EXPECT_EQ(bundle->LoadText("empty.txt"), "");
}

struct RefusedArchive {
    // Also used to generate the test name, so it must stay distinct after punctuation and spaces
    // become underscores.
    const char* what;
    std::string bytes;
    AssetBundle::Limits limits;
    const char* error;
};

class RefusedArchiveTest : public testing::TestWithParam<RefusedArchive> {};

TEST_P(RefusedArchiveTest, IsRefusedWithAnErrorNamingTheFault)
{
    std::string error;
    EXPECT_EQ(AssetBundle::Open("b", GetParam().bytes, error, GetParam().limits), nullptr);
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

AssetBundle::Limits Total(std::uint64_t bytes)
{
    // The remaining limits keep their defaults, so the case can fail only on the one being set.
    AssetBundle::Limits limits;
    limits.maxTotalBytes = bytes;
    return limits;
}

AssetBundle::Limits Entries(std::size_t count)
{
    AssetBundle::Limits limits;
    limits.maxEntries = count;
    return limits;
}

// Five letters in a fixed-code deflate block take 3 + 40 + 7 = 50 bits, hence 7 packed bytes.
// Deflate expands at most about 1032 times, so they cannot hold 1073741823 bytes and the claim
// alone is enough to refuse. The claims of 10 and 5001 for 5000 bytes are plausible, so those are
// found out only by unpacking. For the total cap, 600 + 500 exceeds 1000 although neither entry
// does.
INSTANTIATE_TEST_SUITE_P(
    AssetBundleTest, RefusedArchiveTest,
    testing::Values(
        RefusedArchive{"huge declared size behind a few deflated bytes",
                       ZipOf({Declaring(Deflated("a.txt", "hello"), GiB - 1)}), {},
                       "declares 1073741823 bytes, more than its 7 packed bytes can hold"},
        RefusedArchive{"stored entry declaring more than it stores",
                       ZipOf({Declaring(Stored("a.txt", "hello"), 6)}), {},
                       "declares 6 bytes, more than its 5 packed bytes can hold"},
        RefusedArchive{"unpacks to more than declared",
                       ZipOf({Declaring(Deflated("a.txt", std::string(5000, 'y')), 10)}), {},
                       "bundle entry a.txt is damaged"},
        RefusedArchive{"unpacks to less than declared",
                       ZipOf({Declaring(Deflated("a.txt", std::string(5000, 'y')), 5001)}), {},
                       "bundle entry a.txt is damaged"},
        RefusedArchive{"entries together beyond the total cap",
                       ZipOf({Stored("a.txt", std::string(600, 'a')), Stored("b.txt", std::string(500, 'b'))}),
                       Total(1000), "bundle archive is too large: more than 1000 bytes unpacked"},
        RefusedArchive{"more entries than allowed",
                       ZipOf({Stored("a.txt", "a"), Stored("b.txt", "b"), Stored("c.txt", "c")}), Entries(2),
                       "bundle archive has 3 entries, more than the 2 allowed"}),
    [](const testing::TestParamInfo<RefusedArchive>& info) {
        // Test names may hold only letters, digits and underscores. The character is converted to
        // unsigned first because isalnum is undefined for negative values.
        std::string name;
        for (const char* c = info.param.what; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

// Runs Open in a child process and returns its error text and how far the child's peak
// resident memory rose meanwhile, so that an allocation the size of a declared entry shows even
// when the pages are freed again at once.
struct ChildOutcome {
    std::string error;
    // Stays negative when the child failed to report, which the caller can tell apart from a real
    // growth of 0.
    long peakGrowthKb = -1;
};

ChildOutcome OpenInChild(const std::string& bytes)
{
    int fds[2];
    if (pipe(fds) != 0)
        return {};
    // The child gets a copy of the archive bytes through fork, so only what Open does between the
    // two measurements counts as growth.
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        rusage before{};
        getrusage(RUSAGE_SELF, &before);
        std::string error;
        const bool opened = AssetBundle::Open("hostile", bytes, error) != nullptr;
        rusage after{};
        getrusage(RUSAGE_SELF, &after);
        // The report is the growth, a newline, then the error text. The parent splits at the first
        // newline, so the text itself may contain more.
        const std::string report =
            std::to_string(after.ru_maxrss - before.ru_maxrss) + "\n" + (opened ? "opened" : error);
        const ssize_t written = write(fds[1], report.data(), report.size());
        // _exit skips exit handlers and stdio flushing, so the child neither runs the parent's
        // teardown nor prints its buffered output again. The status is 0 only if the whole report
        // was written.
        _exit(written == static_cast<ssize_t>(report.size()) ? 0 : 1);
    }
    // The parent has to close its own write end, or the read loop below would never see the end of
    // the pipe.
    close(fds[1]);
    std::string report;
    char buffer[512];
    // A pipe may deliver the report in pieces, so reading continues until the child's end is
    // closed.
    for (ssize_t got; (got = read(fds[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, static_cast<std::size_t>(got));
    close(fds[0]);
    int status = 0;
    // Waiting comes after reading, so that a child blocked on a full pipe could still finish.
    waitpid(child, &status, 0);
    ChildOutcome outcome;
    const auto newline = report.find('\n');
    // A crash, a short write or a report without a newline leaves the outcome at its defaults.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || newline == std::string::npos)
        return outcome;
    outcome.peakGrowthKb = std::stol(report.substr(0, newline));
    outcome.error = report.substr(newline + 1);
    return outcome;
}

TEST(AssetBundleTest, HostileArchivesAreRefusedInBoundedMemory)
{
    struct Case {
        const char* what;
        std::string bytes;
        const char* error;
    };
    // The zeros shrink to roughly a thousandth, so the archive itself is only around 100 KiB.
    const ZipEntry zeros = Deflated("a.txt", "", 100u * 1024 * 1024); // beyond the default cap
    // The cases stop at different points: the first claim is impossible for its packed size, the
    // second is possible but over the total cap, and the third claims so little that the excess
    // appears only while unpacking.
    const Case cases[] = {
        {"a small archive declaring a 1 GiB entry", ZipOf({Declaring(Deflated("a.txt", "hello"), GiB - 1)}),
         "more than its 7 packed bytes can hold"},
        {"100 MiB of zeros declared as such", ZipOf({zeros}), "bundle archive is too large"},
        {"100 MiB of zeros declared as 1000 bytes", ZipOf({Declaring(zeros, 1000)}), "bundle entry a.txt is damaged"},
    };
    for (const Case& c : cases) {
        const ChildOutcome outcome = OpenInChild(c.bytes);
        EXPECT_NE(outcome.error.find(c.error), std::string::npos) << c.what << ": " << outcome.error;
        // Catches the -1 of a failed child, which would otherwise pass the upper bound below.
        EXPECT_GE(outcome.peakGrowthKb, 0) << c.what;
        // On Linux the figure is in kilobytes, so the bound is 16 MiB. Holding the unpacked 100
        // MiB, or filling a buffer of the declared 1 GiB, would go well past it.
        EXPECT_LT(outcome.peakGrowthKb, 16 * 1024) << c.what << ": " << c.bytes.size() << " bytes";
    }
}

} // namespace
} // namespace qel
