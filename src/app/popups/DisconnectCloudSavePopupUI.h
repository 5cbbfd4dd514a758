#pragma once

#include "engine/core/Ref.h"
#include "ui/popups/DisconnectCloudSavePopupData.h"
#include "ui/widgets/DirtyWindow.h"

namespace qel {

class Button;
class LocalizeTextComponent;

// The confirmation to disconnect a cloud-save account: its texts name the platform (argument
// {0} of their localized templates); cancel closes it, disconnect closes it and then runs the
// data's action. Opened by WindowsUI::ShowDisconnectCloudSavePopup. Main thread only.
class DisconnectCloudSavePopupUI final : public DirtyWindow<DisconnectCloudSavePopupData> {
public:
    using Data = DisconnectCloudSavePopupData;

    void VisitFields(FieldVisitor& visitor) override;

    Ref<Button> cancelButton;
    Ref<Button> disconnectButton;
    Ref<LocalizeTextComponent> descriptionText;
    Ref<LocalizeTextComponent> headerText;

protected:
    void OnWake() override;
    void Validate() override;
};

} // namespace qel
