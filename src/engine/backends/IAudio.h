#pragma once

#include <cstdint>
#include <string_view>

namespace qel {

// A sound clip loaded by the audio backend; 0 is "none" (a missing clip loads as none).
struct AudioClipHandle {
    std::uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const AudioClipHandle&) const = default;
};

// One playing instance of a clip; 0 is "none". A handle stays valid after its sound ends
// (IsPlaying turns false) and is never reused for another sound.
struct VoiceHandle {
    std::uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const VoiceHandle&) const = default;
};

// The audio backend (SDL_mixer in the client, a clock-driven fake in tests). Main thread only.
class IAudio {
public:
    virtual ~IAudio() = default;

    virtual AudioClipHandle LoadClip(std::string_view path) = 0;
    // Seconds; 0 for none.
    virtual float ClipLength(AudioClipHandle clip) const = 0;

    // Starts `clip` at `volume` (0..1); a none clip plays nothing and returns none.
    virtual VoiceHandle Play(AudioClipHandle clip, float volume, bool loop) = 0;
    virtual void Stop(VoiceHandle voice) = 0;
    virtual void SetVolume(VoiceHandle voice, float volume) = 0;
    virtual bool IsPlaying(VoiceHandle voice) const = 0;

    // Called once per frame with the unscaled frame time, before any hook runs.
    virtual void Update(float unscaledDeltaTime) = 0;
};

} // namespace qel
