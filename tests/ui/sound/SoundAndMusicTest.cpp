/*
 * Drives the sound and music players against a fake audio backend that counts plays and tracks
 * voices, so no device is needed. Sounds are requested through static calls and land in the
 * sources of the player a test has created; music calls set a mode, and the music player acts on
 * it in a later frame. Clips have set lengths and frames last 1/60 s, so the tests count frames to
 * know whether a clip is still playing. Volumes and the music mode live beyond a single player, so
 * they are reset around each test.
 */
#include "ui/support/UiTestSupport.h"

#include "engine/fakes/FakeAudio.h"
#include "engine/fakes/MemoryAssetSource.h"
#include "foundation/core/QelUtilities.h"
#include "ui/facade/UIGameInfo.h"
#include "ui/sound/SoundBehaviour.h"
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

namespace qel::test {
namespace {

constexpr float Dt = 1.0f / 60;

class SoundAndMusicTest : public ::testing::Test, public UiFixture {
protected:
    void SetUp() override
    {
        // The mode and the volumes are static state that an earlier test may have left changed,
        // hence the same reset here and in TearDown.
        MusicBehaviour::Stop();
        MusicBehaviour::SetVolume(1);
        SoundBehaviour::SetVolume(1);
        audio().AddClip("Sounds/short", 0.1f);
        audio().AddClip("Sounds/long", 1.0f);
        audio().AddClip("Sounds/tick", 0.5f);
        for (const char* track : {"Music/menu0", "Music/menu1", "Music/menu2", "Music/battle0", "Music/battle1"})
            audio().AddClip(track, 2.0f);
    }
    void TearDown() override
    {
        MusicBehaviour::Stop();
        MusicBehaviour::SetVolume(1);
        SoundBehaviour::SetVolume(1);
    }
    FakeAudio& audio() { return dynamic_cast<FakeAudio&>(engine->AudioBackend()); }
    SoundBehaviour& MakeSoundPlayer() { return engine->CreateObject("Sound").Add<SoundBehaviour>(); }
    MusicBehaviour& MakeMusicPlayer(const char* config = R"({"MainMusic": ["Music/menu0", "Music/menu1", "Music/menu2"],
                                                             "BattleMusic": ["Music/battle0", "Music/battle1"]})")
    {
        // The config has to be in the asset source, and the game info has to name it, before the
        // music player that depends on them is created.
        dynamic_cast<MemoryAssetSource&>(engine->AssetBackend()).Set("Config/Sound.json", config);
        engine->CreateObject("GameInfo").Add<UIGameInfo>().soundConfig = {"Config/Sound.json"};
        return engine->CreateObject("Music").Add<MusicBehaviour>();
    }
    // The volume the backend plays the latest voice at.
    float LatestVolume() { return audio().Volume(VoiceHandle{static_cast<std::uint32_t>(audio().PlayCount())}); }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            Frame(Dt);
    }
};

TEST_F(SoundAndMusicTest, ChannelsGrowOnlyWhileAllSourcesPlayAndReuseFinishedOnes)
{
    SoundBehaviour& player = MakeSoundPlayer();
    SoundBehaviour::PlayBattleSound({"Sounds/short"});
    SoundBehaviour::PlayBattleSound({"Sounds/long"});
    SoundBehaviour::PlayBattleSound({"Sounds/long"});
    const auto* battle = player.Channels().Channel(SoundBehaviour::CHANNEL_BATTLE);
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(battle->audioSources.size(), 3u);
    // 12 frames are 0.2 s: past the 0.1 s clip but well within the two that last 1 s.
    Frames(12); // the short one has finished
    SoundBehaviour::PlayBattleSound({"Sounds/tick"});
    EXPECT_EQ(battle->audioSources.size(), 3u);
    // Source 0 held the short clip, so it is the free one. The play count still rises to 4,
    // because a reused source starts a new voice.
    EXPECT_EQ(battle->audioSources[0]->Clip().path, "Sounds/tick");
    EXPECT_TRUE(battle->audioSources[0]->IsPlaying());
    EXPECT_EQ(audio().PlayCount(), 4u);
    // Sources 1 and 2 both hold this clip; the search returns the first of them.
    EXPECT_EQ(player.FindSource({"Sounds/long"}), battle->audioSources[1].Get());
    EXPECT_EQ(player.FindSource({}), nullptr);
    SoundBehaviour::PlayBattleSound({"Sounds/long"}); // all three busy again
    EXPECT_EQ(battle->audioSources.size(), 4u);
}

TEST_F(SoundAndMusicTest, MasterVolumeReachesPlayingAndLaterSoundsAndWaitsForAPlayer)
{
    SoundBehaviour::SetVolume(0.25f); // before any player: kept
    MakeSoundPlayer();
    SoundBehaviour::PlayBattleSound({"Sounds/long"});
    EXPECT_FLOAT_EQ(LatestVolume(), 0.25f);
    SoundBehaviour::SetVolume(0);
    EXPECT_FLOAT_EQ(LatestVolume(), 0);
    // A sound started at volume 0 still gets a voice, which is why it can be heard once the volume
    // rises.
    SoundBehaviour::PlayBattleSound({"Sounds/long"});
    EXPECT_FLOAT_EQ(LatestVolume(), 0);
    SoundBehaviour::SetVolume(1);
    // Voice 1 began at 0.25 and went through 0, yet ends at 1: the master volume is applied afresh
    // and not as a ratio to the previous value, which could not recover from 0.
    EXPECT_FLOAT_EQ(audio().Volume(VoiceHandle{1}), 1);
    EXPECT_FLOAT_EQ(LatestVolume(), 1);
}

TEST_F(SoundAndMusicTest, APlayerWakingAfterAReloadKeepsTheMasterVolume)
{
    SoundBehaviour& first = MakeSoundPlayer();
    SoundBehaviour::SetVolume(0); // sound switched off while the first player lives
    first.Owner().Destroy();
    // A frame passes so that the first player is gone before the second one is created.
    Frame(Dt);
    MakeSoundPlayer();
    SoundBehaviour::PlayBattleSound({"Sounds/long"});
    EXPECT_FLOAT_EQ(LatestVolume(), 0);
}

TEST_F(SoundAndMusicTest, ASoundPlayedOnceNeverOverlapsItselfAndReplaysAfterItEnded)
{
    MakeSoundPlayer();
    const AssetPath tick{"Sounds/tick"};
    // Ten frames are about 0.17 s, less than the 0.5 s clip, so the nine later requests must not
    // start another voice.
    for (int i = 0; i < 10; ++i) {
        SoundBehaviour::PlaySoundOnce(tick, true);
        Frame(Dt);
    }
    EXPECT_EQ(audio().PlayCount(), 1u);
    // The loops add up to 40 frames, about 0.67 s. The clip ends once in that time and its second
    // run is still going, so exactly two plays are expected, and the stop below meets a voice that
    // is really playing.
    for (int i = 0; i < 30; ++i) { // the 0.5 s clip ends; the low-time warning goes on
        SoundBehaviour::PlaySoundOnce(tick, true);
        Frame(Dt);
    }
    EXPECT_EQ(audio().PlayCount(), 2u);
    SoundBehaviour::PlaySoundOnce(tick, false);
    EXPECT_FALSE(audio().IsPlaying(VoiceHandle{2}));
    SoundBehaviour::PlaySoundOnce({}, true);
    EXPECT_EQ(audio().PlayCount(), 2u);
}

TEST_F(SoundAndMusicTest, AnEmptyClipIsWarnedAndSkipped)
{
    LogCapture log;
    MakeSoundPlayer();
    SoundBehaviour::PlayBattleSound({});
    EXPECT_EQ(audio().PlayCount(), 0u);
    // An ASSERT, because the next check reads the first line and needs it to exist.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].message, "NULL AUDIO CLIP DETECTED");
}

TEST_F(SoundAndMusicTest, ModeChangesStartASeededRandomTrackInTheNextFrame)
{
    MusicBehaviour& music = MakeMusicPlayer();
    Frame(Dt);
    EXPECT_EQ(audio().PlayCount(), 0u); // mode None

    // The first seeding is used to draw the index the player should get; the second rewinds the
    // generator so that the player draws the same one. Any other draw in between would break the
    // match.
    QelUtilities::SeedRandom(11);
    const int first = QelUtilities::Random().Next(0, 3);
    QelUtilities::SeedRandom(11);
    MusicBehaviour::StartMainMenu();
    // The call by itself plays nothing; the track starts in the frame that follows.
    EXPECT_EQ(audio().PlayCount(), 0u);
    Frame(Dt);
    ASSERT_EQ(audio().PlayCount(), 1u);
    EXPECT_EQ(music.Source()->Clip().path, "Music/menu" + std::to_string(first));
    MusicBehaviour::StartMainMenu(); // already Main: the track goes on
    Frames(3);
    EXPECT_EQ(audio().PlayCount(), 1u);

    MusicBehaviour::StartBattle();
    Frame(Dt);
    EXPECT_EQ(audio().PlayCount(), 2u);
    // Searching backwards from position 0 can match only at the start, so this tests for the
    // prefix and leaves open which track was picked.
    EXPECT_EQ(music.Source()->Clip().path.rfind("Music/battle", 0), 0u);
    // Unlike a repeated StartMainMenu, which leaves the track alone, a repeated StartBattle starts
    // a track anew.
    MusicBehaviour::StartBattle(); // again: a new battle track
    Frame(Dt);
    EXPECT_EQ(audio().PlayCount(), 3u);

    MusicBehaviour::StartMainMenu();
    Frame(Dt);
    EXPECT_EQ(audio().PlayCount(), 4u);
    Frames(121); // the 2 s track ends; the next frame picks another menu track
    EXPECT_EQ(audio().PlayCount(), 5u);
    EXPECT_EQ(music.Source()->Clip().path.rfind("Music/menu", 0), 0u);

    MusicBehaviour::Stop();
    Frame(Dt);
    EXPECT_FALSE(music.Source()->IsPlaying());
}

TEST_F(SoundAndMusicTest, MusicStartsAtTheStoredVolumeAndFollowsItsChanges)
{
    MusicBehaviour::SetVolume(0.4f); // before the player exists
    MusicBehaviour& music = MakeMusicPlayer();
    MusicBehaviour::StartMainMenu();
    Frame(Dt);
    EXPECT_FLOAT_EQ(music.Source()->Volume(), 0.4f);
    EXPECT_FLOAT_EQ(LatestVolume(), 0.4f);
    // No frame is run after this, so the change has to reach the playing voice within the call
    // itself.
    MusicBehaviour::SetVolume(0);
    EXPECT_FLOAT_EQ(LatestVolume(), 0);
}

TEST_F(SoundAndMusicTest, AnEmptyTrackListIsSilence)
{
    // Covers two cases: the main list is present but empty, and the battle list is not in the
    // config at all.
    MakeMusicPlayer(R"({"MainMusic": []})");
    MusicBehaviour::StartMainMenu();
    Frames(3);
    EXPECT_EQ(audio().PlayCount(), 0u);
    MusicBehaviour::StartBattle();
    Frames(3);
    EXPECT_EQ(audio().PlayCount(), 0u);
}

TEST_F(SoundAndMusicTest, ABrokenSoundAssetIsWarnedAboutOnceNotEveryFrame)
{
    LogCapture log;
    MakeMusicPlayer("{ not json");
    MusicBehaviour::StartMainMenu();
    // A warning on each frame would leave about 30 lines here, not one.
    Frames(30);
    EXPECT_EQ(audio().PlayCount(), 0u);
    EXPECT_EQ(log.lines.size(), 1u);
}

} // namespace
} // namespace qel::test
