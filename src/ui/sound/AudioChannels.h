#pragma once

#include "engine/core/Ref.h"
#include "engine/prefabs/AssetPath.h"

#include <map>
#include <string>
#include <vector>

namespace qel {

class SceneObject;
class AudioSource;

// Named channels of reusable audio sources with one master volume. A channel is made on first
// use and grows by one source whenever a sound starts while all of its sources play; sources
// are never removed. The sources are components of the host object, which owns them. Main
// thread only.
class AudioChannels {
public:
    struct ChannelData {
        float volume = 1;                       // no operation changes it
        std::vector<Ref<AudioSource>> audioSources;
    };

    explicit AudioChannels(SceneObject& hostObject) : _hostObject(hostObject) {}

    // Plays on the first idle source of the channel, or on a new one.
    void PlaySound(const AssetPath& clip, const std::string& channel);
    // Applies at once to every source, playing or not.
    void SetMasterVolume(float volume);
    float MasterVolume() const { return _masterVolume; }
    // The first source (channels in name order, sources in list order) holding `clip`, playing
    // or not; null when none.
    AudioSource* FindSource(const AssetPath& clip) const;
    // The same among the sources that are playing it.
    AudioSource* FindPlayingSource(const AssetPath& clip) const;
    const ChannelData* Channel(const std::string& name) const;

private:
    Ref<SceneObject> _hostObject;
    std::map<std::string, ChannelData, std::less<>> _channel2Source;
    float _masterVolume = 1;
};

} // namespace qel
