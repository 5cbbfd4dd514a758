/*
 * Collects SDL events into a per-frame picture of mouse, touches, keys and typed text, which the
 * getters then read without changing it. PumpEvents first clears what lasts one frame, then feeds
 * each queued event to HandleEvent. Held buttons, held keys and live touches carry over between
 * frames, while edges, scroll and typed text start empty. The first finger down also drives the
 * mouse state through Press and Release, so code that knows only the mouse works with touch. A
 * host that drains the queue itself must have the frame state cleared before its first event, or
 * edges stay set.
 */
#include "engine/sdl/input/SdlInput.h"

#include <algorithm>

#include <SDL.h>

namespace qel {

namespace {

// SDL's button numbers (1 left, 2 middle, 3 right, 4 and 5 extra) to the primary, secondary,
// middle order.
int ButtonIndex(Uint8 sdlButton)
{
    // SDL counts middle before right, so its 2 becomes 2 and its 3 becomes 1. Any further button
    // gives -1, which the caller ignores.
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    case SDL_BUTTON_X1: return 3;
    case SDL_BUTTON_X2: return 4;
    default: return -1;
    }
}

} // namespace

SdlInput::SdlInput(SizeSource screenSize, KeyMap keys) : _screenSize(std::move(screenSize)), _keys(std::move(keys))
{
    // SDL starts with text input on; a text field turns it on when selected.
    SDL_StopTextInput();
}

bool SdlInput::mousePresent() const
{
#if defined(__ANDROID__) || defined(__IPHONEOS__)
    return false;
#else
    return true;
#endif
}

bool SdlInput::touchSupported() const
{
    // Once a finger has landed the answer stays true, even if SDL lists no touch device.
    return _sawTouch || SDL_GetNumTouchDevices() > 0;
}

glm::vec2 SdlInput::FromWindow(float x, float y) const
{
    // With a window 720 high, SDL's y of 100 becomes 620. Without a size source the height counts
    // as 0 and y comes out negated.
    const glm::ivec2 size = _screenSize ? _screenSize() : glm::ivec2(0, 0);
    return {x, static_cast<float>(size.y) - y};
}

glm::vec2 SdlInput::FromTouch(float x, float y) const
{
    // Finger coordinates run from 0 to 1 across the window: y of 0.25 in a height of 800 becomes
    // 600.
    const glm::vec2 size = _screenSize ? glm::vec2(_screenSize()) : glm::vec2(0.0f);
    return {x * size.x, (1.0f - y) * size.y};
}

void SdlInput::Press(std::size_t button)
{
    _held[button] = true;
    _down[button] = true;
}

void SdlInput::Release(std::size_t button)
{
    // The up edge needs a press seen before, so a stray release reports nothing. The down edge is
    // left alone, which lets a quick click show both edges in one frame.
    if (_held[button])
        _up[button] = true;
    _held[button] = false;
}

// Lifted touches stay in the list until the next frame, and SDL may give the same finger id to a
// new contact meanwhile. Skipping ended entries makes sure events reach the live one.
SdlInput::Touch* SdlInput::FindTouch(SDL_FingerID finger)
{
    for (Touch& t : _touches)
        if (t.finger == finger && t.state.phase != TouchPhase::Ended && t.state.phase != TouchPhase::Canceled)
            return &t;
    return nullptr;
}

void SdlInput::BeginFrame()
{
    _down = {};
    _up = {};
    _downKeys.clear();
    _scroll = {};
    _inputString.clear();
    // Lifted touches go before the reset below; otherwise their Ended phase would be overwritten
    // with Stationary and they would never leave the list.
    std::erase_if(_touches, [](const Touch& t) {
        return t.state.phase == TouchPhase::Ended || t.state.phase == TouchPhase::Canceled;
    });
    // A finger that sends no event this frame keeps this state; a motion event moves it on to
    // Moved.
    for (Touch& t : _touches) {
        t.state.phase = TouchPhase::Stationary;
        t.state.deltaPosition = {};
    }
}

void SdlInput::Poll()
{
    if (!_pumpedByHost)
        PumpEvents();
}

void SdlInput::PumpEvents()
{
    BeginFrame();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0)
        HandleEvent(event);
}

void SdlInput::HandleEvent(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_MOUSEMOTION:
        // Mouse events SDL makes up from touches are ignored, as the finger events below already
        // move the pointer.
        if (event.motion.which != SDL_TOUCH_MOUSEID)
            _mouse = FromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (event.button.which == SDL_TOUCH_MOUSEID)
            break;
        const int index = ButtonIndex(event.button.button);
        // The position is taken from the click too, so it is right even when no motion event came
        // before it.
        _mouse = FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        if (index >= 0) {
            if (event.type == SDL_MOUSEBUTTONDOWN)
                Press(static_cast<std::size_t>(index));
            else
                Release(static_cast<std::size_t>(index));
        }
        break;
    }
    case SDL_MOUSEWHEEL:
        if (event.wheel.which != SDL_TOUCH_MOUSEID) {
            // A flipped wheel reports its values with the opposite sign; turning them back gives
            // the same direction on either setting. Several wheel events in one frame add up.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            _scroll.x += event.wheel.preciseX * flip;
            _scroll.y += event.wheel.preciseY * flip;
        }
        break;
    case SDL_FINGERDOWN: {
        _sawTouch = true;
        Touch touch;
        touch.finger = event.tfinger.fingerId;
        // The smallest id not in use, as touch ids are small numbers that come back.
        std::int32_t id = 0;
        // With ids 0 and 2 in use the new touch gets 1. A touch that ended this frame still holds
        // its id until the next BeginFrame.
        while (std::any_of(_touches.begin(), _touches.end(), [&](const Touch& t) { return t.state.fingerId == id; }))
            ++id;
        touch.state.fingerId = id;
        touch.state.position = {};
        const glm::vec2 p = FromTouch(event.tfinger.x, event.tfinger.y);
        touch.state.position = {p.x, p.y};
        touch.state.phase = TouchPhase::Began;
        touch.state.tapCount = 1;
        // Asked before the new touch is added, or it would count itself and no finger could become
        // the primary one.
        const bool anyDown = std::any_of(_touches.begin(), _touches.end(), [](const Touch& t) {
            return t.state.phase != TouchPhase::Ended && t.state.phase != TouchPhase::Canceled;
        });
        _touches.push_back(touch);
        // Fingers that land while another is down never become the primary button, even after the
        // first one lifts; that waits for a landing with no finger down.
        if (!anyDown && !_primaryDown) {
            _primaryDown = true;
            _primaryFinger = touch.finger;
            _mouse = p;
            Press(0);
        }
        break;
    }
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        Touch* touch = FindTouch(event.tfinger.fingerId);
        if (!touch)
            break;
        const glm::vec2 p = FromTouch(event.tfinger.x, event.tfinger.y);
        // The delta adds up over the frame's events: moves of 3 and 4 pixels before the next
        // BeginFrame give 7.
        touch->state.deltaPosition.x += p.x - touch->state.position.x;
        touch->state.deltaPosition.y += p.y - touch->state.position.y;
        touch->state.position = {p.x, p.y};
        // A touch that lands and moves in one frame stays Began, so the start isn't missed.
        // Lifting overrides either phase, so a tap within one frame shows just Ended.
        if (event.type == SDL_FINGERUP)
            touch->state.phase = TouchPhase::Ended;
        else if (touch->state.phase != TouchPhase::Began)
            touch->state.phase = TouchPhase::Moved;
        if (_primaryDown && touch->finger == _primaryFinger) {
            _mouse = p;
            if (event.type == SDL_FINGERUP) {
                _primaryDown = false;
                Release(0);
            }
        }
        break;
    }
    case SDL_KEYDOWN:
        // Auto-repeat must not count as a new press, so repeats leave both key sets alone.
        if (event.key.repeat == 0) {
            _heldKeys.insert(event.key.keysym.sym);
            _downKeys.insert(event.key.keysym.sym);
        }
        // Outside the repeat test on purpose of effect: holding backspace adds one '\b' per
        // repeat. These keys send no SDL_TEXTINPUT, so they are added by hand, in order with the
        // typed text.
        if (_textInput) {
            if (event.key.keysym.sym == SDLK_BACKSPACE)
                _inputString.push_back('\b');
            else if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER)
                _inputString.push_back('\n');
        }
        break;
    case SDL_KEYUP:
        _heldKeys.erase(event.key.keysym.sym);
        break;
    case SDL_TEXTINPUT:
        if (_textInput) {
            // Committed text replaces what was being composed, so the composition is emptied to
            // avoid showing it twice.
            _inputString += event.text.text;
            _composition.clear();
        }
        break;
    case SDL_TEXTEDITING:
        if (_textInput)
            _composition = event.edit.text;
        break;
    case SDL_TEXTEDITING_EXT:
        if (_textInput)
            _composition = event.editExt.text ? event.editExt.text : "";
        SDL_free(event.editExt.text); // the receiver frees the long form's text
        break;
    case SDL_QUIT:
        // The flag is set here and never cleared in this code; the fall through then lets the
        // host's handler see the quit as well.
        _quitRequested = true;
        [[fallthrough]];
    default:
        if (_otherEvents)
            _otherEvents(event);
        if (event.type == SDL_DROPFILE || event.type == SDL_DROPTEXT)
            SDL_free(event.drop.file); // the receiver frees a drop's text, like the long edit form's
        break;
    }
}

bool SdlInput::GetMouseButton(std::int32_t button) const
{
    // The negative test comes before the cast, since -1 as an unsigned index would be huge. An
    // index of 5 or more reads as not held.
    return button >= 0 && static_cast<std::size_t>(button) < kButtons && _held[static_cast<std::size_t>(button)];
}

bool SdlInput::GetMouseButtonDown(std::int32_t button) const
{
    return button >= 0 && static_cast<std::size_t>(button) < kButtons && _down[static_cast<std::size_t>(button)];
}

bool SdlInput::GetMouseButtonUp(std::int32_t button) const
{
    return button >= 0 && static_cast<std::size_t>(button) < kButtons && _up[static_cast<std::size_t>(button)];
}

InputTouch SdlInput::GetTouch(std::int32_t index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= _touches.size())
        return {};
    return _touches[static_cast<std::size_t>(index)].state;
}

bool SdlInput::AnyHeld(const std::vector<KeyMap::Key>& keys) const
{
    return std::any_of(keys.begin(), keys.end(), [&](KeyMap::Key k) { return _heldKeys.contains(k); });
}

float SdlInput::GetAxisRaw(std::string_view axisName) const
{
    const KeyMap::Axis* axis = _keys.FindAxis(axisName);
    if (!axis)
        return 0;
    // Opposite keys held together cancel out to 0; two keys of the same side still count as 1.
    return (AnyHeld(axis->positive) ? 1.0f : 0.0f) - (AnyHeld(axis->negative) ? 1.0f : 0.0f);
}

bool SdlInput::GetButtonDown(std::string_view buttonName) const
{
    const KeyMap::Button* button = _keys.FindButton(buttonName);
    return button && std::any_of(button->keys.begin(), button->keys.end(), [&](KeyMap::Key k) { return _downKeys.contains(k); });
}

void SdlInput::SetTextInput(bool active, Rect area)
{
    if (active) {
        const glm::ivec2 size = _screenSize ? _screenSize() : glm::ivec2(0, 0);
        // SDL wants the top-left corner with y down. An area at y 100 and 30 high in a window 720
        // high gets a top of 720 - 130 = 590.
        SDL_Rect rect{static_cast<int>(area.x), size.y - static_cast<int>(area.y + area.height),
                      static_cast<int>(area.width), static_cast<int>(area.height)};
        SDL_SetTextInputRect(&rect);
        _compositionPos = {area.x, area.y};
        // The rectangle is renewed on each active call, so a moving field keeps its input area,
        // while SDL is started just on the change from off to on.
        if (!_textInput)
            SDL_StartTextInput();
    } else if (_textInput) {
        SDL_StopTextInput();
        _composition.clear();
    }
    _textInput = active;
}

} // namespace qel
