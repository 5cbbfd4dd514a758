#pragma once

#include <string>

namespace qel {

// What screens use of a single-line text field: its text and focusing it (which brings up the
// on-screen keyboard where there is one). An interface beside the field's component;
// SceneObject::Get<ITextInput>() finds it. Main thread only.
class ITextInput {
public:
    virtual ~ITextInput() = default;
    virtual const std::string& InputText() const = 0;
    virtual void SetInputText(std::string text) = 0;
    virtual void Focus() = 0;
};

} // namespace qel
