#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace qel::test {

// Polls `condition` until it holds or `timeout` passes; returns whether it held. For waiting on
// socket work that completes on other threads, so tests stay bounded in time.
inline bool Eventually(const std::function<bool()>& condition,
                       std::chrono::milliseconds timeout = std::chrono::milliseconds(5000))
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace qel::test
