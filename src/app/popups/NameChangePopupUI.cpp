#include "app/popups/NameChangePopupUI.h"

#include "engine/prefabs/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/views/ITextInput.h"
#include "ui/controls/Button.h"
#include "ui/facade/UI.h"

namespace qel {

namespace {
ITextInput* InputOf(SceneObject* object)
{
    return object ? object->Get<ITextInput>() : nullptr;
}
} // namespace

void NameChangePopupUI::OnWake()
{
    if (Button* ok = ButtonOK.Get())
        ok->ClickEvent = [this] { Ok(); };
    Owner().SetActive(false);
}

void NameChangePopupUI::Validate()
{
    if (ITextInput* input = InputOf(InputField.Get()))
        input->SetInputText(data().predefinedName.value_or(""));
}

void NameChangePopupUI::OnEnabled()
{
    _nameSet = false;
    StartRoutine([](Ref<SceneObject> field) -> Routine {
        co_await WaitSeconds{FOCUS_DELAY};
        if (ITextInput* input = InputOf(field.Get()))
            input->Focus();
    }(InputField));
}

void NameChangePopupUI::Ok()
{
    // An accepted name closes the popup at the end of the frame; a second OK tap before that
    // must not hand the name over again.
    if (_nameSet)
        return;
    const ITextInput* input = InputOf(InputField.Get());
    const std::optional<std::string> name = input ? std::optional<std::string>(input->InputText()) : std::nullopt;
    // Copied: the handler may close this popup.
    const auto handler = data().onNameChange;
    const GameError error = handler ? handler(name) : GameError();
    if (error) {
        UI::ShowError(error);
        return;
    }
    _nameSet = true;
    Hide();
}

void NameChangePopupUI::OnDisabled()
{
    if (_nameSet || !data().onNameChange)
        return;
    _nameSet = true; // once, however the popup goes away
    const auto handler = data().onNameChange;
    handler(std::nullopt);
}

void NameChangePopupUI::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("ButtonOK", ButtonOK);
    visitor.Field("InputField", InputField);
}

} // namespace qel
