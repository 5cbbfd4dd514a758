#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <string>

namespace qel {

// The text part of the loading overlay template: `textObject` carries the label's
// ITextComponent. Main thread only.
class LoadingPopupUI final : public Component {
public:
    // Empty without a label.
    std::string Text() const;
    void SetText(std::string value);

    void VisitFields(FieldVisitor& visitor) override;

    Ref<SceneObject> textObject;
};

} // namespace qel
