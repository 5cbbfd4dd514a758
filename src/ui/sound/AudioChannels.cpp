/*
 * Plays sounds on pooled audio sources grouped by channel name. PlaySound reuses an idle source or
 * adds one to the host, so overlapping sounds do not cut each other off. The loudness of a source
 * is its channel's volume times the master volume.
 */
#include "ui/sound/AudioChannels.h"

#include "engine/scene/SceneObject.h"
#include "engine/audio/AudioSource.h"

namespace qel {

void AudioChannels::PlaySound(const AssetPath& clip, const std::string& channel)
{
    SceneObject* host = _hostObject.Get();
    if (!host)
        return;
    // Creates the channel with default data when the name is new.
    ChannelData& data = _channel2Source[channel];
    AudioSource* source = nullptr;
    for (const Ref<AudioSource>& s : data.audioSources)
        if (s && !s->IsPlaying()) {
            source = s.Get();
            break;
        }
    if (!source) {
        source = &host->Add<AudioSource>();
        data.audioSources.emplace_back(source);
    }
    source->SetClip(clip);
    // Set on every play, because a newly added source has not been through SetMasterVolume.
    source->SetVolume(data.volume * _masterVolume);
    source->Play();
}

void AudioChannels::SetMasterVolume(float volume)
{
    _masterVolume = volume;
    for (auto& [name, data] : _channel2Source)
        for (const Ref<AudioSource>& s : data.audioSources)
            if (s)
                s->SetVolume(_masterVolume * data.volume);
}

AudioSource* AudioChannels::FindSource(const AssetPath& clip) const
{
    for (const auto& [name, data] : _channel2Source)
        for (const Ref<AudioSource>& s : data.audioSources)
            if (s && s->Clip() == clip)
                return s.Get();
    return nullptr;
}

AudioSource* AudioChannels::FindPlayingSource(const AssetPath& clip) const
{
    for (const auto& [name, data] : _channel2Source)
        for (const Ref<AudioSource>& s : data.audioSources)
            if (s && s->Clip() == clip && s->IsPlaying())
                return s.Get();
    return nullptr;
}

const AudioChannels::ChannelData* AudioChannels::Channel(const std::string& name) const
{
    // Uses find, so asking about an unknown channel does not create it.
    const auto it = _channel2Source.find(name);
    return it == _channel2Source.end() ? nullptr : &it->second;
}

} // namespace qel
