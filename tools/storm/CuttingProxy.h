#pragma once

// Threads: the proxy runs its own I/O threads; every pair of sockets lives on a strand of its own.
// Cut, Counts and Stop may be called from any thread. Lock: _pairsMutex is a leaf.

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace qel::storm {

// A TCP proxy on 127.0.0.1 between battle clients and one battle server that cuts connections
// on request: each accepted connection is relayed byte for byte to the server, and Cut resets one
// connection that is in the middle of a match (the server has sent it a move and not yet the
// match's end) on both sides at once, as a dropped mobile link would. It reads the server's
// frames only to know where a connection stands.
class CuttingProxy {
public:
    struct Counts {
        std::int64_t accepted = 0;
        std::int64_t cuts = 0;
        std::int64_t open = 0;
    };

    // Listens on 127.0.0.1 on a free port and relays to `upstreamPort` on 127.0.0.1.
    CuttingProxy(int upstreamPort, int threads, std::uint32_t seed);
    ~CuttingProxy();
    CuttingProxy(const CuttingProxy&) = delete;
    CuttingProxy& operator=(const CuttingProxy&) = delete;

    int Port() const { return _port; }
    // Resets one connection that is mid-match, chosen at random; false when none is.
    bool Cut();
    Counts GetCounts() const;
    // For `duration` from now every new connection is closed as soon as it is accepted, so a
    // link that was cut stays down that long.
    void RefuseFor(std::chrono::milliseconds duration);
    // Closes the port and every connection, and joins the threads. Idempotent.
    void Stop();

    class Pair;

private:
    void Accept();

    boost::asio::io_context _io;
    boost::asio::ip::tcp::acceptor _acceptor;
    boost::asio::ip::tcp::endpoint _upstream;
    int _port = 0;
    std::vector<std::thread> _threads;
    std::atomic<bool> _stopped{false};
    std::atomic<std::int64_t> _accepted{0};
    std::atomic<std::int64_t> _cuts{0};
    std::atomic<std::chrono::steady_clock::rep> _refuseUntil{0};  // steady-clock ticks

    mutable std::mutex _pairsMutex;
    std::vector<std::weak_ptr<Pair>> _pairs;  // guarded by _pairsMutex
    std::mt19937 _random;                     // guarded by _pairsMutex
};

}  // namespace qel::storm
