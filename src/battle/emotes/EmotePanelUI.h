#pragma once

#include "battle/emotes/EmoteElementUI.h"
#include "foundation/core/Event.h"

#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace qel {

class GenericTapListener;

// The local player's emote panel: `toggleButton` opens and closes `list`, which holds one
// element per emote of the data, made from `elementTemplate` under `elementContainer` in rows
// of `columns`. Every redraw makes the elements anew (opening and closing included). Tapping an
// element closes the panel and raises OnPress with its id. Closed when the scene starts. The
// elements are objects of the scene under the container. Main thread only.
class EmotePanelUI final : public DirtyWidget<std::vector<EmoteElementData>> {
public:
    Event<const std::string&> OnPress;

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnWake() override;
    void Validate() override;

private:
    void Toggle();

    Ref<SceneObject> elementContainer;
    AssetPath elementTemplate;
    Ref<SceneObject> list;
    Ref<GenericTapListener> toggleButton;
    int columns = 3;               // elements per row, left to right from the container
    glm::vec2 spacing{1.0f, 1.0f}; // between neighbouring elements' centres (rows go down)
    bool _visible = false;
};

} // namespace qel
