/*
 * Runs a small frame server for tests on the executor it is given. Accept() takes one connection,
 * starts it and calls itself again, so the chain goes on until Stop() closes the acceptor.
 * Handlers on I/O threads add to the lists under _mutex, and the test thread reads copies of them
 * or sends through the latest connection.
 */
#pragma once

#include "net/transport/FrameConnection.h"
#include "rules/protocol/GameDataSerialization.h"
#include "rules/protocol/SerializationUtils.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/strand.hpp>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace qel::test {

// The server end of battle connections under test: accepts on 127.0.0.1 (a free port), records
// every frame its peers send and sends frames back to the latest one.
class TestBattlePeer : public std::enable_shared_from_this<TestBattlePeer> {
public:
    struct Received {
        int connection;  // 1 for the first accepted connection, then 2, ...
        std::string command;
        std::vector<std::uint8_t> payload;
        // The request number, when the payload holds a record.
        int Id() const
        {
            // A payload that does not parse gives -100 and no failure, so a test should not use
            // that as a real request number.
            auto record = SerializationUtils::TryDeserialize<GameDataSerialization::NetRequestData>(payload);
            return record ? record->id : -100;
        }
    };

    static std::shared_ptr<TestBattlePeer> Start(boost::asio::any_io_executor io)
    {
        // The constructor is private, which rules out make_shared. Accept() has to wait until the
        // shared_ptr exists, because it calls shared_from_this().
        auto peer = std::shared_ptr<TestBattlePeer>(new TestBattlePeer(io));
        peer->Accept();
        return peer;
    }

    std::string Address() const { return "127.0.0.1:" + std::to_string(_port); }

    void Stop()
    {
        // The acceptor is used on its strand and is not safe to touch from two threads, so the
        // close is posted there. The handler holds the peer until it has run.
        boost::asio::post(_strand, [self = shared_from_this()] {
            boost::system::error_code ec;
            self->_acceptor.close(ec);
        });
        std::lock_guard lock(_mutex);
        // Close() is called with _mutex held, and the end handler takes the same mutex, so that
        // handler must not run inside this call.
        for (auto& c : _connections) c->Close();
    }

    std::vector<Received> Frames() const
    {
        std::lock_guard lock(_mutex);
        return _frames;
    }
    std::vector<Received> FramesOf(const std::string& command) const
    {
        std::vector<Received> out;
        // Works on the copy from Frames(). Taking _mutex here as well would deadlock, since
        // Frames() locks it.
        for (auto& f : Frames())
            if (f.command == command) out.push_back(f);
        return out;
    }
    // Counts ended connections too, because _connections only grows.
    int Accepted() const
    {
        std::lock_guard lock(_mutex);
        return static_cast<int>(_connections.size());
    }
    int Ended() const
    {
        std::lock_guard lock(_mutex);
        return _ended;
    }

    // True means the frame was queued, not that it has arrived. With no connection accepted yet
    // the result is false and nothing is kept for later.
    bool SendRaw(const std::string& command, const std::vector<std::uint8_t>& payload)
    {
        std::shared_ptr<FrameConnection> last;
        {
            std::lock_guard lock(_mutex);
            if (!_connections.empty()) last = _connections.back();
        }
        return last && last->Send(command, payload) == FrameConnection::SendResult::Queued;
    }
    template <class T>
    bool Send(const std::string& command, const T& record)
    {
        return SendRaw(command, SerializationUtils::Serialize(record));
    }
    // Ends the latest connection from the server's side.
    void DropLatest()
    {
        std::lock_guard lock(_mutex);
        if (!_connections.empty()) _connections.back()->Close();
    }

private:
    explicit TestBattlePeer(boost::asio::any_io_executor io)
        : _io(io), _strand(boost::asio::make_strand(io)), _acceptor(_strand)
    {
        // Port 0 lets the system pick a free port, so the real number can be read only after the
        // bind.
        const boost::asio::ip::tcp::endpoint endpoint(boost::asio::ip::make_address("127.0.0.1"), 0);
        _acceptor.open(endpoint.protocol());
        _acceptor.bind(endpoint);
        _acceptor.listen();
        _port = _acceptor.local_endpoint().port();
    }

    void Accept()
    {
        // Each connection gets a strand of its own, so the handlers of two connections can run at
        // the same time and the shared lists need the mutex.
        _acceptor.async_accept(boost::asio::make_strand(_io), [self = shared_from_this()](
                                                                  const boost::system::error_code& ec,
                                                                  FrameConnection::Socket socket) {
            // Closing the acceptor ends the pending accept with an error. Returning here queues no
            // further one and releases this handler's hold on the peer.
            if (ec) return;
            auto connection = FrameConnection::Create(std::move(socket), {});
            int number = 0;
            {
                std::lock_guard lock(self->_mutex);
                self->_connections.push_back(connection);
                // The size after the push is the number: 1 for the first connection, 2 for the
                // next. The connection is listed before it starts, so a test that sees its first
                // frame can already answer through Send().
                number = static_cast<int>(self->_connections.size());
            }
            connection->Start(
                [self, number](ServerMessage& frame) {
                    std::lock_guard lock(self->_mutex);
                    self->_frames.push_back(
                        {number, frame.Command, std::vector<std::uint8_t>(frame.Payload().begin(), frame.Payload().end())});
                },
                [self](FrameConnection::EndCause, const std::string&) {
                    std::lock_guard lock(self->_mutex);
                    ++self->_ended;
                });
            self->Accept();
        });
    }

    boost::asio::any_io_executor _io;
    // Declared before _acceptor, which is built from it.
    FrameConnection::Strand _strand;
    boost::asio::basic_socket_acceptor<boost::asio::ip::tcp, FrameConnection::Strand> _acceptor;
    int _port = 0;
    mutable std::mutex _mutex;
    std::vector<std::shared_ptr<FrameConnection>> _connections;  // guarded by _mutex
    std::vector<Received> _frames;                                // guarded by _mutex
    int _ended = 0;                                               // guarded by _mutex
};

}  // namespace qel::test
