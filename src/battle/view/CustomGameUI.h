#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace qel {

// The main menu's debug panel: a text field for a custom match token, for builds with debug
// features only. The enabled panel is `current`. In a build without debug features it
// deactivates its object for good when it starts. Each frame its token field shows only while
// the main menu is in mode Main (1). Owned by its object; main thread only.
//
// The two inputs come from the client application, which sits above the battle client: the boot
// sets AllowDebugFeatures once, and the main menu's first-screen controller sets MenuMode to
// read its mode (none: not in the main menu). Both are process-wide and main-thread only.
class CustomGameUI final : public Component {
public:
    static constexpr std::int32_t MainMode = 1;
    static inline bool AllowDebugFeatures = false;
    static inline std::function<std::optional<std::int32_t>()> MenuMode;

    // The text of the enabled panel's token field; none when no panel is enabled (or it has no
    // text field).
    static std::optional<std::string> CustomToken();
    static CustomGameUI* Current() { return current.Get(); }

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnStart() override;
    void OnFrame() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    static inline Ref<CustomGameUI> current;
    Ref<SceneObject> token; // the object of the token field's text
};

} // namespace qel
