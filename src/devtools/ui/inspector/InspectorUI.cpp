/*
 * Shows one entry of the inspector tree and moves through the tree by buttons. DrawWindow only
 * remembers which button was pressed and acts on it after its ImGui scopes are closed. Open and
 * Back then exchange Entity with the top of the breadcrumb stack and request a scroll to the top,
 * which the next pass applies.
 */
#include "devtools/ui/inspector/InspectorUI.h"

#include "devtools/inspector/FieldListing.h"
#include "engine/scene/Transform.h"
#include "engine/sdl/canvas/RectTransform.h"
#include "engine/sdl/render/SdlRenderer.h"

#include <imgui.h>

#include <algorithm>
#include <string>

namespace qel {

std::optional<Inspector::Content> InspectorUI::RectTransformContent(const Component& component)
{
    const auto* rect = dynamic_cast<const RectTransform*>(&component);
    if (!rect)
        return std::nullopt;
    using namespace InspectorText;
    return Inspector::Content::Text("RectTransform:\nposition=" + Of(component.GetTransform().Position()) +
                                    "\nsizeDelta=" + Of(rect->Size()) + "\nrect=" + Of(rect->LocalRect()) +
                                    "\npivot=" + Of(rect->Pivot()));
}

void InspectorUI::Open(std::shared_ptr<Inspector::IEntity> child)
{
    if (!child)
        return;
    // An empty Entity is not pushed, so the breadcrumbs hold no null pointer and DrawWindow can
    // ask the last one for its name. From A, opening B leaves Entity = B and breadcrumbs [A]; Back
    // restores A and empties the stack.
    if (Entity)
        _breadcrumbs.push_back(std::move(Entity));
    Entity = std::move(child);
    ScrollTo({0, 0});
}

bool InspectorUI::Back()
{
    if (_breadcrumbs.empty())
        return false;
    Entity = std::move(_breadcrumbs.back());
    _breadcrumbs.pop_back();
    ScrollTo({0, 0});
    return true;
}

void InspectorUI::DrawWindow(const glm::vec4&)
{
    const ImGuiStyle& style = ImGui::GetStyle();
    // Left-aligns the labels of the breadcrumb and child buttons. The matching pop comes before
    // "Exit Inspector", which keeps the normal alignment.
    ImGui::PushStyleVar(ImGuiStyleVar_ButtonTextAlign, ImVec2(0.0f, 0.5f));
    // The press is carried out at the end of the pass. If Open ran inside the loop, StoreScroll
    // would afterwards overwrite its (0, 0) with the old entry's scroll position.
    std::shared_ptr<Inspector::IEntity> next;
    bool back = false;
    if (!_breadcrumbs.empty()) {
        const std::string label = ".. (" + _breadcrumbs.back()->GetName() + ")";
        back = ImGui::Button(label.c_str(), ImVec2(-1, 0));
    }

    // A negative child height means "up to this far from the bottom", which leaves room for the
    // exit button below the list.
    const float footer = ImGui::GetFrameHeightWithSpacing() + style.ItemSpacing.y;
    ImGui::BeginChild("entry", ImVec2(0, -footer), true);
    ApplyScroll();
    if (Entity) {
        const Inspector::Content content = Entity->GetContent();
        if (content.kind == Inspector::Content::Kind::Text) {
            ImGui::PushStyleColor(ImGuiCol_ChildBg, style.Colors[ImGuiCol_FrameBg]);
            // One more line than there are line breaks: "a\nb" has one break and gets a box two
            // lines high. The box ignores the mouse wheel, so the wheel scrolls the list around
            // it.
            const float lines = static_cast<float>(std::count(content.text.begin(), content.text.end(), '\n') + 1);
            ImGui::BeginChild("content", ImVec2(0, lines * ImGui::GetTextLineHeight() + style.WindowPadding.y * 2), true,
                              ImGuiWindowFlags_HorizontalScrollbar | ImGuiWindowFlags_NoScrollWithMouse);
            // The text is drawn as it is, so a percent sign in it is not taken for a format.
            ImGui::TextUnformatted(content.text.data(), content.text.data() + content.text.size());
            ImGui::EndChild();
            ImGui::PopStyleColor();
        } else if (content.kind == Inspector::Content::Kind::Image) {
            SDL_Texture* texture = Renderer ? Renderer->NativeTexture(content.texture) : nullptr;
            // At least 1, so that a very narrow window cannot make the scale below zero or
            // negative.
            const float width = std::max(1.0f, ImGui::GetContentRegionAvail().x);
            const glm::vec2 size = content.textureSize;
            if (texture && size.x > 0 && size.y > 0) {
                // Shrinks to fit but does not enlarge: an image 800 wide in a space of 400 gets
                // scale 0.5, one 200 wide keeps scale 1.
                const float scale = std::min(1.0f, width / size.x);
                ImGui::Image(texture, ImVec2(size.x * scale, size.y * scale), ImVec2(0, 0), ImVec2(1, 1),
                             ImVec4(1, 1, 1, 1), style.Colors[ImGuiCol_Border]);
            }
            ImGui::Text("%d x %d", content.textureSize.x, content.textureSize.y);
        }
        // Children are made anew each pass: a button's identity is its place and label.
        const std::vector<std::shared_ptr<Inspector::IEntity>> children = Entity->GetChildren();
        for (std::size_t i = 0; i < children.size(); ++i) {
            const std::shared_ptr<Inspector::IEntity>& child = children[i];
            if (!child)
                continue;
            // Without the index, siblings of the same name would share one ImGui identity and
            // their presses would be confused.
            ImGui::PushID(static_cast<int>(i));
            if (ImGui::Button(child->GetName().c_str(), ImVec2(-1, 0)))
                next = child;
            ImGui::PopID();
        }
    }
    // Must come before EndChild, because ImGui's scroll getters answer for the window being drawn
    // at that moment.
    StoreScroll();
    ImGui::EndChild();
    ImGui::PopStyleVar();
    if (ImGui::Button("Exit Inspector"))
        Destroy();
    if (back)
        Back();
    else if (next)
        Open(std::move(next));
}

} // namespace qel
