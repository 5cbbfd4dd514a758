/*
 * Checks the packed text format: a four-byte little-endian length followed by a gzip stream of the
 * text in UTF-16 LE, where the length counts the UTF-16 bytes before compression. Helpers build
 * such payloads by hand, so the reader is tested on streams from other writers as well as on its
 * own output. Texts must survive the round trip, and malformed payloads must be refused with a
 * reason and without affecting later calls. The UTF-16 conversion underneath is also tested alone,
 * including broken input.
 */
#include "foundation/core/QelUtilities.h"
#include "foundation/localization/Utf16.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace qel {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes the lowest byte first whatever the machine's byte order. The cast to unsigned makes the
// shifts well defined for negative lengths too: -2 becomes FE FF FF FF.
Bytes LengthPrefix(std::int32_t n)
{
    const auto u = static_cast<std::uint32_t>(n);
    return {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8), static_cast<std::uint8_t>(u >> 16),
            static_cast<std::uint8_t>(u >> 24)};
}

// `a` is taken by value, so it can be extended and returned while the caller's bytes stay as they
// were.
Bytes Concat(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Bytes RawDeflate(const Bytes& data, int level)
{
    // Zeroed so that zlib uses its default allocators.
    z_stream s{};
    // Negative window bits ask for a bare deflate stream without zlib's own header and checksum,
    // since the gzip wrapping is added by the caller.
    deflateInit2(&s, level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    // `deflateBound` gives the largest possible output, so a single `deflate` call with Z_FINISH
    // can complete and no loop is needed.
    Bytes out(deflateBound(&s, static_cast<uLong>(data.size())) + 16);
    // zlib's input pointer is not const by default, but `deflate` only reads through it.
    s.next_in = const_cast<Bytef*>(data.data());
    s.avail_in = static_cast<uInt>(data.size());
    s.next_out = out.data();
    s.avail_out = static_cast<uInt>(out.size());
    deflate(&s, Z_FINISH);
    // The buffer was sized for the worst case; this cuts it to the bytes really written.
    out.resize(s.total_out);
    deflateEnd(&s);
    return out;
}

// A gzip member written by hand with every optional header field (extra, name, comment,
// header CRC), the way other writers may produce them.
Bytes GzipWithAllHeaderFields(const Bytes& data, int level)
{
    Bytes header{0x1f, 0x8b, 8, 0x02 | 0x04 | 0x08 | 0x10, 0x12, 0x34, 0x56, 0x78, 0, 11};
    // The extra field starts with its own length, 4 as two little-endian bytes, followed by that
    // many bytes. The format fixes the order: extra field, name, comment, header CRC.
    header.insert(header.end(), {4, 0, 'a', 'b', 'c', 'd'});
    for (char c : std::string("move.json")) {
        header.push_back(static_cast<std::uint8_t>(c));
    }
    // The name and the comment have no length; a zero byte ends each of them.
    header.push_back(0);
    for (char c : std::string("made elsewhere")) {
        header.push_back(static_cast<std::uint8_t>(c));
    }
    header.push_back(0);
    // Covers all header bytes so far, so it must come after the last optional field. Only the low
    // 16 bits are stored.
    const uLong hcrc = crc32(0, header.data(), static_cast<uInt>(header.size()));
    header.push_back(static_cast<std::uint8_t>(hcrc));
    header.push_back(static_cast<std::uint8_t>(hcrc >> 8));
    Bytes out = Concat(header, RawDeflate(data, level));
    const uLong crc = crc32(0, data.data(), static_cast<uInt>(data.size()));
    const auto size = static_cast<std::uint32_t>(data.size());
    // A gzip member ends with the CRC-32 of the uncompressed data and then its size, both
    // little-endian, so neither is computed from the deflated bytes.
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>(crc >> shift));
    }
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>(size >> shift));
    }
    return out;
}

// Drops the length prefix, so `packed` must hold at least four bytes.
Bytes GzipPart(const Bytes& packed)
{
    return Bytes(packed.begin() + 4, packed.end());
}

TEST(PayloadTest, EmptyTextIsFourZeroBytesAndAnEmptyGzipStream)
{
    const Bytes packed = QelUtilities::Zip("");
    // 4 bytes of length plus the 10 bytes of a gzip header, so something must follow the header
    // even for empty text.
    ASSERT_GT(packed.size(), 4u + 10u);
    EXPECT_EQ(Bytes(packed.begin(), packed.begin() + 4), (Bytes{0, 0, 0, 0}));
    EXPECT_EQ(packed[4], 0x1f);
    EXPECT_EQ(packed[5], 0x8b);
    EXPECT_EQ(QelUtilities::UnZip(packed), "");
}

TEST(PayloadTest, LengthIsTheUtf16ByteCountAndTextsRoundTrip)
{
    struct Case {
        std::string text;
        // The expected length in UTF-16 bytes, not in UTF-8 bytes or characters. The JSON case has
        // 22 ASCII characters and so 44 bytes.
        std::int32_t n;
    };
    const Case cases[] = {
        {"abc", 6},
        {"\xC3\xA9t\xC3\xA9", 6},                          // é t é: one unit each
        {"a\xF0\x9F\x98\x80" "b\xE2\x82\xAC", 10},         // a, U+1F600 (a surrogate pair), b, €
        {"{\"cmd\":\"card\",\"id\":12}", 44},
    };
    for (const Case& c : cases) {
        const Bytes packed = QelUtilities::Zip(c.text);
        EXPECT_EQ(Bytes(packed.begin(), packed.begin() + 4), LengthPrefix(c.n)) << c.text;
        EXPECT_EQ(QelUtilities::UnZip(packed), c.text);
    }
    // U+1F600 less 0x10000 is 0xF600. Its top ten bits, 0x3D, give the unit D83D and its low ten,
    // 0x200, give DE00, each stored low byte first.
    EXPECT_EQ(Utf16::EncodeLE("\xF0\x9F\x98\x80"), (Bytes{0x3D, 0xD8, 0x00, 0xDE}));
}

TEST(PayloadTest, OtherWritersStreamsAreRead)
{
    const std::string text = "{\"moves\":[1,2,3],\"name\":\"\xD0\x98\xD0\xB3\xD1\x80\xD0\xBE\xD0\xBA\"}";
    const Bytes utf16 = Utf16::EncodeLE(text);
    const auto n = static_cast<std::int32_t>(utf16.size());
    // Level 0 stores the data uncompressed, 1 is fastest and 9 packs tightest, so the reader meets
    // different kinds of deflate blocks.
    for (int level : {0, 1, 9}) {
        EXPECT_EQ(QelUtilities::UnZip(Concat(LengthPrefix(n), GzipWithAllHeaderFields(utf16, level))), text) << level;
    }
    // Two members back to back are one valid gzip stream.
    const Bytes first(utf16.begin(), utf16.begin() + 8);
    // The split falls after four UTF-16 units. The prefix still gives the size of both parts
    // together.
    const Bytes rest(utf16.begin() + 8, utf16.end());
    EXPECT_EQ(QelUtilities::UnZip(Concat(Concat(LengthPrefix(n), GzipWithAllHeaderFields(first, 1)),
                                         GzipWithAllHeaderFields(rest, 9))),
              text);
}

TEST(PayloadTest, StreamMadeByTheSystemGzipToolUnpacks)
{
    const auto dir = std::filesystem::temp_directory_path() / ("qel_payload_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string text = "{\"state\":\"gzip tool \xE2\x9C\x93\"}";
    const Bytes utf16 = Utf16::EncodeLE(text);
    const auto input = dir / "record.txt";
    {
        // The inner block closes the file, so its bytes are on disk before gzip reads it.
        std::ofstream out(input, std::ios::binary);
        out.write(reinterpret_cast<const char*>(utf16.data()), static_cast<std::streamsize>(utf16.size()));
    }
    struct Tool {
        const char* flags;
        const char* file;
    };
    // With -n, gzip leaves the file name and time out of the header; without it they are stored.
    for (const Tool& tool : {Tool{"-c -9", "named.gz"}, Tool{"-c -1 -n", "plain.gz"}}) {
        const auto gz = dir / tool.file;
        const std::string command = "gzip " + std::string(tool.flags) + " '" + input.string() + "' > '" + gz.string() + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        std::ifstream in(gz, std::ios::binary);
        const Bytes stream((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(QelUtilities::UnZip(Concat(LengthPrefix(static_cast<std::int32_t>(utf16.size())), stream)), text)
            << tool.flags;
    }
    std::filesystem::remove_all(dir);
}

TEST(PayloadTest, MalformedPayloadsAreRefused)
{
    const Bytes abc = QelUtilities::Zip("abc"); // N = 6
    const Bytes stream = GzipPart(abc);
    Bytes corruptedCrc = abc;
    // The last 8 bytes are the checksum and the size, 4 each, so this flips a byte of the checksum
    // and leaves data and size intact.
    corruptedCrc[corruptedCrc.size() - 6] ^= 0xFF;
    struct Case {
        const char* what;
        Bytes payload;
    };
    // The stream unpacks to 6 bytes, so prefixes 8 and 4 disagree with it in either direction. The
    // negative, over-limit and huge lengths are all even, so the odd-length rule is not what
    // refuses them.
    const Case cases[] = {
        {"no length", {}},
        {"three bytes", {6, 0, 0}},
        {"length only", LengthPrefix(6)},
        {"negative length", Concat(LengthPrefix(-2), stream)},
        {"odd length", Concat(LengthPrefix(5), stream)},
        {"length above the limit", Concat(LengthPrefix(QelUtilities::MaxUnzippedBytes + 2), stream)},
        {"huge length", Concat(LengthPrefix(INT32_MAX - 1), stream)},
        {"text shorter than N", Concat(LengthPrefix(8), stream)},
        {"text longer than N", Concat(LengthPrefix(4), stream)},
        {"stream cut short", Bytes(abc.begin(), abc.end() - 5)},
        {"stream cut in the data", Bytes(abc.begin(), abc.begin() + 14)},
        {"corrupted checksum", corruptedCrc},
        {"bytes after the stream", Concat(abc, Bytes{1, 2, 3})},
        {"not gzip", Concat(LengthPrefix(6), Bytes{'a', 0, 'b', 0, 'c', 0})},
    };
    for (const Case& c : cases) {
        std::string reason;
        // Both entry points get the same payload: this one reports a refusal through an empty
        // result and a reason, `UnZip` by throwing.
        EXPECT_FALSE(QelUtilities::TryUnZip(c.payload, &reason).has_value()) << c.what;
        EXPECT_FALSE(reason.empty()) << c.what;
        try {
            QelUtilities::UnZip(c.payload);
            ADD_FAILURE() << c.what << " was unpacked";
        } catch (const PayloadException& e) {
            // `rfind` with position 0 can only match at the start, so this tests that the message
            // begins with the prefix.
            EXPECT_EQ(std::string(e.what()).rfind("payload cannot be unpacked: ", 0), 0u) << e.what();
        }
        // Each thread reuses its zlib streams: a refused payload leaves nothing behind for the next.
        EXPECT_EQ(QelUtilities::UnZip(abc), "abc") << "after " << c.what;
        // Packing must give the very same bytes as before, so leftover compressor state would show
        // here.
        EXPECT_EQ(QelUtilities::Zip("abc"), abc) << "after " << c.what;
    }
}

TEST(PayloadTest, Utf16RoundTripsMixedTextAtEveryAlignment)
{
    // Pieces of one to four UTF-8 bytes, plus a longer ASCII run, so the multi-byte characters
    // land at varying offsets.
    const std::string pieces[] = {"a", "{\"k\":1}", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\x7F"};
    // A fixed seed gives the same texts on each run, so a failure can be repeated. The unsigned
    // arithmetic wraps by definition.
    std::uint32_t state = 12345;
    for (int length = 0; length < 40; ++length) {
        std::string text;
        for (int i = 0; i < length; ++i) {
            state = state * 1103515245u + 12345u;
            // The low bits of such a generator repeat quickly, so the choice uses higher ones.
            text += pieces[(state >> 16) % 6];
        }
        EXPECT_EQ(Utf16::DecodeLE(Utf16::EncodeLE(text)), text) << length;
    }
}

TEST(PayloadTest, UnpairedSurrogatesAndBadUtf8BecomeReplacementCharacters)
{
    // Only the unpaired high surrogate is replaced; the x after it is a unit of its own and
    // survives.
    EXPECT_EQ(Utf16::DecodeLE(Bytes{0x3D, 0xD8, 'x', 0}), "\xEF\xBF\xBDx");
    EXPECT_EQ(Utf16::DecodeLE(Bytes{0x00, 0xDE}), "\xEF\xBF\xBD");
    // The replacement character U+FFFD is FD FF in UTF-16 LE and EF BF BD in UTF-8.
    EXPECT_EQ(Utf16::EncodeLE("\xFF" "a"), (Bytes{0xFD, 0xFF, 'a', 0}));
    // These three bytes would decode to the surrogate D800. Each byte is replaced separately,
    // which gives three replacement characters.
    EXPECT_EQ(Utf16::EncodeLE("\xED\xA0\x80"), (Bytes{0xFD, 0xFF, 0xFD, 0xFF, 0xFD, 0xFF})) << "encoded surrogates are not scalar values";
}

} // namespace
} // namespace qel
