#pragma once

#include "engine/scene/Component.h"

#include <optional>

namespace qel {

// Reports "AppStatus" ["Minimized"] when the application goes to the background and ["Active"]
// when it comes back: from the host's pause notification, or seen in the main-thread
// dispatcher's pause flag at the next frame. Each change is reported once. Main thread only.
class AppStatusStats final : public Component {
public:
    void OnApplicationPause(bool paused);

protected:
    void OnFrame() override;

private:
    std::optional<bool> _paused; // the state last reported; none before the first change
};

} // namespace qel
