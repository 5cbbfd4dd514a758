#pragma once

#include "engine/backends/IInputBackend.h"
#include "engine/sdl/input/KeyMap.h"

#include <array>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <SDL_events.h>

#include <glm/vec2.hpp>

namespace qel {

// The input backend on SDL's event queue. Poll (at the start of every engine frame) drains the
// queue and turns the events into this frame's state:
// - positions in screen pixels with the origin at the bottom left (SDL's y flipped against the
//   screen height), touches from their normalised coordinates;
// - mouse buttons 0 primary, 1 secondary, 2 middle, with Down/Up edges of this frame (a press
//   and release within one frame shows both edges);
// - the touch that lands while no finger is down is also the primary mouse button and the
//   mouse position until it lifts ("touch 0 is button 0"); touches are Began, Moved or
//   Stationary while down, and Ended or Canceled in the frame they lift, gone the next;
// - named axes and virtual buttons from the key map;
// - while text input is on: committed text (and '\b' for backspace, '\n' for return) in
//   inputString, and the input method's composition in compositionString until it commits.
// Other events (quit, window) go to the handler a host sets; a quit also sets QuitRequested.
// `screenSize` gives the size of the space SDL reports events in (the window's size).
// Main thread only; needs an SdlRuntime.
class SdlInput final : public IInputBackend {
public:
    using SizeSource = std::function<glm::ivec2()>;
    using EventHandler = std::function<void(const SDL_Event&)>;

    explicit SdlInput(SizeSource screenSize, KeyMap keys = {});

    // Drains SDL's queue into this frame's state, unless the host pumps the events itself.
    void Poll() override;
    // For a host that fixes its frame as "SDL events first, then the rest": with this set, Poll
    // does nothing and the host calls PumpEvents at the top of each frame instead.
    void SetPumpedByHost(bool pumpedByHost) { _pumpedByHost = pumpedByHost; }
    // Starts this frame's state (edges, scroll, typed text and lifted touches cleared) and
    // drains SDL's queue into it.
    void PumpEvents();
    // One event, as Poll hands it on; for hosts that drain the queue themselves.
    void HandleEvent(const SDL_Event& event);
    // Receives the events the input does not consume (quit, window, drop, ...). A drop event's
    // text is freed when the handler returns: copy it to keep it.
    void SetEventHandler(EventHandler handler) { _otherEvents = std::move(handler); }
    bool QuitRequested() const { return _quitRequested; }
    const KeyMap& Keys() const { return _keys; }

    std::string compositionString() const override { return _composition; }
    IMECompositionMode imeCompositionMode() const override { return IMECompositionMode::Auto; }
    // The bottom-left corner of the area text input was last turned on for.
    InputVector2 compositionCursorPos() const override { return _compositionPos; }
    bool mousePresent() const override;
    InputVector2 mousePosition() const override { return {_mouse.x, _mouse.y}; }
    InputVector2 mouseScrollDelta() const override { return _scroll; }
    bool touchSupported() const override;
    std::int32_t touchCount() const override { return static_cast<std::int32_t>(_touches.size()); }
    bool GetMouseButton(std::int32_t button) const override;
    bool GetMouseButtonDown(std::int32_t button) const override;
    bool GetMouseButtonUp(std::int32_t button) const override;
    // An empty touch for an index out of range.
    InputTouch GetTouch(std::int32_t index) const override;
    // 0 for a name the key map lacks.
    float GetAxisRaw(std::string_view axisName) const override;
    // False for a name the key map lacks.
    bool GetButtonDown(std::string_view buttonName) const override;

    std::string_view inputString() const override { return _inputString; }
    void SetTextInput(bool active, Rect area) override;

private:
    static constexpr std::size_t kButtons = 5;
    struct Touch {
        SDL_FingerID finger = 0;
        InputTouch state;
    };

    void BeginFrame();
    bool _pumpedByHost = false;
    glm::vec2 FromWindow(float x, float y) const;
    glm::vec2 FromTouch(float x, float y) const;
    void Press(std::size_t button);
    void Release(std::size_t button);
    Touch* FindTouch(SDL_FingerID finger);
    bool AnyHeld(const std::vector<KeyMap::Key>& keys) const;

    SizeSource _screenSize;
    KeyMap _keys;
    EventHandler _otherEvents;
    glm::vec2 _mouse{0.0f};
    InputVector2 _scroll;
    std::array<bool, kButtons> _held{};
    std::array<bool, kButtons> _down{};
    std::array<bool, kButtons> _up{};
    std::vector<Touch> _touches;
    SDL_FingerID _primaryFinger = 0;
    bool _primaryDown = false;   // a touch is acting as the primary button
    bool _sawTouch = false;
    std::set<KeyMap::Key> _heldKeys;
    std::set<KeyMap::Key> _downKeys;
    bool _textInput = false;
    std::string _inputString;
    std::string _composition;
    InputVector2 _compositionPos;
    bool _quitRequested = false;
};

} // namespace qel
