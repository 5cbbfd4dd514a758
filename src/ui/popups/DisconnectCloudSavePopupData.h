#pragma once

#include <functional>
#include <string>
#include <utility>

namespace qel {

// The data of the confirmation to disconnect a cloud-save account: the platform's display name
// (argument {0} of the popup's texts) and what disconnecting does. Read-only once made.
class DisconnectCloudSavePopupData {
public:
    DisconnectCloudSavePopupData() = default;
    DisconnectCloudSavePopupData(std::string platformName, std::function<void()> disconnectAction)
        : _platformName(std::move(platformName)), _disconnectAction(std::move(disconnectAction))
    {
    }
    const std::string& PlatformName() const { return _platformName; }
    const std::function<void()>& DisconnectAction() const { return _disconnectAction; }

private:
    std::string _platformName;
    std::function<void()> _disconnectAction;
};

} // namespace qel
