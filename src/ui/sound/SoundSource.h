#pragma once

#include "engine/backends/IAudio.h"
#include "engine/prefabs/AssetPath.h"
#include "engine/scene/Component.h"

namespace qel {

// One audio source of the sound and music players: plays one clip at a time through the
// engine's audio backend, at a volume that applies at once to the playing sound. It keeps its
// clip after the sound ends, until another is set. Disabling or destroying it stops the sound.
// Main thread only.
class SoundSource final : public Component {
public:
    const AssetPath& Clip() const { return _clip; }
    // A different clip stops the sound of the old one.
    void SetClip(AssetPath clip);
    float Volume() const { return _volume; }
    void SetVolume(float volume);

    // Starts the clip from its beginning; nothing for an empty or missing clip.
    void Play();
    void Stop();
    bool IsPlaying() const;

protected:
    void OnDisabled() override { Stop(); }
    void OnDestroyed() override { Stop(); }

private:
    AssetPath _clip;
    float _volume = 1;
    AudioClipHandle _loaded;
    bool _loadPending = true; // _clip changed since _loaded was loaded
    VoiceHandle _voice;
};

} // namespace qel
