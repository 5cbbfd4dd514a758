/*
 * Gives static access to one current sound player and one current music player. Sound calls go
 * straight to the current player's channels. Music calls only record the wanted mode and a flag,
 * which the player's OnFrame acts on later, so they also work before a player exists. Volumes are
 * kept statically too, and each player picks them up when it wakes.
 */
#include "ui/sound/SoundBehaviour.h"

#include "engine/core/ObjectLog.h"
#include "engine/session/GameSession.h"
#include "foundation/core/QelUtilities.h"
#include "ui/facade/UIGameInfo.h"
#include "ui/sound/SoundConfig.h"
#include "engine/audio/AudioSource.h"

namespace qel {

Ref<SoundBehaviour> SoundBehaviour::_current;
float SoundBehaviour::_volume = 1;

Ref<MusicBehaviour> MusicBehaviour::_current;
MusicBehaviour::Mode MusicBehaviour::_mode = MusicBehaviour::Mode::None;
bool MusicBehaviour::_needUpdate = false;
float MusicBehaviour::_volume = 1;

void SoundBehaviour::PlayBattleSound(const AssetPath& clip)
{
    if (SoundBehaviour* player = _current.Get())
        player->PlaySound(clip, CHANNEL_BATTLE);
}

void SoundBehaviour::PlaySoundOnce(const AssetPath& clip, bool play)
{
    SoundBehaviour* player = _current.Get();
    if (!player || clip.Empty())
        return;
    if (play) {
        // A clip that is already playing is left to finish instead of being layered or restarted.
        if (!player->_channels->FindPlayingSource(clip))
            PlayBattleSound(clip);
        return;
    }
    // Stops one source only: the first found playing the clip, whichever channel it is on.
    if (AudioSource* source = player->_channels->FindPlayingSource(clip))
        source->Stop();
}

void SoundBehaviour::SetVolume(float volume)
{
    _volume = volume;
    if (SoundBehaviour* player = _current.Get())
        player->_channels->SetMasterVolume(volume);
}

void SoundBehaviour::PlaySound(const AssetPath& clip, const std::string& channel)
{
    if (clip.Empty()) {
        ObjectLog::Warning("NULL AUDIO CLIP DETECTED", this);
        return;
    }
    _channels->PlaySound(clip, channel);
}

AudioSource* SoundBehaviour::FindSource(const AssetPath& clip) const
{
    return clip.Empty() ? nullptr : _channels->FindSource(clip);
}

void SoundBehaviour::OnWake()
{
    GameSession::PreserveOnLoad(Owner());
    _channels = std::make_unique<AudioChannels>(Owner());
    // Brings in a volume that was set before this player existed.
    _channels->SetMasterVolume(_volume);
    // The last player to wake becomes the one the static calls use.
    _current = this;
}

void MusicBehaviour::StartMainMenu()
{
    // Asking again for the menu music keeps the current track; StartBattle has no such check and
    // picks a new track on every call.
    if (_mode == Mode::Main)
        return;
    _mode = Mode::Main;
    _needUpdate = true;
}

void MusicBehaviour::StartBattle()
{
    _mode = Mode::Battle;
    _needUpdate = true;
}

void MusicBehaviour::Stop()
{
    _mode = Mode::None;
    _needUpdate = true;
}

void MusicBehaviour::SetVolume(float volume)
{
    _volume = volume;
    if (MusicBehaviour* player = _current.Get())
        if (AudioSource* source = player->_source.Get())
            source->SetVolume(volume);
}

void MusicBehaviour::OnWake()
{
    GameSession::PreserveOnLoad(Owner());
    AudioSource& source = Owner().Add<AudioSource>();
    source.SetVolume(_volume);
    _source = source;
    _current = this;
}

void MusicBehaviour::OnFrame()
{
    AudioSource* source = _source.Get();
    if (!source)
        return;
    if (_mode == Mode::None) {
        // Polled each frame, so silence holds for as long as the mode is None.
        if (source->IsPlaying())
            source->Stop();
        return;
    }
    // Passes in two cases: a track has ended, which makes the music continue with another pick, or
    // a mode change was requested, which replaces a track that is still playing.
    if (source->IsPlaying() && !_needUpdate)
        return;
    // Cleared before the attempt. If no track can be started, the source stays idle or keeps its
    // old track.
    _needUpdate = false;
    StartTrack();
}

void MusicBehaviour::StartTrack()
{
    // The asset is read once per path: a silent mode retries every frame, and a missing or bad
    // asset is warned about once, not at every frame.
    const UIGameInfo* info = UIGameInfo::current.Get();
    const std::string path = info ? info->soundConfig.path : std::string();
    // The separate flag is needed because an empty path equals the initial _configPath, and the
    // first read would otherwise be skipped.
    if (!_configRead || path != _configPath) {
        _configRead = true;
        _configPath = path;
        _config = SoundConfig::Current(GetEngine());
    }
    if (!_config)
        return;
    const SoundConfig* config = &*_config;
    // OnFrame returns early for None, so anything other than Main means Battle here.
    const std::vector<std::string>& tracks = _mode == Mode::Main ? config->MainMusic : config->BattleMusic;
    if (tracks.empty())
        return;
    // The previous pick is not remembered, so the same track may play twice in a row. The check
    // above guarantees at least one entry to choose from.
    const int index = QelUtilities::Random().Next(0, static_cast<int>(tracks.size()));
    // Dereferenced without a check because OnFrame, the caller, has already found the source
    // present.
    AudioSource& source = *_source;
    source.SetClip(AssetPath{tracks[static_cast<std::size_t>(index)]});
    source.Play();
}

} // namespace qel
