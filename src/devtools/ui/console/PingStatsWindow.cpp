#include "devtools/ui/console/PingStatsWindow.h"

#include "net/client/PingStats.h"

#include <imgui.h>

#include <algorithm>
#include <string>

namespace qel {

namespace {

std::vector<PingStatsWindow*>& LiveList()
{
    static std::vector<PingStatsWindow*> live;
    return live;
}

} // namespace

const std::vector<PingStatsWindow*>& PingStatsWindow::Live()
{
    return LiveList();
}

void PingStatsWindow::OnEnabled()
{
    LiveList().push_back(this);
}

void PingStatsWindow::OnDisabled()
{
    auto& live = LiveList();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void PingStatsWindow::Draw()
{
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
    ImGui::End();
    ImGui::GetIO().FontGlobalScale = saved;
    ImGui::PopStyleVar();
}

} // namespace qel
