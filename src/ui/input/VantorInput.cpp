/*
 * Adapts the engine's input backend to the game's input interface by plain delegation. It keeps no
 * state of its own, so each answer is whatever the backend reports at the time of the call, and
 * any conversion of touches to mouse buttons has to happen there.
 */
#include "ui/input/VantorInput.h"

#include "engine/backends/IInputBackend.h"

namespace qel {

std::string VantorInput::compositionString() const { return _platform.compositionString(); }
IMECompositionMode VantorInput::imeCompositionMode() const { return _platform.imeCompositionMode(); }
InputVector2 VantorInput::compositionCursorPos() const { return _platform.compositionCursorPos(); }
bool VantorInput::mousePresent() const { return _platform.mousePresent(); }
InputVector2 VantorInput::mousePosition() const { return _platform.mousePosition(); }
InputVector2 VantorInput::mouseScrollDelta() const { return _platform.mouseScrollDelta(); }
bool VantorInput::touchSupported() const { return _platform.touchSupported(); }
std::int32_t VantorInput::touchCount() const { return _platform.touchCount(); }
// Held, down and up are three separate backend queries; none is derived from another here.
bool VantorInput::GetMouseButton(std::int32_t button) const { return _platform.GetMouseButton(button); }
bool VantorInput::GetMouseButtonDown(std::int32_t button) const { return _platform.GetMouseButtonDown(button); }
bool VantorInput::GetMouseButtonUp(std::int32_t button) const { return _platform.GetMouseButtonUp(button); }
// The index goes on as given, so the backend decides what one outside touchCount() yields.
InputTouch VantorInput::GetTouch(std::int32_t index) const { return _platform.GetTouch(index); }
float VantorInput::GetAxisRaw(std::string_view axisName) const { return _platform.GetAxisRaw(axisName); }
bool VantorInput::GetButtonDown(std::string_view buttonName) const { return _platform.GetButtonDown(buttonName); }

} // namespace qel
