#pragma once

#include "ui/windows/QelWindowManager.h"

namespace qel {

// Sent on the message bus after a window was opened through the facade.
class WindowOpenedEvent {
public:
    explicit WindowOpenedEvent(QelWindowManager::IWindow& window) : _window(window) {}
    QelWindowManager::IWindow& Window() const { return _window; }

private:
    QelWindowManager::IWindow& _window;
};

} // namespace qel
