/*
 * Draws the log console with ImGui and supplies the debug menu actions that open it or copy its
 * messages. Each pass rebuilds the visible rows from the console's messages, the type filters and
 * the search text, then draws them in a scrolling child window. The window keeps only view state:
 * filters, search text, scroll and the number of the expanded row. The messages stay in the
 * DebugConsole on the same object, and without one the list is empty.
 */
#include "devtools/ui/console/DebugConsoleUI.h"

#include "devtools/console/DebugConsole.h"
#include "devtools/debug/DebugComponent.h"
#include "devtools/ui/gui/DebugGui.h"
#include "engine/scene/SceneObject.h"
#include "foundation/core/GameContext.h"
#include "foundation/messaging/IMessagingCenter.h"

#include <imgui.h>

#include <array>

namespace qel {

namespace {

using LogType = EngineLog::LogType;

// Sets the order of the filter buttons. The filter index comes from the enumerator's value, not
// from the position here.
constexpr std::array<LogType, 5> LogTypes{LogType::Log, LogType::Warning, LogType::Error, LogType::Assert,
                                          LogType::Exception};

const char* LogTypeName(LogType t)
{
    switch (t) {
    case LogType::Log: return "Log";
    case LogType::Warning: return "Warning";
    case LogType::Error: return "Error";
    case LogType::Assert: return "Assert";
    case LogType::Exception: return "Exception";
    }
    return "Log";
}

ImVec4 Color(LogType t)
{
    switch (t) {
    case LogType::Warning: return ImVec4(1, 0.92f, 0.016f, 1);
    case LogType::Error:
    case LogType::Exception: return ImVec4(1, 0, 0, 1);
    default: return ImVec4(1, 1, 1, 1);
    }
}

// ImGui shows plain text: the label's colour tags are for the rich-text form only.
std::string Plain(std::string label)
{
    for (const char* tag : {"<color=grey>", "</color>"})
        if (auto at = label.find(tag); at != std::string::npos)
            label.erase(at, std::char_traits<char>::length(tag));
    return label;
}

// Null when no message centre is registered, so callers must check.
IMessagingCenter* Bus()
{
    GameContext& context = GameContext::Instance();
    return context.Has<IMessagingCenter>() ? context.Get<IMessagingCenter>() : nullptr;
}

} // namespace

void DebugConsoleUI::OnWake()
{
    _console = Owner().Get<DebugConsole>();
}

void DebugConsoleUI::DrawWindow(const glm::vec4&)
{
    // Search row.
    char buffer[256] = {};
    // std::string::copy adds no terminator. The zeroed buffer and the limit of 255 characters
    // guarantee one.
    _searchFilter.copy(buffer, sizeof buffer - 1);
    // A negative width leaves that much room at the right edge, here for the Clear button's text,
    // its padding and the gap before it.
    ImGui::SetNextItemWidth(-ImGui::CalcTextSize("Clear").x - ImGui::GetStyle().FramePadding.x * 4);
    if (ImGui::InputText("##search", buffer, sizeof buffer))
        _searchFilter = buffer;
    ImGui::SameLine();
    // The "##search" suffix is not shown, but gives this button a different ImGui id from the
    // Clear button in the footer.
    if (ImGui::Button("Clear##search"))
        _searchFilter.clear();

    // Filter row.
    for (LogType t : LogTypes) {
        const auto i = static_cast<std::size_t>(t);
        const bool on = _filters[i];
        ImGui::PushStyleColor(ImGuiCol_Text, Color(t));
        // A switched-on filter looks pressed; an off one looks idle. The hovered look is the
        // state's own: a finger's last place stays the pointer's, so a filter just switched
        // would otherwise show the same hover colour either way.
        const ImVec4 look = ImGui::GetStyleColorVec4(on ? ImGuiCol_ButtonActive : ImGuiCol_FrameBg);
        ImGui::PushStyleColor(ImGuiCol_Button, look);
        ImGui::PushStyleColor(ImGuiCol_ButtonHovered, look);
        if (ImGui::Button(LogTypeName(t)))
            _filters[i] = !on;
        // Matches the three pushes above: text, button and hovered colour.
        ImGui::PopStyleColor(3);
        ImGui::SameLine();
    }
    ImGui::NewLine();

    // Message list.
    const float footer = (ImGui::GetFrameHeightWithSpacing()) * 2;
    // The negative height keeps two rows free below the list for the checkbox and the buttons.
    ImGui::BeginChild("messages", ImVec2(0, -footer), true, ImGuiWindowFlags_AlwaysVerticalScrollbar);
    ApplyScroll();
    if (_console) {
        const auto rows = DebugConsoleRows::Build(_console->Messages(), _filters, _searchFilter);
        const float width = ImGui::GetContentRegionAvail().x;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const DebugConsole::Message& m = _console->Messages()[rows[r].first];
            // Rows count from 1, so the -1 in _expandedMessage matches none, and the first row is
            // odd and gets the dark background.
            const int number = static_cast<int>(r) + 1;
            const bool expanded = number == _expandedMessage;
            const std::string label = Plain(DebugConsoleRows::Label(m));
            const ImVec2 start = ImGui::GetCursorScreenPos();
            // An expanded row is as high as its label wrapped to the list width; the others are
            // one text line high.
            const float height = expanded ? ImGui::CalcTextSize(label.c_str(), nullptr, false, width).y
                                          : ImGui::GetTextLineHeight();
            if (number % 2 == 1)
                ImGui::GetWindowDrawList()->AddRectFilled(start, ImVec2(start.x + width, start.y + height),
                                                          IM_COL32(0, 0, 0, 128));
            // All rows use the button label "row", so the row number is what tells their ids
            // apart.
            ImGui::PushID(number);
            // The invisible button takes presses over the whole row. The cursor then goes back to
            // the row's start and the text is drawn over it. Only expanding copies to the
            // clipboard, not folding.
            if (ImGui::InvisibleButton("row", ImVec2(width, height))) {
                if (expanded) {
                    _expandedMessage = -1;
                } else {
                    _expandedMessage = number;
                    DebugGui::SetClipboard(DebugConsoleRows::ClipboardText(m));
                }
            }
            ImGui::PopID();
            ImGui::SetCursorScreenPos(start);
            ImGui::PushStyleColor(ImGuiCol_Text, Color(m.type));
            if (expanded) {
                // ImGui expects the wrap position relative to the window, while start is in screen
                // coordinates, hence the subtraction.
                ImGui::PushTextWrapPos(start.x + width - ImGui::GetWindowPos().x);
                ImGui::TextUnformatted(label.c_str());
                ImGui::PopTextWrapPos();
            } else {
                // Cuts a long or multi-line label to the row's single line, so that it does not
                // run into the next rows.
                ImGui::PushClipRect(start, ImVec2(start.x + width, start.y + height), true);
                ImGui::TextUnformatted(label.c_str());
                ImGui::PopClipRect();
            }
            ImGui::PopStyleColor();
            if (rows[r].count >= 2) {
                const std::string count = "x" + std::to_string(rows[r].count);
                const ImVec2 size = ImGui::CalcTextSize(count.c_str());
                // Right-aligned with a margin of 6 and centred vertically: with start.x 10, width
                // 400 and a text 20 wide, the count begins at x 384.
                const ImVec2 at(start.x + width - size.x - 6, start.y + (height - size.y) * 0.5f);
                ImGui::GetWindowDrawList()->AddRectFilled(ImVec2(at.x - 2, at.y - 1),
                                                          ImVec2(at.x + size.x + 2, at.y + size.y + 1),
                                                          IM_COL32(255, 255, 255, 255), 3.0f);
                ImGui::GetWindowDrawList()->AddText(at, IM_COL32(0, 0, 0, 255), count.c_str());
            }
            // Puts the cursor below the row whatever was drawn in it. The empty Dummy then submits
            // an item there, because moving the cursor alone does not reliably extend the
            // scrollable content.
            ImGui::SetCursorScreenPos(ImVec2(start.x, start.y + height));
            ImGui::Dummy(ImVec2(0, 0));
        }
    }
    // Both branches must run before EndChild, since ImGui's scroll calls act on the current
    // window. With auto-scroll on, the position just after the last row is aligned to the bottom
    // edge.
    if (_autoScroll)
        ImGui::SetScrollHereY(1.0f);
    else
        StoreScroll();
    ImGui::EndChild();

    ImGui::Checkbox("Auto-scroll to bottom", &_autoScroll);
    if (ImGui::Button("Clear") && _console) {
        _console->Clear();
        // The row numbers start over after clearing, so an old number would expand an unrelated
        // new message.
        _expandedMessage = -1;
    }
    ImGui::SameLine();
    if (ImGui::Button("Close"))
        Destroy();
}

void DebugConsoleActions::GetActions(DebugActions& actions)
{
    // The entries capture this component, so they may be run only while it lives.
    actions.AddNamed(DevelopNamespace, "ShowConsole", [this] { ShowConsole(); });
    actions.AddNamed(DevelopNamespace, "CopyConsole", [this] { CopyConsole(); });
}

void DebugConsoleActions::ShowConsole()
{
    if (IMessagingCenter* bus = Bus())
        bus->Send(DebugComponent::HideMessage{});
    // At most one console window per object: a repeated call keeps the open one with its filters
    // and search text.
    if (!Owner().Get<DebugConsoleUI>())
        Owner().Add<DebugConsoleUI>();
}

void DebugConsoleActions::CopyConsole()
{
    if (DebugConsole* console = Owner().Get<DebugConsole>())
        DebugGui::SetClipboard(DebugConsole::Format(console->Messages()));
}

} // namespace qel
