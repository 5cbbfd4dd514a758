#pragma once

#include "engine/core/Ref.h"
#include "ui/windows/SimpleWindow.h"

namespace qel {

class GenericTapListener;
class RadioSelection;

// The language choice: radio buttons named by language code ("en", "ru"). The one named like
// the "lang" setting is selected when the popup shows (none when the setting names no button);
// the selected code is stored as "lang" each frame, so the language changes at the next start.
// The close listener closes the popup. Main thread only.
class SelectLangPopupUI final : public SimpleWindow {
public:
    void VisitFields(FieldVisitor& visitor) override;

    Ref<GenericTapListener> ButtonClose;
    Ref<RadioSelection> Buttons;

protected:
    void OnWake() override;
    void OnEnabled() override;
    void OnFrame() override;
};

} // namespace qel
