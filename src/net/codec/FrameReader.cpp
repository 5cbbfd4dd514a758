/*
 * Rebuilds frames from a byte stream with a state machine that can stop after any byte. Read loops
 * through the stages prefix, command, payload length and payload, taking bytes off the front of
 * `input` and keeping partial results in the fields. A completed frame puts the machine back at
 * the prefix, so a caller repeats Read on the same `input` until it gets NeedMore. A violation
 * goes through Fail into the Broken stage, which lasts until Reset.
 */
#include "net/codec/FrameReader.h"

#include <algorithm>
#include <cstring>

namespace qel {

FrameReader::FrameReader(std::size_t maxCommandBytes) : _maxCommandBytes(maxCommandBytes) {}

void FrameReader::Reset()
{
    // The one way out of Broken. The command cap is a setting of the reader, not of the stream,
    // and is kept.
    _stage = Stage::Prefix;
    _commandLength = 0;
    _prefixBytes = 0;
    _prefixDone = false;
    _command.clear();
    _lengthRead = 0;
    _payloadLength = 0;
    _payload.clear();
    _error.clear();
}

FrameReader::Result FrameReader::Fail(std::string error)
{
    _stage = Stage::Broken;
    _error = std::move(error);
    return Result::Malformed;
}

namespace {
// Moves up to `want` bytes from the front of `input` to the end of `to`.
void Take(std::span<const std::uint8_t>& input, std::vector<std::uint8_t>& to, std::size_t want)
{
    // Taking fewer bytes than wanted is normal: the caller compares the collected size with its
    // target and returns NeedMore.
    const std::size_t n = std::min(want, input.size());
    to.insert(to.end(), input.begin(), input.begin() + static_cast<std::ptrdiff_t>(n));
    input = input.subspan(n);
}
}  // namespace

FrameReader::Result FrameReader::Read(std::span<const std::uint8_t>& input, ServerMessage& out)
{
    for (;;) {
        switch (_stage) {
        case Stage::Broken:
            return Result::Malformed;

        case Stage::Prefix:
            while (!_prefixDone) {
                if (input.empty()) return Result::NeedMore;
                const std::uint8_t b = input.front();
                input = input.subspan(1);
                // Groups arrive lowest first, so byte number k is shifted by 7*k. The bytes 0x85
                // 0x01 give 5 + (1 << 7) = 133, which the default cap of 64 then refuses.
                _commandLength |= static_cast<std::uint64_t>(b & 0x7F) << (7 * _prefixBytes);
                ++_prefixBytes;
                if ((b & 0x80) == 0) {
                    _prefixDone = true;
                } else if (_prefixBytes == ServerMessage::MaxLengthPrefixBytes) {
                    return Fail("command length prefix longer than 5 bytes");
                }
            }
            // Five groups carry up to 35 bits, so a prefix of permitted length can still exceed
            // the signed 32-bit range. Both checks must precede the reserve below, as the peer
            // chose this number.
            if (_commandLength > 0x7FFFFFFFu) return Fail("command length out of range");
            if (_commandLength > _maxCommandBytes)
                return Fail("command of " + std::to_string(_commandLength) + " bytes exceeds the limit of " +
                            std::to_string(_maxCommandBytes));
            _command.clear();
            _command.reserve(static_cast<std::size_t>(_commandLength));
            _stage = Stage::Command;
            break;

        case Stage::Command:
            // What is already in _command counts as progress, so a resumed call asks just for the
            // rest. A zero length takes nothing and moves straight on.
            Take(input, _command, static_cast<std::size_t>(_commandLength) - _command.size());
            if (_command.size() < _commandLength) return Result::NeedMore;
            _stage = Stage::PayloadLength;
            _lengthRead = 0;
            break;

        case Stage::PayloadLength:
            while (_lengthRead < 2) {
                if (input.empty()) return Result::NeedMore;
                _lengthBytes[_lengthRead++] = input.front();
                input = input.subspan(1);
            }
            // Low byte first: 0x34 0x12 means 0x1234, or 4660 bytes.
            _payloadLength = static_cast<std::size_t>(_lengthBytes[0]) | (static_cast<std::size_t>(_lengthBytes[1]) << 8);
            _payload.clear();
            _stage = Stage::Payload;
            break;

        case Stage::Payload:
            if (_payloadLength != 0) {
                if (_payload.empty() && input.size() < _payloadLength)
                    _payload.reserve(_payloadLength);  // at most 65,535 bytes
                Take(input, _payload, _payloadLength - _payload.size());
                if (_payload.size() < _payloadLength) return Result::NeedMore;
            }
            // Decoding waits for the whole name, because a read boundary may fall inside a
            // multi-byte character. `out` is not touched before this point.
            out.Command = DecodeCommandName(_command);
            if (_payloadLength != 0) {
                out.Data = std::move(_payload);
            } else {
                // Clears a payload that `out` may still hold from an earlier frame.
                out.Data.reset();
            }
            // A moved-from vector has an unspecified content, so it is replaced with an empty one
            // before the next frame relies on its size.
            _payload = {};
            _command.clear();
            _commandLength = 0;
            _prefixBytes = 0;
            _prefixDone = false;
            _lengthRead = 0;
            _payloadLength = 0;
            _stage = Stage::Prefix;
            return Result::Frame;
        }
    }
}

}  // namespace qel
