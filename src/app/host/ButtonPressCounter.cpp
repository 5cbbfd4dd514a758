/*
 * Counts the clicks of a test button and shows each on a label, a lamp and the log. OnStart hooks
 * Pressed to the button, so the fields must be filled in before then.
 */
#include "app/host/ButtonPressCounter.h"

#include "engine/prefabs/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/ITextComponent.h"
#include "engine/views/ISpriteView.h"
#include "foundation/core/EngineLog.h"
#include "ui/controls/Button.h"

#include <string>

namespace qel {

void ButtonPressCounter::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("button", _button);
    visitor.Field("label", _label);
    visitor.Field("lamp", _lamp);
    visitor.Field("pressedSprite", _pressedSprite);
}

void ButtonPressCounter::OnStart()
{
    // The button may outlive this counter: its action holds a handle, not the counter itself.
    if (Button* button = _button.Get())
        button->ClickEvent = [self = Ref<ButtonPressCounter>(this)] {
            if (ButtonPressCounter* counter = self.Get())
                counter->Pressed();
        };
}

void ButtonPressCounter::Pressed()
{
    // Raised before the text is built, so the first press reads "Pressed 1".
    ++_presses;
    const std::string count = std::to_string(_presses);
    // Label and lamp are optional: a missing object, or one without the needed component, is
    // skipped while the press is still counted and logged.
    if (SceneObject* label = _label.Get())
        if (auto* text = label->Get<ITextComponent>())
            text->SetText("Pressed " + count);
    if (SceneObject* lamp = _lamp.Get())
        if (auto* sprite = lamp->Get<ISpriteView>())
            sprite->ShowSprite(_pressedSprite);
    EngineLog::Log("Test button pressed " + count);
}

} // namespace qel
