#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qel {

// One battle frame in memory: a command name and an opaque payload (a packed wire record).
//
// On the wire a frame is, back to back with the next one and with nothing around it:
//   L  the byte count of the command in UTF-8, 7 bits per byte, lowest group first, the high bit
//      set when another byte follows (1 to 5 bytes);
//   the command's L bytes;
//   P  the payload length, unsigned 16-bit little-endian;
//   the payload's P bytes.
// An empty and an absent payload are written alike (P = 0) and both read back as absent.
struct ServerMessage {
    static constexpr std::size_t MaxPayloadBytes = 65535;
    static constexpr std::size_t MaxLengthPrefixBytes = 5;
    // What a reader of peer frames accepts as a command name; the longest command has 12 bytes.
    static constexpr std::size_t MaxCommandBytes = 64;

    std::string Command;
    std::optional<std::vector<std::uint8_t>> Data;  // never an empty vector

    ServerMessage() = default;
    ServerMessage(std::string command, std::optional<std::vector<std::uint8_t>> data);

    // The payload as bytes; empty when absent.
    std::span<const std::uint8_t> Payload() const;

    // Bytes one frame takes on the wire.
    static std::size_t FrameSize(std::string_view command, std::size_t payloadBytes);

    // Appends one frame to `out`. A payload above MaxPayloadBytes cannot be framed: nothing is
    // appended and the result is false.
    static bool WriteToStream(std::vector<std::uint8_t>& out, std::string_view command,
                              std::span<const std::uint8_t> data);
    bool WriteToStream(std::vector<std::uint8_t>& out) const { return WriteToStream(out, Command, Payload()); }

    // A command name as a peer chose it, safe for a log line: bytes outside printable ASCII (and
    // the backslash) are written as \xNN, so a peer cannot forge lines or send terminal controls.
    static std::string Printable(std::string_view command);
};

// The command name as text: valid UTF-8 is kept, each invalid sequence becomes U+FFFD.
std::string DecodeCommandName(std::span<const std::uint8_t> bytes);

}  // namespace qel
