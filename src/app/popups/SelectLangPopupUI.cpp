/*
 * Ties a group of radio buttons to the "lang" setting through the names of their scene objects.
 * Enabling the popup reads the setting and selects the matching button; each frame then writes the
 * selected button's name back.
 */
#include "app/popups/SelectLangPopupUI.h"

#include "app/settings/PlayerGameSettings.h"
#include "engine/prefabs/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "ui/controls/RadioSelection.h"
#include "ui/taps/GenericTapListener.h"

#include "engine/scene/Transform.h"

namespace qel {

namespace {
// The first radio button named `name` in the tree below `object`, inactive ones included.
RadioButton* FindNamed(SceneObject& object, const std::string& name)
{
    // Depth first, the object itself before its children. An object with the right name but no
    // RadioButton does not match, and the search goes on below it.
    if (RadioButton* button = object.Get<RadioButton>(); button && object.Name() == name)
        return button;
    Transform& transform = object.GetTransform();
    for (std::int32_t i = 0; i < transform.ChildCount(); ++i)
        if (RadioButton* found = FindNamed(transform.GetChild(i)->Owner(), name))
            return found;
    return nullptr;
}
} // namespace

void SelectLangPopupUI::OnWake()
{
    if (GenericTapListener* close = ButtonClose.Get())
        close->ClickEvent = [this] { Hide(); };
}

void SelectLangPopupUI::OnEnabled()
{
    RadioSelection* selection = Buttons.Get();
    if (!selection)
        return;
    const std::string lang = PlayerGameSettings::GetString("lang").value_or("");
    // An empty setting skips the lookup, so a button with an empty name is not picked by accident.
    selection->SetSelection(lang.empty() ? nullptr : FindNamed(selection->Owner(), lang));
}

void SelectLangPopupUI::OnFrame()
{
    const RadioSelection* selection = Buttons.Get();
    // With nothing selected the stored setting stays untouched. The object's name is the stored
    // value, so renaming a button in the prefab changes the code that is saved.
    if (const RadioButton* selected = selection ? selection->CurrentSelection() : nullptr)
        PlayerGameSettings::SetString("lang", selected->Owner().Name());
}

void SelectLangPopupUI::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("ButtonClose", ButtonClose);
    visitor.Field("Buttons", Buttons);
}

} // namespace qel
