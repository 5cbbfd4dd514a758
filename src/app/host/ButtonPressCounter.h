#pragma once

#include "engine/core/Ref.h"
#include "engine/prefabs/AssetPath.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace qel {

class Button;

// The press probe of the client's test scene: gives `button` a click action that counts its
// presses, writes "Pressed N" into the text on `label`, shows `pressedSprite` on the sprite of
// `lamp`, and writes "Test button pressed N" to the engine log, so a press made through
// the input source shows on screen and in the client's output. The button may outlive the
// counter: a press after the counter is gone does nothing. Main thread only.
class ButtonPressCounter final : public Component {
public:
    std::int32_t Presses() const { return _presses; }

    // "button", "label", "lamp", "pressedSprite".
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnStart() override;

private:
    void Pressed();

    Ref<Button> _button;
    Ref<SceneObject> _label;
    Ref<SceneObject> _lamp;
    AssetPath _pressedSprite;
    std::int32_t _presses = 0;
};

} // namespace qel
