/*
 * Plays a clip through the audio backend with one voice at a time, loading it at the first Play
 * after a clip change instead of in SetClip.
 */
#include "ui/sound/SoundSource.h"

#include "engine/core/Engine.h"

namespace qel {

void SoundSource::SetClip(AssetPath clip)
{
    // Setting the clip it already holds neither cuts the sound nor causes a reload.
    if (clip == _clip)
        return;
    Stop();
    _clip = std::move(clip);
    _loadPending = true;
}

void SoundSource::SetVolume(float volume)
{
    _volume = volume;
    if (_voice)
        GetEngine().AudioBackend().SetVolume(_voice, volume);
}

void SoundSource::Play()
{
    IAudio& audio = GetEngine().AudioBackend();
    if (_loadPending) {
        _loadPending = false;
        _loaded = _clip.Empty() ? AudioClipHandle{} : audio.LoadClip(_clip.path);
    }
    // Must come before the new voice is stored, or the old handle would be lost and its sound
    // could no longer be stopped.
    Stop();
    _voice = audio.Play(_loaded, _volume, false);
}

void SoundSource::Stop()
{
    if (_voice) {
        GetEngine().AudioBackend().Stop(_voice);
        _voice = {};
    }
}

bool SoundSource::IsPlaying() const
{
    return _voice && GetEngine().AudioBackend().IsPlaying(_voice);
}

} // namespace qel
