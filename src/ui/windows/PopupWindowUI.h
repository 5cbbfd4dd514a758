#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "ui/taps/InterfaceRef.h"
#include "ui/windows/QelWindowManager.h"

namespace qel {

class GenericTapListener;

// Placed on popup templates: a tap on the area around the popup (`backgroundCollider`) or on its
// close button closes the window on the same object. Both listeners are optional.
class PopupWindowUI final : public Component {
public:
    void HideWindow();

    void VisitFields(FieldVisitor& visitor) override;

    Ref<GenericTapListener> backgroundCollider;
    Ref<GenericTapListener> closeButton;

protected:
    void OnWake() override;

private:
    InterfaceRef<QelWindowManager::IWindow> _window; // on the same object
};

} // namespace qel
