/*
 * Lays out the children of a viewport object as a column or a grid and fits a BoxCollider2D to the
 * content height. A pass measures first and places afterwards: GetChildSize also writes the common
 * scale to an active child, the total height sizes the collider, then PlaceChild sets the
 * children's transforms. Content starts at local y 0 and runs downward, so rows sit at negative y
 * while heights are returned as positive distances.
 */
#include "ui/lists/QelLayoutBase.h"

#include "engine/core/ObjectLog.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/prefabs/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "ui/layout/Utilities.h"

#include <glm/geometric.hpp>

namespace qel {
namespace {

bool IsZero(glm::vec3 v) { return glm::dot(v, v) < 1e-10f; }

// Writes only what changes, so a settled list does not dirty its rows' subtrees every frame.
void SetScale(Transform& t, glm::vec3 scale)
{
    if (t.LocalScale() != scale)
        t.SetLocalScale(scale);
}

} // namespace

std::int32_t QelLayoutBase::GetActiveChildCount() const
{
    const SceneObject* root = viewport.Get();
    if (!root)
        return 0;
    std::int32_t n = 0;
    const Transform& t = root->GetTransform();
    for (std::int32_t i = 0; i < t.ChildCount(); ++i)
        n += t.GetChild(i)->Owner().ActiveSelf() ? 1 : 0;
    return n;
}

glm::vec3 QelLayoutBase::GetChildSize(Transform& child) const
{
    if (!child.Owner().ActiveSelf())
        return {0, 0, 0};
    SetScale(child, {childScale.x, childScale.y, child.LocalScale().z});
    const glm::vec3 size = Utilities::GetLocalBounds(child.Owner(), {}).Size();
    // The local size leaves out the child's own scale, so it is multiplied back in: a local height
    // of 2 at scale 0.5 takes up 1.
    return {size.x * childScale.x, size.y * childScale.y, 0};
}

BoxCollider2D* QelLayoutBase::Required()
{
    auto* collider = Get<BoxCollider2D>();
    if (collider && viewport)
        return collider;
    // The flag limits a persisting problem to one log entry, however often Layout runs.
    if (!_reported) {
        _reported = true;
        ObjectLog::Error(collider ? "The list layout has no viewport" : "The list layout needs a BoxCollider2D", this);
    }
    return nullptr;
}

void QelLayoutBase::PlaceChild(Transform& child, glm::vec3 position, glm::vec2 scale)
{
    if (child.LocalPosition() != position)
        child.SetLocalPosition(position);
    SetScale(child, {scale.x, scale.y, child.LocalScale().z});
    // The quaternion takes w first, so this is the identity: a placed child loses any rotation of
    // its own.
    if (child.LocalRotation() != glm::quat(1, 0, 0, 0))
        child.SetLocalRotation(glm::quat(1, 0, 0, 0));
}

void QelLayoutBase::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("viewport", viewport);
    visitor.Field("childScale", childScale);
}

float QelVLayout::CalcTotalHeight()
{
    return GetChildVPosition(viewport ? viewport->GetTransform().ChildCount() : 0);
}

// Sums the room taken by the children before `index`: with heights 2 and 3 and a gap of 0.5, index
// 1 gives 2.5 and index 2 gives 6. CalcTotalHeight passes the child count to sum them all.
float QelVLayout::GetChildVPosition(std::int32_t index)
{
    SceneObject* root = viewport.Get();
    if (!root)
        return 0;
    Transform& t = root->GetTransform();
    float sum = 0;
    for (std::int32_t i = 0; i < index && i < t.ChildCount(); ++i) {
        Transform& child = *t.GetChild(i);
        // An inactive child takes no room in Layout, so it counts neither height nor gap.
        if (child.Owner().ActiveSelf())
            sum += GetChildSize(child).y + yGap;
    }
    return sum;
}

void QelVLayout::Layout()
{
    BoxCollider2D* collider = Required();
    if (!collider)
        return;
    const float total = CalcTotalHeight();
    collider->SetSize({collider->Size().x, total});
    // The offset is the collider's centre, so half the height down puts its top edge at y 0, where
    // the first row starts.
    collider->SetOffset({collider->Offset().x, -total / 2});
    const float width = collider->Size().x;
    Transform& t = viewport->GetTransform();
    float y = 0;
    for (std::int32_t i = 0; i < t.ChildCount(); ++i) {
        Transform& child = *t.GetChild(i);
        if (!child.Owner().ActiveInHierarchy())
            continue;
        const float h = GetChildSize(child).y;
        // Rows are placed by their centres: heights 2 and 3 with a gap of 0.5 give y -1 and -4.
        PlaceChild(child, {width / 2, y - h / 2, 0}, childScale);
        y -= h + yGap;
    }
}

void QelVLayout::VisitFields(FieldVisitor& visitor)
{
    QelLayoutBase::VisitFields(visitor);
    visitor.Field("yGap", yGap);
}

// The first active child with a measurable size sets the cell for the whole grid; later children
// of other sizes do not change it.
glm::vec3 QelGridLayout::GetChildSize()
{
    SceneObject* root = viewport.Get();
    if (!root)
        return {0, 0, 0};
    Transform& t = root->GetTransform();
    for (std::int32_t i = 0; i < t.ChildCount(); ++i) {
        const glm::vec3 size = QelLayoutBase::GetChildSize(*t.GetChild(i));
        if (!IsZero(size))
            return size;
    }
    return {0, 0, 0};
}

float QelGridLayout::CalcTotalHeight()
{
    const glm::vec3 cell = GetChildSize();
    if (IsZero(cell))
        return 0;
    // A nonzero cell implies an active child, so the count is at least 1 here. Seven children in
    // three columns give q = 2: three rows and two gaps.
    const std::int32_t q = (GetActiveChildCount() - 1) / Columns();
    return cell.y * static_cast<float>(q + 1) + yGap * static_cast<float>(q);
}

void QelGridLayout::Layout()
{
    const glm::vec3 cell = GetChildSize();
    if (IsZero(cell))
        return;
    BoxCollider2D* collider = Required();
    if (!collider)
        return;
    const float total = CalcTotalHeight();
    collider->SetSize({collider->Size().x, total});
    collider->SetOffset({collider->Offset().x, -total / 2});
    const std::int32_t n = Columns();
    Transform& t = viewport->GetTransform();
    std::int32_t i = 0;
    for (std::int32_t k = 0; k < t.ChildCount(); ++k) {
        Transform& child = *t.GetChild(k);
        if (!child.Owner().ActiveInHierarchy())
            continue;
        // `i` counts only placed children, so skipped ones leave no hole. With three columns, i =
        // 4 falls in row 1, column 1.
        const std::int32_t row = i / n;
        const std::int32_t column = i - row * n;
        PlaceChild(child,
                   {cell.x / 2 + (xGap + cell.x) * static_cast<float>(column),
                    -(yGap + cell.y) * static_cast<float>(row) - cell.y / 2, 0},
                   childScale);
        ++i;
    }
}

void QelGridLayout::VisitFields(FieldVisitor& visitor)
{
    QelLayoutBase::VisitFields(visitor);
    visitor.Field("objectsInRow", objectsInRow);
    visitor.Field("yGap", yGap);
    visitor.Field("xGap", xGap);
}

} // namespace qel
