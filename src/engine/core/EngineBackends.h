#pragma once

#include "engine/backends/IAssetSource.h"
#include "engine/backends/IAudio.h"
#include "engine/backends/IInputBackend.h"
#include "engine/backends/IRenderer.h"
#include "engine/backends/ITextMetrics.h"

#include <memory>

namespace qel {

// The platform pieces an Engine runs on. The engine owns them; an empty one is replaced by its
// headless fake (fakes/), so a test or a headless host passes only what it needs.
struct EngineBackends {
    std::unique_ptr<IRenderer> renderer;
    std::unique_ptr<ITextMetrics> text;
    std::unique_ptr<IAudio> audio;
    std::unique_ptr<IInputBackend> input;
    std::unique_ptr<IAssetSource> assets;
};

} // namespace qel
