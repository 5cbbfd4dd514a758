#pragma once

namespace qel {

class Component;

// Screen pixels per local unit of the component's object under the main camera (vertical
// scale): the size text is rasterised at. 100 without a main camera.
float ScreenPixelsPerUnit(const Component& component);

} // namespace qel
