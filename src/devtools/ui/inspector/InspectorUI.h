#pragma once

#include "devtools/inspector/Inspector.h"
#include "devtools/ui/debug/DebugUI.h"

#include <memory>
#include <optional>
#include <vector>

namespace qel {

class SdlRenderer;

// The inspector window: the current entry's content (a text or an image in a box), one button
// per child that descends into it, a breadcrumb button ".. (<parent>)" that goes back up, and
// "Exit Inspector". The entry's children and content are computed anew on every pass. Main
// thread only.
class InspectorUI final : public DebugUI {
public:
    // The renderer whose textures images name; set by DebugGui while it lives (null: images show
    // as their size only).
    static inline SdlRenderer* Renderer = nullptr;

    std::shared_ptr<Inspector::IEntity> Entity;

    // "RectTransform:" with position, sizeDelta, rect and pivot for a canvas rectangle; none for
    // any other component (Inspector::ComponentContent while DebugGui lives).
    static std::optional<Inspector::Content> RectTransformContent(const Component& component);

    // Descends into `child` (the current entry goes onto the breadcrumbs), scrolled to the top.
    void Open(std::shared_ptr<Inspector::IEntity> child);
    // Back to the entry on top of the breadcrumbs, scrolled to the top; false when at the root.
    bool Back();
    const std::vector<std::shared_ptr<Inspector::IEntity>>& Breadcrumbs() const { return _breadcrumbs; }

protected:
    void DrawWindow(const glm::vec4& rect) override;
    const char* WindowName() const override { return "Inspector"; }

private:
    std::vector<std::shared_ptr<Inspector::IEntity>> _breadcrumbs;
};

} // namespace qel
