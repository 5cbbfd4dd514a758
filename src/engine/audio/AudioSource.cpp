/*
 * Plays a clip through the audio backend, putting off the load until Play. SetClip marks the new
 * clip as pending, and _voice names the sound that Stop, SetVolume and IsPlaying act on.
 */
#include "engine/audio/AudioSource.h"

#include "engine/core/Engine.h"
#include "engine/prefabs/FieldVisitor.h"

namespace qel {

void AudioSource::SetClip(AssetPath clip)
{
    if (clip == _clip)
        return;
    Stop();
    _clip = std::move(clip);
    _loadPending = true;
}

void AudioSource::SetVolume(float volume)
{
    _volume = volume;
    if (_voice)
        GetEngine().AudioBackend().SetVolume(_voice, volume);
}

void AudioSource::Play()
{
    IAudio& audio = GetEngine().AudioBackend();
    if (_loadPending) {
        // Cleared whatever the load gives, so a missing clip is not looked up again until SetClip
        // brings a different one.
        _loadPending = false;
        _loaded = _clip.Empty() ? AudioClipHandle{} : audio.LoadClip(_clip.path);
    }
    Stop();
    _voice = audio.Play(_loaded, _volume, _loop);
}

void AudioSource::Stop()
{
    if (_voice) {
        GetEngine().AudioBackend().Stop(_voice);
        _voice = {};
    }
}

bool AudioSource::IsPlaying() const
{
    return _voice && GetEngine().AudioBackend().IsPlaying(_voice);
}

void AudioSource::VisitFields(FieldVisitor& visitor)
{
    // The visitor works on a copy, so a changed clip passes through SetClip and its reload, while
    // an unchanged one leaves the sound alone.
    AssetPath clip = _clip;
    visitor.Field("clip", clip);
    SetClip(std::move(clip));
    visitor.Field("volume", _volume);
    visitor.Field("loop", _loop);
}

} // namespace qel
