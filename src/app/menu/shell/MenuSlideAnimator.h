#pragma once

#include "app/menu/IMenuShell.h"
#include "engine/scene/Component.h"
#include "engine/prefabs/FieldVisitor.h"
#include "engine/tweens/Tweens.h"

#include <cstdint>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

namespace qel {

// Marks a screen of the menu's horizontal strip: `index` is its place on the strip (neighbours
// differ by 1). The shell slides the strip's screens together from one index to another.
// Owned by the screen's object; main thread only.
class MenuSlideAnimator final : public Component {
public:
    // The shell's registry of strip screens, in registration order (non-owning; the screens
    // belong to the shell's object).
    using Sliders = std::vector<std::pair<MenuMode, MenuSlideAnimator*>>;

    static constexpr float Duration = 0.15f;
    static inline const glm::vec3 Distance{11.0f, 0.0f, 0.0f};

    std::int32_t index = 0;

    void VisitFields(FieldVisitor& visitor) override { visitor.Field("index", index); }

    // Moves every strip screen with an index between begin's and end's from where it stands
    // with `begin` in view to where it stands with `end` in view, all together; at the end
    // only end's screen stays active and every moved screen is back at local position zero.
    static TweenSequence Slide(const Sliders& sliders, MenuSlideAnimator& begin, MenuSlideAnimator& end);
    // The mode of the right (index + 1) and left (index - 1) neighbour; None at the strip's ends.
    MenuMode GetRight(const Sliders& sliders) const { return GetWithIndex(sliders, index + 1); }
    MenuMode GetLeft(const Sliders& sliders) const { return GetWithIndex(sliders, index - 1); }
    // The mode of the first entry with that index; None when there is none.
    static MenuMode GetWithIndex(const Sliders& sliders, std::int32_t index);
};

} // namespace qel
