/*
 * Rebuilds the emote grid from the widget's data and switches the list on or off. The toggle
 * button and a tap on an element both change the visible flag and mark the widget dirty; the
 * redraw then does the actual work. A tap also raises the press event for subscribers.
 */
#include "battle/emotes/EmotePanelUI.h"

#include "engine/core/Engine.h"
#include "engine/prefabs/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "ui/taps/GenericTapListener.h"

#include <algorithm>
#include <cstdint>

namespace qel {

void EmotePanelUI::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("elementContainer", elementContainer);
    visitor.Field("elementTemplate", elementTemplate);
    visitor.Field("list", list);
    visitor.Field("toggleButton", toggleButton);
    visitor.Field("columns", columns);
    visitor.Field("spacing", spacing);
}

void EmotePanelUI::OnWake()
{
    if (toggleButton)
        toggleButton->ClickEvent = [this] { Toggle(); };
    MarkDirty();
}

void EmotePanelUI::Toggle()
{
    _visible = !_visible;
    MarkDirty();
}

void EmotePanelUI::Validate()
{
    if (list)
        list->SetActive(_visible);
    if (!elementContainer)
        return;
    Transform& container = elementContainer->GetTransform();
    // The children are collected before any is destroyed, so the walk by index cannot be upset by
    // a change to the child list.
    std::vector<SceneObject*> old;
    for (std::int32_t i = 0; i < container.ChildCount(); ++i)
        old.push_back(&container.GetChild(i)->Owner());
    for (SceneObject* child : old)
        child->Destroy();
    if (elementTemplate.Empty())
        return;
    // At least one column, since the count is a divisor below.
    const int perRow = std::max(1, columns);
    const auto& elements = data();
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const EmoteElementData& element = elements[i];
        SceneObject* made = GetEngine().Instantiate(elementTemplate.path, &container);
        if (made == nullptr)
            continue;
        // With 3 columns, index 4 lands in column 1, row 1. An element that could not be made
        // leaves its place empty, as the index still advances.
        const int column = static_cast<int>(i) % perRow;
        const int row = static_cast<int>(i) / perRow;
        made->GetTransform().SetLocalPosition({column * spacing.x, -row * spacing.y, 0.0f});
        if (auto* widget = made->Get<EmoteElementUI>())
            widget->SetData(element);
        // The id is captured by value because the element object, and the data it came from, can
        // be replaced while the handler exists.
        if (auto* tap = made->Get<GenericTapListener>())
            tap->ClickEvent = [this, id = element.id] {
                _visible = false;
                MarkDirty();
                OnPress.Raise(id);
            };
    }
}

} // namespace qel
