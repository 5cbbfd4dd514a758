/*
 * Keeps, per address and under one mutex, a drop count, the last drop and the end of the current
 * refusal. NoteDropped updates them and works out the refusal, while Refuses only compares times.
 * No timer runs: stale entries go when NoteDropped meets them or needs room.
 */
#include "server/network/PeerThrottle.h"

#include <algorithm>

namespace qel {

PeerThrottle::Clock::duration PeerThrottle::NoteDropped(std::uint32_t address, Clock::time_point now)
{
    std::lock_guard lock(_mutex);
    auto it = _addresses.find(address);
    if (it != _addresses.end() && now - it->second.lastDrop >= _settings.Memory && now >= it->second.refusedUntil) {
        _addresses.erase(it);
        it = _addresses.end();
    }
    if (it == _addresses.end()) {
        // The whole table is scanned only when a new address finds it full.
        if (_addresses.size() >= _settings.MaxAddresses)
            Forget(now);
        if (_addresses.size() >= _settings.MaxAddresses)
            return Clock::duration::zero();
        it = _addresses.emplace(address, Entry{}).first;
    }
    Entry& entry = it->second;
    ++entry.drops;
    entry.lastDrop = now;
    // With the default settings drops 1 and 2 give paid <= 0, drop 3 costs 1000 ms, drop 4 2000
    // ms, and drop 8 would cost 32000 ms but is cut to 30000.
    const int paid = entry.drops - _settings.FreeDrops;
    if (paid <= 0)
        return Clock::duration::zero();
    // FirstRefusal, doubled for each paid drop after the first, capped (the shift is bounded
    // before it could overflow).
    Clock::duration refusal = _settings.LongestRefusal;
    if (paid <= 30)
        refusal = std::min<Clock::duration>(_settings.FirstRefusal * (std::int64_t{1} << (paid - 1)),
                                            _settings.LongestRefusal);
    entry.refusedUntil = std::max(entry.refusedUntil, now + refusal);
    return refusal;
}

bool PeerThrottle::Refuses(std::uint32_t address, Clock::time_point now) const
{
    std::lock_guard lock(_mutex);
    const auto it = _addresses.find(address);
    return it != _addresses.end() && now < it->second.refusedUntil;
}

std::size_t PeerThrottle::TrackedCount() const
{
    std::lock_guard lock(_mutex);
    return _addresses.size();
}

void PeerThrottle::Forget(Clock::time_point now)
{
    std::erase_if(_addresses, [&](const auto& item) {
        return now - item.second.lastDrop >= _settings.Memory && now >= item.second.refusedUntil;
    });
}

}  // namespace qel
