#pragma once

#include "engine/backends/IAudio.h"
#include "engine/sdl/core/SdlPtr.h"
#include "engine/sdl/resources/ResourceLocator.h"

#include <map>
#include <string>
#include <vector>

namespace qel {

// The audio backend on SDL_mixer: clips load by resource path (WAV or Ogg Vorbis) and stay
// loaded; every voice plays on a mixer channel of its own, taken from the channels that are
// idle, and the channel count doubles (from 8) when all are busy, so overlapping sounds never
// cut each other off. A voice's handle is never reused: once its channel has moved on to
// another voice, or has finished, the voice is not playing. The device opens at construction
// (44.1 kHz stereo); the SDL audio driver follows SDL_AUDIODRIVER (dummy and disk work without
// a sound card). Throws std::runtime_error when the device cannot open.
// Main thread only; needs an SdlRuntime with audio.
class SdlAudio final : public IAudio {
public:
    explicit SdlAudio(ResourceLocator locator = ResourceLocator());
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    AudioClipHandle LoadClip(std::string_view path) override;
    float ClipLength(AudioClipHandle clip) const override;
    VoiceHandle Play(AudioClipHandle clip, float volume, bool loop) override;
    void Stop(VoiceHandle voice) override;
    void SetVolume(VoiceHandle voice, float volume) override;
    bool IsPlaying(VoiceHandle voice) const override;
    void Update(float) override {}

    // Mixer channels allocated so far.
    int ChannelCount() const { return static_cast<int>(_channelVoice.size()); }

private:
    struct Clip {
        ChunkPtr chunk;
        float seconds = 0;
    };
    struct Voice {
        int channel = -1;
    };

    // The voice's channel while that channel still belongs to it, else -1.
    int ChannelOf(VoiceHandle voice) const;
    int FreeChannel();

    ResourceLocator _locator;
    int _frequency = 0;
    int _channels = 0;
    int _bytesPerSample = 2;
    std::vector<Clip> _clips;                                   // by handle id - 1
    std::map<std::string, AudioClipHandle, std::less<>> _byPath;
    std::vector<Voice> _voices;                                 // by handle id - 1
    std::vector<std::uint32_t> _channelVoice;                   // voice id last started on each channel
};

} // namespace qel
