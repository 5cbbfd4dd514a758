#pragma once

#include <cstdint>

namespace qel {

// SDL and its image and font libraries, initialised for as long as this lives (one per
// process, made before any SDL backend and destroyed after the last). Video and events always;
// audio when asked (the mixer backend opens its device itself). The drivers follow SDL's
// environment: SDL_VIDEODRIVER=dummy and SDL_AUDIODRIVER=dummy (or disk) run without a display
// or a sound card. Throws std::runtime_error with SDL's message when initialisation fails.
// Main thread only.
class SdlRuntime {
public:
    enum class Audio : std::uint8_t { Off, On };

    explicit SdlRuntime(Audio audio = Audio::On);
    ~SdlRuntime();
    SdlRuntime(const SdlRuntime&) = delete;
    SdlRuntime& operator=(const SdlRuntime&) = delete;

private:
    std::uint32_t _subsystems = 0;
};

} // namespace qel
