/*
 * Measures the battle connection at intervals and draws the latest figures from PingStats. A
 * routine started on enabling waits, sends a ping through the probe and hands a blocking echo to
 * the thread pool. The echo's result returns through the main-thread dispatcher, which clears the
 * in-flight flag or, on an error, ends the measuring for good. Draw only reads the shared figures
 * and does not depend on the routine.
 */
#include "devtools/ui/console/PingStatsWindow.h"

#include "foundation/async/Task.h"
#include "foundation/async/VantorMainThreadDispatcher.h"
#include "foundation/core/EngineLog.h"
#include "net/client/PingStats.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/address_v4.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <imgui.h>

#include <algorithm>
#include <exception>
#include <string>

namespace qel {

namespace {

// Holds plain pointers without owning the windows. OnEnabled adds a window and OnDisabled takes it
// out.
std::vector<PingStatsWindow*>& LiveList()
{
    static std::vector<PingStatsWindow*> live;
    return live;
}

} // namespace

std::string PingStatsWindow::EchoAddress(const std::string& host)
{
    if (host.empty())
        throw std::invalid_argument("the battle connection has no server address");
    // A literal IPv4 address is returned as it is, without a name lookup.
    boost::system::error_code error;
    boost::asio::ip::make_address_v4(host, error);
    if (!error)
        return host;
    boost::asio::io_context io;
    boost::asio::ip::tcp::resolver resolver(io);
    // Restricted to IPv4 with no service name, as only the address is used; the first result wins.
    const auto results = resolver.resolve(boost::asio::ip::tcp::v4(), host, "", error);
    if (error || results.empty())
        throw std::invalid_argument("cannot resolve '" + host + "' to an IPv4 address");
    return results.begin()->endpoint().address().to_string();
}

const std::vector<PingStatsWindow*>& PingStatsWindow::Live()
{
    return LiveList();
}

void PingStatsWindow::OnWake()
{
    // Keeps a probe that SetProbe supplied before waking.
    if (!_probe)
        _probe = MakePlayerBattleConnectionProbe();
}

void PingStatsWindow::OnEnabled()
{
    LiveList().push_back(this);
    // A window that has failed is listed again when enabled, but does not resume measuring.
    if (!_failed)
        StartRoutine(PingPeriodically(PingPeriodSeconds));
}

Routine PingStatsWindow::PingPeriodically(float seconds)
{
    while (!_failed) {
        // The wait comes first, so the first measurement follows one full period after enabling.
        // An echo may fail during the wait, hence the second check of _failed.
        co_await WaitSeconds{seconds};
        if (_failed)
            break;
        if (!_probe || !_probe->State()) {
            EngineLog::LogWarning("PingStatsWindow: no TcpClient");
            continue;
        }
        // The ping goes out every period, even while a slow echo is still running; StartEcho then
        // skips only the echo.
        _probe->StartPing();
        StartEcho(_probe->Host());
    }
}

void PingStatsWindow::StartEcho(const std::string& host)
{
    if (_echoInFlight)
        return;
    // Checked before the in-flight flag is set: with no dispatcher to bring the result back,
    // nothing would clear the flag.
    try {
        (void)VantorMainThreadDispatcher::Instance();
    } catch (const std::runtime_error&) {
        EngineLog::LogWarning("PingStatsWindow: no main-thread dispatcher for the echo");
        return;
    }
    _echoInFlight = true;
    const Ref<PingStatsWindow> self(this);
    // Copied on the main thread, so the worker does not read the static Echo while it may be
    // replaced.
    std::function<void(const std::string&)> echo = Echo ? Echo : &PingStats::RealPing;
    boost::asio::post(SharedThreadPool(), [self, host, echo = std::move(echo)] {
        std::string error;
        // No exception may leave this handler, as one escaping from an asio thread pool ends the
        // program.
        try {
            echo(EchoAddress(host));
        } catch (const std::exception& e) {
            error = e.what();
            // An empty text means success to the main-thread step, so a failure without a message
            // needs some text.
            if (error.empty())
                error = "failed";
        } catch (...) {
            error = "failed";
        }
        // The client may have ended meanwhile (the pool outlives its main loop): then nobody
        // hears of this echo.
        VantorMainThreadDispatcher::InvokeOnInstance([self, error] {
            PingStatsWindow* window = self.Get();
            if (!window)
                return;
            window->_echoInFlight = false;
            if (!error.empty()) {
                window->_failed = true;
                window->StopAllRoutines();
                EngineLog::LogException("PingStatsWindow: the echo failed: " + error, {});
            }
        });
    });
}

void PingStatsWindow::OnDisabled()
{
    auto& live = LiveList();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void PingStatsWindow::Draw()
{
    // The stored place is applied on the first draw only; setting it every pass would undo the
    // user's dragging.
    if (!_placed) {
        ImGui::SetNextWindowPos(ImVec2(_rect.x, _rect.y));
        ImGui::SetNextWindowSize(ImVec2(_rect.z, _rect.w));
        _placed = true;
    }
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0);
    const float saved = ImGui::GetIO().FontGlobalScale;
    ImGui::GetIO().FontGlobalScale = 1.0f; // drawn unscaled
    if (ImGui::Begin("Ping Stats", nullptr, ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoCollapse)) {
        if (PingStats::RealPingAvailable)
            ImGui::Text("PingRoundTrip: %lld ms", static_cast<long long>(PingStats::LastRealPingRoundTrip.load()));
        else
            ImGui::TextUnformatted("PingRoundTrip: unavailable");
        ImGui::Text("GameTotalPing: %lld ms", static_cast<long long>(PingStats::LastTotalPing.load()));
        ImGui::Text("ServerQueueTime: %lld ms", static_cast<long long>(PingStats::LastServerQueueTime.load()));
        const ImVec2 p = ImGui::GetWindowPos();
        const ImVec2 s = ImGui::GetWindowSize();
        _rect = {p.x, p.y, s.x, s.y};
    }
    // ImGui requires End even when Begin returns false. The shared font scale is restored
    // afterwards so that other windows keep theirs.
    ImGui::End();
    ImGui::GetIO().FontGlobalScale = saved;
    ImGui::PopStyleVar();
}

} // namespace qel
