#pragma once

#include "engine/backends/IAudio.h"
#include "engine/prefabs/AssetPath.h"
#include "engine/scene/Component.h"

namespace qel {

// Plays one clip at a time through the engine's audio backend: the clip (a resource path,
// loaded on first play), volume (0..1, applied at once to the playing sound) and looping.
// Play restarts the clip; the source keeps its clip after the sound ends. Disabling or
// destroying the source stops its sound. Main thread only.
class AudioSource : public Component {
public:
    const AssetPath& Clip() const { return _clip; }
    // A different clip stops the sound of the old one.
    void SetClip(AssetPath clip);
    float Volume() const { return _volume; }
    void SetVolume(float volume);
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }

    // Starts the clip from its beginning (stopping what this source played); nothing for an
    // empty or missing clip.
    void Play();
    void Stop();
    bool IsPlaying() const;

    // "clip", "volume", "loop".
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnDisabled() override { Stop(); }
    void OnDestroyed() override { Stop(); }

private:
    AssetPath _clip;
    float _volume = 1;
    bool _loop = false;
    AudioClipHandle _loaded;
    bool _loadPending = true; // _clip changed since _loaded was loaded
    VoiceHandle _voice;
};

} // namespace qel
