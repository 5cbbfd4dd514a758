#pragma once

#include "foundation/core/IGameInput.h"

namespace qel {

class IInputBackend;

// The client's input source (IGameInput in the service registry): every member forwards to the
// engine's platform input unchanged (the pointer in screen pixels, origin bottom left, two
// components). The platform input reports the first touch as the primary mouse button too, which
// the tap dispatcher relies on. `platform` is the engine's input backend and must outlive every
// call made on this: the client host owns both, frees the engine's scenes (the only callers) first
// and drops the registration right after the engine. Main thread only.
class VantorInput final : public IGameInput {
public:
    explicit VantorInput(const IInputBackend& platform) : _platform(platform) {}

    std::string compositionString() const override;
    IMECompositionMode imeCompositionMode() const override;
    InputVector2 compositionCursorPos() const override;
    bool mousePresent() const override;
    InputVector2 mousePosition() const override;
    InputVector2 mouseScrollDelta() const override;
    bool touchSupported() const override;
    std::int32_t touchCount() const override;
    bool GetMouseButton(std::int32_t button) const override;
    bool GetMouseButtonDown(std::int32_t button) const override;
    bool GetMouseButtonUp(std::int32_t button) const override;
    InputTouch GetTouch(std::int32_t index) const override;
    float GetAxisRaw(std::string_view axisName) const override;
    bool GetButtonDown(std::string_view buttonName) const override;

private:
    const IInputBackend& _platform;
};

} // namespace qel
