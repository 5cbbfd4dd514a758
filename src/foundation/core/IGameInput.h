#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qel {

struct InputVector2 {
    float x = 0;
    float y = 0;
};

struct InputVector3 {
    float x = 0;
    float y = 0;
    float z = 0;
};

enum class IMECompositionMode : std::int32_t { Auto = 0, On = 1, Off = 2 };

enum class TouchPhase : std::int32_t { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

// One touch of the current frame, positions in screen pixels.
struct InputTouch {
    std::int32_t fingerId = 0;
    InputVector2 position;
    InputVector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
    std::int32_t tapCount = 0;
};

// The input service of the registry: what the platform's input reports this frame. Main thread
// only. Names keep the platform's spelling.
class IGameInput {
public:
    virtual ~IGameInput() = default;

    virtual std::string compositionString() const = 0;
    virtual IMECompositionMode imeCompositionMode() const = 0;
    virtual InputVector2 compositionCursorPos() const = 0;
    virtual bool mousePresent() const = 0;
    // The pointer position in screen pixels (origin bottom left): two components, the platform's
    // depth component dropped.
    virtual InputVector2 mousePosition() const = 0;
    virtual InputVector2 mouseScrollDelta() const = 0;
    virtual bool touchSupported() const = 0;
    virtual std::int32_t touchCount() const = 0;
    virtual bool GetMouseButton(std::int32_t button) const = 0;
    virtual bool GetMouseButtonDown(std::int32_t button) const = 0;
    virtual bool GetMouseButtonUp(std::int32_t button) const = 0;
    virtual InputTouch GetTouch(std::int32_t index) const = 0;
    virtual float GetAxisRaw(std::string_view axisName) const = 0;
    virtual bool GetButtonDown(std::string_view buttonName) const = 0;
};

} // namespace qel
