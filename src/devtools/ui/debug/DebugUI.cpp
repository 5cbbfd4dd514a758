/*
 * Keeps the list of enabled debug windows and blocks the game's taps as they come and go. OnFrame
 * turns the first finger's movement into a new ScrollPosition and raises a request. While a window
 * draws, ApplyScroll hands a requested position to ImGui, and StoreScroll otherwise reads back
 * where the view stands. Draw works out the scaled rectangle and wraps the derived DrawWindow in
 * an ImGui window.
 */
#include "devtools/ui/debug/DebugUI.h"

#include "engine/backends/IInputBackend.h"
#include "engine/core/Engine.h"
#include "ui/restrictions/TapControllerRestrictions.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

namespace qel {

namespace {

std::vector<DebugUI*>& LiveList()
{
    static std::vector<DebugUI*> live;
    return live;
}

void SetTapsBlocked(bool blocked)
{
    if (Ref<TapControllerRestrictions> r = TapControllerRestrictions::Current())
        r->SetDisableAll(blocked);
}

} // namespace

float DebugUI::Scale(float dpi)
{
    const float s = dpi / Dpi;
    return std::isfinite(s) && s > 0.0f ? s : 1.0f;
}

glm::vec4 DebugUI::WindowRect(glm::vec2 pixels, float scale)
{
    // A 1920 x 1080 screen at 200 dpi has scale 2, which gives (10, 10, 940, 520); Draw multiplies
    // by the scale again, so the window covers 1880 x 1040 pixels from (20, 20).
    return {Padding.x, Padding.y, pixels.x / scale - 2 * Padding.x, pixels.y / scale - 2 * Padding.y};
}

float DebugUI::TouchScroll(float movementY, float frameTime, float touchTime, float scale)
{
    // Floating-point division by zero yields infinity or NaN here, and the check below turns both
    // into 1. With equal times, a movement of 30 at scale 2 scrolls by 15.
    float factor = frameTime / touchTime;
    if (factor == 0.0f || !std::isfinite(factor))
        factor = 1.0f;
    return movementY * factor / scale;
}

const std::vector<DebugUI*>& DebugUI::Live()
{
    return LiveList();
}

void DebugUI::OnEnabled()
{
    LiveList().push_back(this);
    SetTapsBlocked(true);
}

void DebugUI::OnDisabled()
{
    auto& live = LiveList();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    SetTapsBlocked(false);
}

void DebugUI::OnFrame()
{
    const IInputBackend& input = GetEngine().InputBackend();
    if (input.touchCount() < 1)
        return;
    const InputTouch touch = input.GetTouch(0);
    if (touch.phase != TouchPhase::Moved)
        return;
    // The platform reports no time of its own per touch: input is polled once a frame, so the
    // touch's time since its last change is the frame's (the factor is 1).
    const float frame = GetEngine().Time().UnscaledDeltaTime();
    ScrollPosition.y += TouchScroll(touch.deltaPosition.y, frame, frame, Scale(ScreenDpi));
    _scrollRequested = true;
}

void DebugUI::ScrollTo(glm::vec2 position)
{
    ScrollPosition = position;
    _scrollRequested = true;
}

void DebugUI::ApplyScroll()
{
    // ImGui puts a set scroll into effect only when the view next begins, so reading it back in
    // this pass would return the old position. The flag makes StoreScroll skip that one read.
    _scrollApplied = _scrollRequested;
    if (_scrollRequested) {
        ImGui::SetScrollX(ScrollPosition.x);
        ImGui::SetScrollY(ScrollPosition.y);
        _scrollRequested = false;
    }
}

void DebugUI::StoreScroll()
{
    if (!_scrollApplied)
        ScrollPosition = {ImGui::GetScrollX(), ImGui::GetScrollY()};
    _scrollApplied = false;
}

void DebugUI::Draw(glm::vec2 screenPixels)
{
    const float s = Scale(ScreenDpi);
    const glm::vec4 rect = WindowRect(screenPixels, s);
    ImGui::SetNextWindowPos(ImVec2(rect.x * s, rect.y * s));
    ImGui::SetNextWindowSize(ImVec2(rect.z * s, rect.w * s));
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse |
                                   ImGuiWindowFlags_NoSavedSettings;
    // ImGui requires End after every Begin, even when Begin returns false because nothing of the
    // window shows; hence End stands outside the branch.
    if (ImGui::Begin(WindowName(), nullptr, flags)) {
        DrawWindow(rect);
    }
    ImGui::End();
}

} // namespace qel
