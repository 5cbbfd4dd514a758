#pragma once

#include "devtools/stats/IBattleConnectionProbe.h"
#include "engine/scene/Component.h"

#include <glm/vec4.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qel {

// The small "Ping Stats" window: the last battle-connection ping figures, unscaled, draggable,
// not blocking the game's taps. While it is enabled it measures every PingPeriodSeconds of the
// client's clock: with a battle connection, a ping over it (PingStats::PerformPing) and an ICMP
// echo to its host (a host name resolved to its IPv4 address first); without one, the warning "PingStatsWindow: no TcpClient".
//
// Threads: the window lives on the main thread. The echo (with the host name's resolution)
// blocks, so it runs on the shared thread pool and posts its end back to the main thread, where a window that is gone
// by then is left alone; an echo that outlives the client (no dispatcher registered any more)
// posts nothing. One echo at a time. An echo that fails with an error (a connection
// without a server address) is written to the engine log and ends the measurements of this
// window.
class PingStatsWindow final : public Component {
public:
    static constexpr float PingPeriodSeconds = 5.0f;
    // The ICMP echo (PingStats::RealPing); any thread. Replaceable for tests.
    static inline std::function<void(const std::string& host)> Echo;

    static const std::vector<PingStatsWindow*>& Live();
    void Draw();

    // The battle connection the window measures; the current battle's (Player) unless set
    // before the window wakes.
    void SetProbe(std::unique_ptr<IBattleConnectionProbe> probe) { _probe = std::move(probe); }

    Routine PingPeriodically(float seconds);
    // The IPv4 address the echo goes to: `host` itself, or what a host name resolves to. Throws
    // std::invalid_argument for an empty host or one that does not resolve. Blocks.
    static std::string EchoAddress(const std::string& host);

    // False once an echo failed with an error.
    bool Measuring() const { return !_failed; }
    // An echo runs and has not reported back yet.
    bool EchoInFlight() const { return _echoInFlight; }

protected:
    void OnWake() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void StartEcho(const std::string& host);

    glm::vec4 _rect{0, 0, 300, 100};
    bool _placed = false;
    std::unique_ptr<IBattleConnectionProbe> _probe;
    bool _echoInFlight = false; // main thread only, like every field here
    bool _failed = false;
};

} // namespace qel
