/*
 * Draws the debug menu: a centred heading for each action group, a button for each entry, and
 * Close below the list. Every pass collects the table again, so entries that appear or vanish show
 * up in the next pass. A press runs its action at once, in the middle of drawing, through Run,
 * which logs failures.
 */
#include "devtools/ui/debug/DebugActionsUI.h"

#include "devtools/debug/DebugActions.h"
#include "foundation/core/EngineLog.h"
#include "foundation/core/GameContext.h"
#include "foundation/messaging/IMessagingCenter.h"

#include <imgui.h>

#include <algorithm>
#include <exception>
#include <string>

namespace qel {

namespace {

// Must be called at the font scale the text will use, as CalcTextSize measures with the current
// one. Text wider than the area starts at the left edge: width 300 and text 100 give 100, text 400
// gives 0.
void Centred(const char* text, float width)
{
    const float w = ImGui::CalcTextSize(text).x;
    ImGui::SetCursorPosX(std::max(0.0f, (width - w) * 0.5f));
}

} // namespace

void DebugActionsUI::Run(const std::string& title, const std::function<void()>& action)
{
    // Calling an empty std::function would throw, so an entry without an action does nothing.
    if (!action)
        return;
    // An exception passing through DrawWindow would skip the PopID and EndChild calls and leave
    // ImGui's stacks unbalanced.
    try {
        action();
    } catch (const std::exception& e) {
        EngineLog::LogException("Debug action '" + title + "' failed: " + e.what(), {});
    } catch (...) {
        EngineLog::LogException("Debug action '" + title + "' failed", {});
    }
}

void DebugActionsUI::DrawWindow(const glm::vec4&)
{
    GameContext& context = GameContext::Instance();
    DebugActions table = DebugActions::Collect(context.Has<IMessagingCenter>() ? context.Get<IMessagingCenter>() : nullptr);

    const ImGuiStyle& style = ImGui::GetStyle();
    const float footer = ImGui::GetFrameHeightWithSpacing() + style.ItemSpacing.y;
    ImGui::BeginChild("actions", ImVec2(0, -footer), true);
    ApplyScroll();
    const float width = ImGui::GetContentRegionAvail().x;
    // The table is collected anew every pass, so its entries' addresses change from pass to
    // pass: a button's identity is its place (group, entry), or a press and its release would
    // meet different buttons.
    int groupIndex = 0;
    for (const DebugActions::Group& group : table.Groups()) {
        ImGui::PushID(groupIndex++);
        ImGui::Spacing();
        ImGui::SetWindowFontScale(18.0f / 13.0f);
        Centred(group.name.c_str(), width);
        ImGui::TextUnformatted(group.name.c_str());
        ImGui::SetWindowFontScale(1.0f);
        int entryIndex = 0;
        for (const DebugActions::Entry& entry : group.entries) {
            // A button is as wide as its text plus the frame padding on both sides.
            const float bw = ImGui::CalcTextSize(entry.title.c_str()).x + style.FramePadding.x * 2;
            ImGui::SetCursorPosX(std::max(0.0f, (width - bw) * 0.5f));
            ImGui::PushID(entryIndex++);
            if (ImGui::Button(entry.title.c_str()))
                Run(entry.title, entry.action);
            ImGui::PopID();
        }
        ImGui::PopID();
    }
    StoreScroll();
    ImGui::EndChild();
    if (ImGui::Button("Close"))
        Destroy();
}

} // namespace qel
