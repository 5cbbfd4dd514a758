#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <functional>
#include <string>

namespace qel {

class Button;
class SceneObject;

// The maintenance screen: a header, a text and a retry button shown only when a retry action
// is given. When it starts it hides every loading overlay. Main thread only.
class MaintenanceUI final : public Component {
public:
    Ref<SceneObject> header; // carries an ITextComponent
    Ref<SceneObject> text;   // carries an ITextComponent
    Ref<Button> retryButton;

    void Setup(const std::string& headerText, const std::string& messageText, std::function<void()> onRetry);

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnStart() override;
};

} // namespace qel
