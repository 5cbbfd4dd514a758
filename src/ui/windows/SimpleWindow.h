#pragma once

#include "engine/scene/Component.h"
#include "ui/windows/QelWindowManager.h"

#include <any>

namespace qel {

// The plain window: keeps the data it was opened with as given. A SimpleWindow destroyed without
// being closed stays listed until the stack is next read, and raises no closed notification.
class SimpleWindow : public Component, public QelWindowManager::IWindow {
public:
    std::any AttachedData() const override { return _attachedData; }
    void SetAttachedData(std::any data) override { _attachedData = std::move(data); }
    // Closes this window through the facade.
    void Hide();

private:
    std::any _attachedData;
};

} // namespace qel
