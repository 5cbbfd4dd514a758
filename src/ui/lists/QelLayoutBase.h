#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "ui/lists/IVerticalLayoutSize.h"

#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace qel {

class BoxCollider2D;

// Base of the list layouts: every frame it lays out the direct children of `viewport` from
// scratch, forcing `childScale` on them, and resizes the 2D box collider on its own object to
// the content. Without a viewport or that collider nothing is laid out (written once to the
// engine log). Lists grow downwards from the layout object's origin.
class QelLayoutBase : public Component, public IVerticalLayoutSize {
public:
    Ref<SceneObject> viewport;
    glm::vec2 childScale{1.0f, 1.0f};

    float CalcTotalHeight() override { return 0; }
    virtual void Layout() = 0;

    // Direct children of the viewport whose own active flag is set.
    std::int32_t GetActiveChildCount() const;
    // (0, 0, 0) for a child whose own flag is off; else applies the child scale to it and
    // returns its measured local box size times the child scale.
    glm::vec3 GetChildSize(Transform& child) const;

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnFrame() override { Layout(); }
    // The collider and viewport the layout needs, or null (logged once).
    BoxCollider2D* Required();
    static void PlaceChild(Transform& child, glm::vec3 position, glm::vec2 scale);

private:
    bool _reported = false;
};

// A column: each child centred on half the collider's width, stacked top-down with `yGap`
// below every child (the last one included). Inactive children take no room.
class QelVLayout final : public QelLayoutBase {
public:
    float yGap = 0;

    float CalcTotalHeight() override;
    // The height of the children before `index` with their gaps: the distance from the top to
    // the top edge of child `index` (stops at the last child).
    float GetChildVPosition(std::int32_t index);
    void Layout() override;
    void VisitFields(FieldVisitor& visitor) override;
};

// A grid of equal cells (the size of the first child that measures non-zero), filled left to
// right from the origin, top row first; no gap below the last row.
class QelGridLayout final : public QelLayoutBase {
public:
    std::int32_t objectsInRow = 1; // taken as at least 1
    float yGap = 0;
    float xGap = 0;

    glm::vec3 GetChildSize();
    float CalcTotalHeight() override;
    void Layout() override;
    void VisitFields(FieldVisitor& visitor) override;

private:
    std::int32_t Columns() const { return objectsInRow < 1 ? 1 : objectsInRow; }
};

} // namespace qel
