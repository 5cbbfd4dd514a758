/*
 * Frames go out through SendRaw(), which loops until the socket has taken the bytes, and come in
 * through Next(), which reads chunks, feeds them to the frame reader and queues the complete
 * frames. Expect(), ClosedByServer() and Silent() are built on Next(), so they share its queue and
 * its closed flag, and a frame one of them takes is gone for the others unless it is put back. A
 * failed connection is not thrown: check Connected() before the first exchange.
 */
#pragma once

// A scripted battle-protocol client for tests: a blocking socket to 127.0.0.1 with frames
// written and read by the shared codec, each read bounded by a time-out. One thread at a time.

#include "net/codec/FrameReader.h"
#include "net/codec/ServerMessage.h"
#include "rules/protocol/SerializationUtils.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qel::test {

class ProtocolClient {
public:
    static constexpr std::chrono::milliseconds DEFAULT_TIMEOUT{5000};

    // A receiveBuffer of 0 leaves the system's size. A small one makes a client that does not read
    // fill up sooner, so the server's sends back up earlier.
    explicit ProtocolClient(int port, int receiveBuffer = 0)
    {
        _fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // Has to come before connect(), because TCP settles its window scaling in the handshake.
        if (receiveBuffer > 0)
            ::setsockopt(_fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        // Small frames leave at once instead of waiting for the acknowledgement of earlier ones.
        const int one = 1;
        ::setsockopt(_fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<std::uint16_t>(port));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        _connected = ::connect(_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    }
    ~ProtocolClient() { Close(); }
    ProtocolClient(const ProtocolClient&) = delete;
    ProtocolClient& operator=(const ProtocolClient&) = delete;

    bool Connected() const { return _connected; }
    void Close()
    {
        // The -1 makes a second call harmless, so a test may close early and the destructor still
        // run.
        if (_fd >= 0)
            ::close(_fd);
        _fd = -1;
    }

    bool SendRaw(std::span<const std::uint8_t> bytes)
    {
        std::size_t done = 0;
        while (done < bytes.size()) {
            // One send() may take only part: if 4000 of 10000 bytes go, the next round starts at
            // byte 4000. MSG_NOSIGNAL turns a write to a closed connection into an error return,
            // where SIGPIPE would kill the test program.
            const ssize_t n = ::send(_fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                return false;
            }
            done += static_cast<std::size_t>(n);
        }
        return true;
    }
    bool SendFrame(std::string_view command, std::span<const std::uint8_t> payload)
    {
        std::vector<std::uint8_t> bytes;
        ServerMessage::WriteToStream(bytes, command, payload);
        return SendRaw(bytes);
    }
    template <class T>
    bool Send(std::string_view command, const T& record)
    {
        return SendFrame(command, SerializationUtils::Serialize(record));
    }

    // The next frame; none on time-out or when the server closed the connection.
    std::optional<ServerMessage> Next(std::chrono::milliseconds timeout = DEFAULT_TIMEOUT)
    {
        // One deadline covers the whole call, so a frame that trickles in piece by piece cannot
        // stretch the wait.
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            // The queue is looked at before the closed flag, so frames that arrived ahead of a
            // close are still handed out.
            if (!_frames.empty()) {
                ServerMessage frame = std::move(_frames.front());
                _frames.pop_front();
                return frame;
            }
            if (_closed)
                return std::nullopt;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                return std::nullopt;
            pollfd p{_fd, POLLIN, 0};
            // A time-out and an interrupted poll both go round again, and the deadline check above
            // decides whether to give up.
            if (::poll(&p, 1, static_cast<int>(left.count())) <= 0)
                continue;
            std::uint8_t buffer[65536];
            const ssize_t n = ::recv(_fd, buffer, sizeof buffer, 0);
            // Zero is an orderly close and a negative value an error such as a reset; both count
            // as closed.
            if (n <= 0) {
                _closed = true;
                continue;
            }
            std::span<const std::uint8_t> input(buffer, static_cast<std::size_t>(n));
            // A chunk may hold several frames or only part of one. Read() moves input forward, and
            // _reader is a member so that a half-read frame can be finished by a later chunk.
            while (!input.empty()) {
                ServerMessage frame;
                const auto result = _reader.Read(input, frame);
                if (result == FrameReader::Result::Frame)
                    _frames.push_back(std::move(frame));
                else if (result == FrameReader::Result::Malformed)
                    return std::nullopt;
            }
        }
    }

    // The next frame, which must be `command`; its record decoded (T = void: no payload expected).
    template <class T>
    std::optional<T> Expect(std::string_view command, std::chrono::milliseconds timeout = DEFAULT_TIMEOUT)
    {
        // The frame is used up even when its command is the wrong one, so a second Expect() looks
        // at the frame after it.
        auto frame = Next(timeout);
        if (!frame) {
            _lastError = "no frame (expected \"" + std::string(command) + "\")";
            return std::nullopt;
        }
        if (frame->Command != command) {
            _lastError = "got \"" + frame->Command + "\" (expected \"" + std::string(command) + "\")";
            return std::nullopt;
        }
        return SerializationUtils::Deserialize<T>(frame->Payload());
    }
    const std::string& LastError() const { return _lastError; }

    // True when the server closes the connection within `timeout` (frames before the close are skipped).
    bool ClosedByServer(std::chrono::milliseconds timeout = DEFAULT_TIMEOUT)
    {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < deadline) {
            // The result is dropped on purpose: the call is made to drain frames and to notice the
            // close.
            Next(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()));
            if (_closed && _frames.empty())
                return true;
        }
        return _closed;
    }
    // No frame arrives within `wait`.
    bool Silent(std::chrono::milliseconds wait = std::chrono::milliseconds(200))
    {
        auto frame = Next(wait);
        // A frame that breaks the silence goes back to the front, so the next Next() returns it in
        // its proper order. A closed connection counts as silent.
        if (frame)
            _frames.push_front(std::move(*frame));
        return !frame;
    }

    int Fd() const { return _fd; }

private:
    int _fd = -1;
    bool _connected = false;
    bool _closed = false;
    FrameReader _reader;
    std::deque<ServerMessage> _frames;
    std::string _lastError;
};

}  // namespace qel::test
