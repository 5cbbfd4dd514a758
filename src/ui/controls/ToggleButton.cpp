/*
 * Keeps a flag and the visibility of a child object in step, with Apply as the one place that
 * changes both.
 */
#include "ui/controls/ToggleButton.h"

#include "engine/prefabs/FieldVisitor.h"
#include "engine/scene/SceneObject.h"

namespace qel {

void ToggleButton::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("isToggle", _isToggle);
}

void ToggleButton::Initialize()
{
    // Dropped first, so running this again cannot keep a child found earlier. The first direct
    // child with the name wins.
    _check = nullptr;
    const Transform& transform = GetTransform();
    for (std::int32_t i = 0; i < transform.ChildCount(); ++i)
        if (SceneObject& child = transform.GetChild(i)->Owner(); child.Name() == "Check") {
            _check = child;
            break;
        }
    Apply(_isToggle);
}

void ToggleButton::Apply(bool checked)
{
    _isToggle = checked;
    if (SceneObject* check = _check.Get())
        check->SetActive(checked);
}

void ToggleButton::Click()
{
    Apply(!_isToggle);
}

} // namespace qel
