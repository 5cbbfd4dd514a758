#pragma once

// Threads: every member may be called from any thread; _mutex guards the table and is a leaf
// (nothing else is called while it is held).

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <unordered_map>

namespace qel {

// Remembers the IPv4 addresses whose connections the server dropped for misbehaving (flooding,
// not reading) and refuses new connections from an address that keeps being dropped, so that a
// hostile peer that reconnects at once costs an accept and a reset instead of a connection, a
// join and a flood read each time. The first few drops are free: many honest players may share
// one address, and a single drop says little. From then on each drop refuses the address for a
// while, twice as long as the drop before, up to a bound; an address not dropped for a while is
// forgotten. Refused connections neither extend the refusal nor count as drops. (The server
// refuses nobody from an address that still has a connection open.)
//
// The table is bounded: when it is full of addresses still remembered, a new address is not
// tracked (its connections are dropped as before, only not refused).
class PeerThrottle {
public:
    using Clock = std::chrono::steady_clock;

    struct Settings {
        int FreeDrops = 2;  // drops of one address within Memory that cost it no refusal
        std::chrono::milliseconds FirstRefusal{1000};
        std::chrono::milliseconds LongestRefusal{30'000};
        std::chrono::milliseconds Memory{60'000};  // since an address's last drop
        std::size_t MaxAddresses = 4096;
    };

    explicit PeerThrottle(Settings settings) : _settings(settings) {}

    // A connection from `address` was dropped for misbehaving at `now`. Returns how long the
    // address is now refused (zero while its drops are still free).
    Clock::duration NoteDropped(std::uint32_t address, Clock::time_point now);
    // Whether a connection from `address` arriving at `now` is to be refused.
    bool Refuses(std::uint32_t address, Clock::time_point now) const;

    std::size_t TrackedCount() const;

private:
    struct Entry {
        int drops = 0;
        Clock::time_point lastDrop;
        Clock::time_point refusedUntil;
    };

    void Forget(Clock::time_point now);  // _mutex held

    const Settings _settings;
    mutable std::mutex _mutex;
    std::unordered_map<std::uint32_t, Entry> _addresses;  // guarded by _mutex
};

}  // namespace qel
