#pragma once

#include "engine/backends/IAudio.h"

#include <map>
#include <string>
#include <vector>

namespace qel {

// Audio on the engine's clock: a voice plays for its clip's length of unscaled frame time
// (looping voices until stopped). Clips "load" for paths listed with AddClip.
class FakeAudio final : public IAudio {
public:
    void AddClip(std::string path, float lengthSeconds);

    AudioClipHandle LoadClip(std::string_view path) override;
    float ClipLength(AudioClipHandle clip) const override;
    VoiceHandle Play(AudioClipHandle clip, float volume, bool loop) override;
    void Stop(VoiceHandle voice) override;
    void SetVolume(VoiceHandle voice, float volume) override;
    bool IsPlaying(VoiceHandle voice) const override;
    void Update(float unscaledDeltaTime) override;

    // The volume of a voice (last set), 0 for an unknown one.
    float Volume(VoiceHandle voice) const;
    std::size_t PlayCount() const { return _voices.size(); }

private:
    struct Voice {
        AudioClipHandle clip;
        float volume = 1;
        float left = 0;
        bool loop = false;
        bool playing = false;
    };
    std::map<std::string, AudioClipHandle, std::less<>> _paths;
    std::vector<float> _lengths; // by clip id - 1
    std::vector<Voice> _voices;  // by voice id - 1
};

} // namespace qel
