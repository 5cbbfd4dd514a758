/*
 * Plays clips through SDL_mixer and keeps two tables that tie voices to channels. Play records the
 * channel in the voice and the voice's id in the channel, and a later call on that voice acts just
 * when both still agree. Clip and voice ids are one-based indexes into vectors that only grow
 * while the device is open, so an id stays unique and zero can mean none.
 */
#include "engine/sdl/audio/SdlAudio.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace qel {

namespace {

constexpr int kFirstChannels = 8;

// Scales 0..1 to the mixer's integer range and clamps what lies outside: 0.5 gives 64 of 128, and
// 1.7 gives 128.
int MixerVolume(float volume)
{
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

} // namespace

SdlAudio::SdlAudio(ResourceLocator locator) : _locator(std::move(locator))
{
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0)
        throw std::runtime_error(std::string("Mix_OpenAudio failed: ") + Mix_GetError());
    Uint16 format = 0;
    // SDL_mixer converts chunks to the device format on load, so clip lengths must use the values
    // it reports, not the ones requested.
    Mix_QuerySpec(&_frequency, &format, &_channels);
    _bytesPerSample = SDL_AUDIO_BITSIZE(format) / 8;
    _channelVoice.assign(static_cast<std::size_t>(Mix_AllocateChannels(kFirstChannels)), 0);
}

SdlAudio::~SdlAudio()
{
    Mix_HaltChannel(-1);
    _clips.clear(); // chunks are freed before the device closes
    Mix_CloseAudio();
}

AudioClipHandle SdlAudio::LoadClip(std::string_view path)
{
    if (auto it = _byPath.find(path); it != _byPath.end())
        return it->second;
    // The handle stays null when nothing loads and is cached below all the same, so a failed path
    // is not tried again.
    AudioClipHandle handle;
    if (auto file = _locator.Resolve(path, {".wav", ".ogg"})) {
        ChunkPtr chunk(Mix_LoadWAV(file->string().c_str()));
        if (chunk) {
            // One frame holds a sample for each channel: 16-bit stereo is 4 bytes, so 176400 bytes
            // at 44100 Hz last 1 second.
            const double frameBytes = static_cast<double>(_bytesPerSample) * _channels;
            const float seconds = static_cast<float>(chunk->alen / frameBytes / _frequency);
            _clips.push_back({std::move(chunk), seconds});
            handle = AudioClipHandle{static_cast<std::uint32_t>(_clips.size())};
        } else {
            _locator.WarnMissing(path, Mix_GetError());
        }
    }
    _byPath.emplace(std::string(path), handle);
    return handle;
}

float SdlAudio::ClipLength(AudioClipHandle clip) const
{
    return clip && clip.id <= _clips.size() ? _clips[clip.id - 1].seconds : 0.0f;
}

int SdlAudio::FreeChannel()
{
    for (std::size_t i = 0; i < _channelVoice.size(); ++i)
        if (Mix_Playing(static_cast<int>(i)) == 0)
            return static_cast<int>(i);
    // All channels are busy. Growing from 8 to 16 makes index 8 the first new one; if the mixer
    // adds none, the result is -1 and Play returns a null voice.
    const int first = static_cast<int>(_channelVoice.size());
    const int count = Mix_AllocateChannels(std::max(kFirstChannels, first * 2));
    _channelVoice.resize(static_cast<std::size_t>(count), 0);
    return count > first ? first : -1;
}

VoiceHandle SdlAudio::Play(AudioClipHandle clip, float volume, bool loop)
{
    if (!clip || clip.id > _clips.size())
        return {};
    const int channel = FreeChannel();
    if (channel < 0)
        return {};
    // Set before playback starts, because a channel keeps the volume of its previous voice.
    Mix_Volume(channel, MixerVolume(volume));
    if (Mix_PlayChannel(channel, _clips[clip.id - 1].chunk.get(), loop ? -1 : 0) < 0)
        return {};
    _voices.push_back({channel});
    const VoiceHandle voice{static_cast<std::uint32_t>(_voices.size())};
    _channelVoice[static_cast<std::size_t>(channel)] = voice.id;
    return voice;
}

int SdlAudio::ChannelOf(VoiceHandle voice) const
{
    if (!voice || voice.id > _voices.size())
        return -1;
    const int channel = _voices[voice.id - 1].channel;
    // If voice 1 ended on channel 0 and voice 2 started there, the entry holds 2, so a late Stop
    // on voice 1 cannot silence voice 2.
    return _channelVoice[static_cast<std::size_t>(channel)] == voice.id ? channel : -1;
}

void SdlAudio::Stop(VoiceHandle voice)
{
    if (const int channel = ChannelOf(voice); channel >= 0)
        Mix_HaltChannel(channel);
}

void SdlAudio::SetVolume(VoiceHandle voice, float volume)
{
    if (const int channel = ChannelOf(voice); channel >= 0)
        Mix_Volume(channel, MixerVolume(volume));
}

bool SdlAudio::IsPlaying(VoiceHandle voice) const
{
    const int channel = ChannelOf(voice);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

} // namespace qel
