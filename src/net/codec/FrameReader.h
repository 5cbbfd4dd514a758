#pragma once

#include "net/codec/ServerMessage.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace qel {

// Reads battle frames from a byte stream that arrives in arbitrary pieces: a frame may be split
// across any number of reads, and one read may hold many frames. The bytes are peer input: a
// length prefix of more than five bytes, a command count above the reader's cap or outside the
// signed 32-bit range is malformed, and nothing is allocated before its size has been checked
// (at most the cap for a command, at most 65,535 bytes for a payload).
//
// Threads: one reader belongs to one stream and is used by one thread at a time.
class FrameReader {
public:
    enum class Result {
        NeedMore,   // `input` is used up and no frame is complete yet
        Frame,      // `out` holds the next frame; `input` starts after it
        Malformed,  // the stream is broken; Error() says why; the reader stays malformed
    };

    explicit FrameReader(std::size_t maxCommandBytes = ServerMessage::MaxCommandBytes);

    // Consumes bytes from the front of `input` until one frame is complete, the bytes run out,
    // or the stream proves malformed. A partly read frame is kept for the next call.
    Result Read(std::span<const std::uint8_t>& input, ServerMessage& out);

    const std::string& Error() const { return _error; }
    // Whether part of a frame has been read (a stream ending now ends mid-frame).
    bool InsideFrame() const { return _stage != Stage::Prefix || _prefixBytes != 0; }
    void Reset();

private:
    enum class Stage { Prefix, Command, PayloadLength, Payload, Broken };

    Result Fail(std::string error);

    std::size_t _maxCommandBytes;
    Stage _stage = Stage::Prefix;
    std::uint64_t _commandLength = 0;
    std::size_t _prefixBytes = 0;
    bool _prefixDone = false;
    std::vector<std::uint8_t> _command;
    std::uint8_t _lengthBytes[2] = {0, 0};
    std::size_t _lengthRead = 0;
    std::size_t _payloadLength = 0;
    std::vector<std::uint8_t> _payload;
    std::string _error;
};

}  // namespace qel
