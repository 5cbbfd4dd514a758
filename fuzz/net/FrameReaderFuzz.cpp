// Frames arrive from peers in arbitrary pieces: reading any bytes, split anywhere, must give the
// same frames as reading them whole, never crash, and keep every frame within the caps; every
// frame read must write back to the bytes it came from (for valid UTF-8 names).
#include "net/codec/FrameReader.h"

#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

namespace {
std::vector<qel::ServerMessage> ReadAll(std::span<const std::uint8_t> bytes, std::size_t piece, bool& malformed)
{
    qel::FrameReader reader;
    std::vector<qel::ServerMessage> frames;
    malformed = false;
    for (std::size_t at = 0; at < bytes.size() && !malformed; at += piece) {
        std::span<const std::uint8_t> input = bytes.subspan(at, std::min(piece, bytes.size() - at));
        for (;;) {
            qel::ServerMessage frame;
            const auto result = reader.Read(input, frame);
            if (result == qel::FrameReader::Result::Frame) {
                frames.push_back(std::move(frame));
            } else {
                malformed = result == qel::FrameReader::Result::Malformed;
                break;
            }
        }
    }
    return frames;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const std::size_t piece = 1 + data[0] % 17;
    const std::span<const std::uint8_t> bytes(data + 1, size - 1);
    bool wholeMalformed = false;
    bool splitMalformed = false;
    const auto whole = ReadAll(bytes, bytes.size() + 1, wholeMalformed);
    const auto split = ReadAll(bytes, piece, splitMalformed);
    if (whole.size() != split.size() || wholeMalformed != splitMalformed) std::abort();
    for (std::size_t i = 0; i < whole.size(); ++i) {
        if (whole[i].Command != split[i].Command || whole[i].Data != split[i].Data) std::abort();
        if (whole[i].Data && (whole[i].Data->empty() || whole[i].Data->size() > qel::ServerMessage::MaxPayloadBytes))
            std::abort();
        std::vector<std::uint8_t> again;
        if (!whole[i].WriteToStream(again)) std::abort();
        qel::FrameReader reader(4 * qel::ServerMessage::MaxCommandBytes);
        std::span<const std::uint8_t> input(again);
        qel::ServerMessage back;
        if (reader.Read(input, back) != qel::FrameReader::Result::Frame || back.Command != whole[i].Command ||
            back.Data != whole[i].Data || !input.empty())
            std::abort();
    }
    return 0;
}
