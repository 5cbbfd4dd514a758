#pragma once

#include "engine/core/Ref.h"
#include "engine/prefabs/AssetPath.h"
#include "engine/scene/Component.h"
#include "ui/sound/AudioChannels.h"
#include "ui/sound/SoundConfig.h"

#include <memory>
#include <optional>
#include <string>

namespace qel {

class AudioSource;

// The persistent sound player: every effect of the game plays on its channel "battle". When it
// wakes its object survives scene loads and it becomes `_current`. The last volume set is
// kept and applied when a player wakes. Main thread only.
class SoundBehaviour final : public Component {
public:
    static constexpr const char* CHANNEL_BATTLE = "battle";
    static Ref<SoundBehaviour> _current;

    // With a live player, plays on "battle"; else nothing.
    static void PlayBattleSound(const AssetPath& clip);
    // For a sound that must not overlap itself, called every frame: with `play`, starts the clip
    // unless a source is playing it now (a source that merely still holds it from an ended
    // sound does not count, so the sound replays); without, stops the source holding it.
    static void PlaySoundOnce(const AssetPath& clip, bool play);
    // The master volume of the live player's channels (0..1); kept, so a player that wakes later
    // (after a reload, or before any call) starts at it.
    static void SetVolume(float volume);

    // An empty clip writes the engine warning "NULL AUDIO CLIP DETECTED" and plays nothing.
    void PlaySound(const AssetPath& clip, const std::string& channel);
    AudioSource* FindSource(const AssetPath& clip) const;
    const AudioChannels& Channels() const { return *_channels; }

protected:
    void OnWake() override;

private:
    std::unique_ptr<AudioChannels> _channels;
    static float _volume; // the last volume set; a player that wakes starts at it
};

// The persistent music player: one source, a mode and a volume. Whenever the mode changes or
// the track ends, the next frame starts a random track of the mode's list (the sound asset of
// the game-info object); an empty list is silence. Mode, change request and volume are static,
// so they outlive a player and reach the next one. Main thread only.
class MusicBehaviour final : public Component {
public:
    enum class Mode : std::int32_t { None = 0, Main = 1, Battle = 2 };

    static Ref<MusicBehaviour> _current;

    // Sets Main and asks for a track unless already Main.
    static void StartMainMenu();
    // Sets Battle and asks for a new track, also when already Battle.
    static void StartBattle();
    static void Stop();
    // Stored, and applied at once to a live player's source; a player that wakes later starts
    // at it.
    static void SetVolume(float volume);
    static Mode CurrentMode() { return _mode; }
    static float StoredVolume() { return _volume; }

    AudioSource* Source() const { return _source.Get(); }

protected:
    void OnWake() override;
    void OnFrame() override;

private:
    void StartTrack();

    Ref<AudioSource> _source;
    std::optional<SoundConfig> _config; // the asset at _configPath, read once
    std::string _configPath;
    bool _configRead = false;
    static Mode _mode;
    static bool _needUpdate;
    static float _volume;
};

} // namespace qel
