/*
 * Adds the screen to a report as a callback that saves the renderer's picture to the file it is
 * given.
 */
#include "devtools/ui/report/ScreenCaptureReport.h"

#include "engine/sdl/render/SdlRenderer.h"

namespace qel {

void ScreenCaptureReport::Append(DebugReport& report)
{
    if (!report.WithImages() || !Renderer)
        return;
    SdlRenderer* renderer = Renderer;
    report.AddImage("Screen", [renderer](const std::filesystem::path& file) { return renderer->SavePng(file); });
}

} // namespace qel
