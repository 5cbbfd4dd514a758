/*
 * Pins down the frame format from both sides: bytes written by ServerMessage and bytes taken apart
 * by FrameReader. A frame is the command length in seven-bit groups, the command, a two-byte
 * payload length with the low byte first, and the payload. The reader keeps a partial frame
 * between calls, so the tests feed it the same bytes in different cuts and expect the same frames.
 * Malformed input and invalid text are written out as raw bytes.
 */
#include "net/codec/FrameReader.h"
#include "net/codec/ServerMessage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace qel {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Builds the input for the other tests; a refused write is reported here as a failure of the
// calling test.
Bytes Frame(std::string_view command, const Bytes& payload)
{
    Bytes out;
    EXPECT_TRUE(ServerMessage::WriteToStream(out, command, payload));
    return out;
}

// Reads every frame from `bytes` fed in pieces of `piece` bytes.
std::vector<ServerMessage> ReadAll(const Bytes& bytes, std::size_t piece, FrameReader& reader)
{
    std::vector<ServerMessage> frames;
    // The piece size must be above zero, or the position would not move on. The last piece is
    // shortened to what is left.
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
        std::span<const std::uint8_t> input(bytes.data() + at, std::min(piece, bytes.size() - at));
        ServerMessage frame;
        while (reader.Read(input, frame) == FrameReader::Result::Frame) frames.push_back(frame);
        // Read moves the span past what it has used. One piece may complete several frames, hence
        // the loop above, and an unfinished rest must be held by the reader, not left in the
        // input.
        EXPECT_TRUE(input.empty());
    }
    return frames;
}

TEST(FrameCodecTest, WritesTheWireLayoutByteForByte)
{
    const Bytes ping = Frame("ping", Bytes(300, 0xAB));
    // Seven bytes come before the payload: one for the length, four for the name, two for the
    // payload length. 300 is 0x012C, written as 2C 01.
    ASSERT_EQ(ping.size(), 7u + 300u);
    EXPECT_EQ(Bytes(ping.begin(), ping.begin() + 7), (Bytes{0x04, 0x70, 0x69, 0x6E, 0x67, 0x2C, 0x01}));

    EXPECT_EQ(Frame("srverror", {}), (Bytes{0x08, 0x73, 0x72, 0x76, 0x65, 0x72, 0x72, 0x6F, 0x72, 0x00, 0x00}));

    // 127 is the largest length that fits one prefix byte. 128 needs two: 0x80 holds seven zero
    // bits plus the continuation flag, and 0x01 adds 1 times 128.
    const Bytes c127 = Frame(std::string(127, 'c'), {});
    EXPECT_EQ(c127[0], 0x7F);
    EXPECT_EQ(c127.size(), 1u + 127u + 2u);
    const Bytes c128 = Frame(std::string(128, 'c'), {});
    EXPECT_EQ(c128[0], 0x80);
    EXPECT_EQ(c128[1], 0x01);
    EXPECT_EQ(c128.size(), 2u + 128u + 2u);

    const Bytes full = Frame("card", Bytes(65535, 1));
    EXPECT_EQ(full[5], 0xFF);
    EXPECT_EQ(full[6], 0xFF);
}

TEST(FrameCodecTest, RefusesAPayloadThatDoesNotFitTheLengthField)
{
    // The byte already in the buffer shows that a refused write appends nothing, not even the
    // prefix. 65,536 is one more than two bytes can express.
    Bytes out{9};
    EXPECT_FALSE(ServerMessage::WriteToStream(out, "card", Bytes(65536, 1)));
    EXPECT_EQ(out, Bytes{9});
}

TEST(FrameCodecTest, EmptyAndAbsentPayloadsAreWrittenAlikeAndReadBackAbsent)
{
    Bytes empty;
    ASSERT_TRUE(ServerMessage::WriteToStream(empty, "ready", std::span<const std::uint8_t>()));
    Bytes absent;
    // Both forms put a zero length on the wire, so the reader cannot tell them apart and reports
    // no data.
    ASSERT_TRUE(ServerMessage("ready", std::nullopt).WriteToStream(absent));
    EXPECT_EQ(empty, absent);
    FrameReader reader;
    const auto frames = ReadAll(absent, absent.size(), reader);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].Command, "ready");
    EXPECT_FALSE(frames[0].Data.has_value());
}

TEST(FrameCodecTest, ReadsFramesSplitAtEveryByteAndManyInOneRead)
{
    Bytes stream;
    const std::vector<std::pair<std::string, Bytes>> sent = {
        {"joingame", Bytes{1, 2, 3}}, {"srverror", {}}, {"card", Bytes(300, 7)}, {std::string(100, 'x'), Bytes{9}}};
    for (const auto& [command, payload] : sent) {
        const Bytes frame = Frame(command, payload);
        stream.insert(stream.end(), frame.begin(), frame.end());
    }
    for (std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{7}, stream.size()}) {
        // The cap is raised because one command has 100 characters, more than the 64 a default
        // reader accepts.
        FrameReader reader(200);
        const auto frames = ReadAll(stream, piece, reader);
        ASSERT_EQ(frames.size(), sent.size()) << "pieces of " << piece;
        for (std::size_t i = 0; i < sent.size(); ++i) {
            EXPECT_EQ(frames[i].Command, sent[i].first);
            EXPECT_EQ(frames[i].Payload().size(), sent[i].second.size());
            EXPECT_TRUE(std::equal(frames[i].Payload().begin(), frames[i].Payload().end(), sent[i].second.begin()));
        }
        EXPECT_FALSE(reader.InsideFrame());
    }
    // Every split point of one frame: nothing is delivered until its last byte.
    const Bytes one = Frame("mulligan", Bytes{5, 6});
    for (std::size_t cut = 1; cut < one.size(); ++cut) {
        FrameReader reader;
        ServerMessage frame;
        std::span<const std::uint8_t> head(one.data(), cut);
        EXPECT_EQ(reader.Read(head, frame), FrameReader::Result::NeedMore) << cut;
        // Even a lone prefix byte counts as being inside a frame.
        EXPECT_TRUE(reader.InsideFrame());
        std::span<const std::uint8_t> tail(one.data() + cut, one.size() - cut);
        ASSERT_EQ(reader.Read(tail, frame), FrameReader::Result::Frame) << cut;
        EXPECT_EQ(frame.Command, "mulligan");
        EXPECT_EQ(frame.Payload().size(), 2u);
    }
}

TEST(FrameCodecTest, RefusesMalformedPeerInput)
{
    struct Case {
        const char* name;
        Bytes bytes;
    };
    // No row contains a command byte, so the prefix alone must cause the refusal. In the second
    // row the fifth byte adds seven bits from bit 28 up, where only four fit in 32. The last row
    // decodes to 2,147,483,647, which does fit, so there it is the cap that refuses.
    const std::vector<Case> cases = {
        {"prefix of six bytes", Bytes{0x80, 0x80, 0x80, 0x80, 0x80, 0x01}},
        {"count beyond 32 bits", Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
        {"command above the cap", Bytes{65}},
        {"huge command announced", Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0x07}},
    };
    for (const auto& c : cases) {
        FrameReader reader;
        ServerMessage frame;
        std::span<const std::uint8_t> input(c.bytes);
        EXPECT_EQ(reader.Read(input, frame), FrameReader::Result::Malformed) << c.name;
        EXPECT_FALSE(reader.Error().empty()) << c.name;
        std::span<const std::uint8_t> more(c.bytes);
        EXPECT_EQ(reader.Read(more, frame), FrameReader::Result::Malformed) << c.name << " stays broken";
    }
    // The cap itself is accepted.
    FrameReader reader;
    const auto frames = ReadAll(Frame(std::string(64, 'a'), {}), 1, reader);
    EXPECT_EQ(frames.size(), 1u);
}

TEST(FrameCodecTest, InvalidUtf8InACommandBecomesReplacementCharacters)
{
    // The prefix counts raw bytes, three here, although the decoded name is five bytes long once
    // 0xFF has become a three-byte replacement character.
    const Bytes raw{0x03, 'a', 0xFF, 'b', 0x00, 0x00};
    FrameReader reader;
    const auto frames = ReadAll(raw, raw.size(), reader);
    ASSERT_EQ(frames.size(), 1u);
    // The literal is split because a hex escape takes in every hex digit that follows, and b is
    // one.
    EXPECT_EQ(frames[0].Command, "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(DecodeCommandName(Bytes{0xC3, 0xA9}), "\xC3\xA9");  // a valid two-byte letter stays
    // Each of the three bytes is replaced separately, giving three replacement characters instead
    // of one for the whole sequence.
    EXPECT_EQ(DecodeCommandName(Bytes{0xED, 0xA0, 0x80}), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");  // surrogate
}

}  // namespace
}  // namespace qel
