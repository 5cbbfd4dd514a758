#pragma once

#include <string>

namespace qel {

// What a component that shows a text offers (the text renderer, the canvas text): what the
// localization helpers write into. An interface beside Component, not a component itself, so a
// drawing component (a Renderer) can be one; SceneObject::Get<ITextComponent>() finds it.
class ITextComponent {
public:
    virtual ~ITextComponent() = default;
    virtual const std::string& Text() const = 0;
    virtual void SetText(std::string text) = 0;
};

} // namespace qel
