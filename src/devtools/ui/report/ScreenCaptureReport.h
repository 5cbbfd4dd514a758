#pragma once

#include "devtools/report/DebugReport.h"

namespace qel {

class SdlRenderer;

// The report's "Screen" image: the last drawn frame at its own size, as PNG. Only for a report
// made with images.
class ScreenCaptureReport final : public DebugReport::Component {
public:
    // The client's renderer while the developer windows live (set by DebugGui); null: no image.
    static inline SdlRenderer* Renderer = nullptr;
    void Append(DebugReport& report) override;
};

} // namespace qel
