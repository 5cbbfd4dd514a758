#pragma once

#include "engine/scene/Component.h"
#include "engine/text/ITextComponent.h"
#include "engine/views/ISpriteView.h"
#include "engine/text/ITextArea.h"

#include <string>

namespace qel::test {

// A sprite view that only remembers what it was told.
class FakeSprite final : public Component, public ISpriteView {
public:
    void ShowSprite(const AssetPath& value) override { sprite = value.path; }
    void SetDrawSize(glm::vec2 value) override { size = value; }
    std::string sprite;
    glm::vec2 size{0.0f};
};

// A label that only remembers its text and area.
class FakeLabel final : public Component, public ITextComponent, public ITextArea {
public:
    const std::string& Text() const override { return _text; }
    void SetText(std::string value) override { _text = std::move(value); }
    void SetTextArea(glm::vec2 value) override { area = value; }
    glm::vec2 area{0.0f};

private:
    std::string _text;
};

} // namespace qel::test
