/*
 * Tests sound output at three levels. The SDL backend first plays clips on the dummy driver, in
 * real time, to check lengths, channels and handles. Then SDL's disk driver writes the mixed
 * output to a file, whose samples show whether a sound really got there. Last, the audio source
 * component runs on a fake backend, where engine steps drive the time. Tests of the first two
 * kinds poll or sleep and so use wide limits, while those of the last kind count frames.
 */
#include "engine/fakes/FakeAudio.h"
#include "engine/audio/AudioSource.h"
#include "engine/sdl/audio/SdlAudio.h"
#include "engine/sdl/core/SdlRuntime.h"
#include "engine_sdl/support/SdlTestScene.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

namespace qel::test {
namespace {

using Clock = std::chrono::steady_clock;

// Waits (real time, the mixer runs on SDL's audio thread) until `done` or `limit` passed.
template <class F>
double WaitFor(F done, double limit)
{
    // The elapsed seconds are returned whether the condition came true or the limit passed, so a
    // caller that cares must check the condition again. The limit keeps a sound that never ends
    // from hanging the test.
    const auto start = Clock::now();
    while (!done() && std::chrono::duration<double>(Clock::now() - start).count() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return std::chrono::duration<double>(Clock::now() - start).count();
}

class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Comes before the runtime is made, because SDL picks its audio driver when the audio
        // subsystem starts.
        UseDummyDrivers();
        runtime = std::make_unique<SdlRuntime>(SdlRuntime::Audio::On);
        audio = std::make_unique<SdlAudio>();
    }
    void TearDown() override
    {
        // Reverse order of SetUp: the mixer's owner goes while the SDL runtime is still up.
        audio.reset();
        runtime.reset();
    }

    // Declared before audio, so that plain member destruction would also release audio first.
    std::unique_ptr<SdlRuntime> runtime;
    std::unique_ptr<SdlAudio> audio;
};

TEST_F(SdlAudioTest, AClipPlaysForItsLengthOnTheDummyDriver)
{
    const AudioClipHandle clip = audio->LoadClip("Sounds/endTurnButton");
    ASSERT_TRUE(clip);
    EXPECT_NEAR(audio->ClipLength(clip), 0.10f, 0.01f);
    EXPECT_EQ(audio->LoadClip("Sounds/endTurnButton"), clip); // loaded once
    const AudioClipHandle track = audio->LoadClip("Music/menu_theme");
    EXPECT_NEAR(audio->ClipLength(track), 24.0f, 0.1f); // Ogg Vorbis too

    const VoiceHandle voice = audio->Play(clip, 1, false);
    ASSERT_TRUE(voice);
    EXPECT_TRUE(audio->IsPlaying(voice));
    // The clip lasts about 0.1 s. The bounds below accept half of that up to 2 s, since polling,
    // buffering and a busy machine shift the measured time; ending at the 3 s limit would fail.
    const double took = WaitFor([&] { return !audio->IsPlaying(voice); }, 3.0);
    EXPECT_FALSE(audio->IsPlaying(voice));
    EXPECT_GE(took, 0.05);
    EXPECT_LT(took, 2.0);
}

TEST_F(SdlAudioTest, OverlappingSoundsGrowTheChannelsAndHandlesAreNeverReused)
{
    const AudioClipHandle longClip = audio->LoadClip("Sounds/towerDeath");
    const AudioClipHandle shortClip = audio->LoadClip("Sounds/endTurnButton");
    // The starting number of channels is read, not assumed. Five more sounds than that cannot fit
    // without growing.
    const int first = audio->ChannelCount();
    std::vector<VoiceHandle> voices;
    // The long clip is used so that the first sounds are still running when the last one starts
    // and all are checked.
    for (int i = 0; i < first + 5; ++i)
        voices.push_back(audio->Play(longClip, 0.2f, false));
    EXPECT_GE(audio->ChannelCount(), first + 5);
    for (VoiceHandle v : voices)
        EXPECT_TRUE(audio->IsPlaying(v));

    audio->Stop(voices[0]);
    EXPECT_FALSE(audio->IsPlaying(voices[0]));
    EXPECT_TRUE(audio->IsPlaying(voices[1]));
    // The stopped voice's channel takes the next sound; the old handle stays silent.
    const VoiceHandle next = audio->Play(shortClip, 1, false);
    EXPECT_TRUE(audio->IsPlaying(next));
    EXPECT_NE(next, voices[0]);
    EXPECT_FALSE(audio->IsPlaying(voices[0]));
    audio->Stop(voices[0]); // stopping a handle whose channel moved on leaves the new sound alone
    EXPECT_TRUE(audio->IsPlaying(next));

    // Missing clips load as none and play nothing.
    EXPECT_FALSE(audio->LoadClip("Sounds/noSuchSound"));
    EXPECT_FALSE(audio->Play({}, 1, false));
    EXPECT_FALSE(audio->IsPlaying({}));
}

TEST(SdlAudioDiskTest, PlayedSoundReachesTheOutputOfTheDiskDriver)
{
    // The process id in the name keeps test processes running at the same time from writing to one
    // file.
    const std::filesystem::path out = std::filesystem::temp_directory_path() /
                                      ("qel_disk_audio_" + std::to_string(::getpid()) + ".raw");
    // These have to be set before the runtimes inside peak start. The last argument 1 replaces an
    // existing value, while 0 leaves a video driver chosen outside in place.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    // Runs one complete SDL session, with or without a sound, and returns the size of the written
    // file and its largest absolute sample.
    auto peak = [&](bool play) {
        // Removes the output of an earlier session so that it cannot be taken for this one's.
        std::filesystem::remove(out);
        {
            // The inner block ends the session before the file is read, so the driver has closed
            // it. Being declared second, audio is destroyed before the runtime.
            SdlRuntime runtime(SdlRuntime::Audio::On);
            SdlAudio audio;
            if (play) {
                const VoiceHandle v = audio.Play(audio.LoadClip("Sounds/drawCard"), 1, false);
                WaitFor([&] { return !audio.IsPlaying(v); }, 3.0);
            } else {
                // Gives the driver time to write some silence, as the quiet session is expected to
                // leave a file that is not empty.
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
            }
        }
        std::ifstream in(out, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        int max = 0;
        // Reads the bytes in pairs as signed 16-bit samples; the i + 1 test skips a lone last
        // byte.
        for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
            std::int16_t s = 0;
            std::memcpy(&s, &bytes[i], 2);
            // Widened to int first, so that the lowest sample, -32768, has a positive counterpart.
            max = std::max(max, std::abs(static_cast<int>(s)));
        }
        return std::make_pair(bytes.size(), max);
    };
    // The quiet session shows that silence is written as zeros, which makes the peak of the second
    // one meaningful.
    const auto [quietBytes, quietPeak] = peak(false);
    const auto [loudBytes, loudPeak] = peak(true);
    std::filesystem::remove(out);
    // The environment belongs to the whole process, so later tests must not inherit the disk
    // driver.
    unsetenv("SDL_DISKAUDIOFILE");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_GT(quietBytes, 0u);
    EXPECT_EQ(quietPeak, 0);      // nothing played: silence
    EXPECT_GT(loudBytes, 0u);
    EXPECT_GT(loudPeak, 1000);    // the clip's noise burst, well above rounding
}

// The audio source on the engine's fake backend (its sounds last their clip's length of frame
// time).
class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto fake = std::make_unique<FakeAudio>();
        fake->AddClip("Sounds/a", 0.5f);
        fake->AddClip("Sounds/b", 2.0f);
        // The raw pointer is taken before ownership moves to the engine and is valid for as long
        // as the engine keeps the backend.
        audio = fake.get();
        EngineBackends backends;
        backends.audio = std::move(fake);
        engine = std::make_unique<Engine>(std::move(backends));
        source = &engine->CreateObject("speaker").Add<AudioSource>();
        source->SetClip(AssetPath{"Sounds/a"});
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            engine->Step(0.1f);
    }

    FakeAudio* audio = nullptr;
    std::unique_ptr<Engine> engine;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlaysItsClipUntilTheClipEndsAndKeepsTheClip)
{
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    // At 0.4 s the 0.5 s clip is still playing; two more frames make 0.6 s, past its end.
    Frames(4);
    EXPECT_TRUE(source->IsPlaying());
    Frames(2);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->Clip().path, "Sounds/a");
    source->Play(); // again from the start
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(audio->PlayCount(), 2u);
}

TEST_F(AudioSourceTest, VolumeClipChangesAndDisablingActOnThePlayingSound)
{
    source->SetVolume(0.5f);
    source->Play();
    source->SetVolume(0.25f);
    // Handle 1 is the first sound played on this test's new fake. Its volume must follow the later
    // setting, not the 0.5 it started with.
    EXPECT_FLOAT_EQ(audio->Volume(VoiceHandle{1}), 0.25f);
    source->SetClip(AssetPath{"Sounds/b"});
    EXPECT_FALSE(source->IsPlaying()); // a new clip stops the old one's sound
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    source->SetEnabled(false);
    EXPECT_FALSE(source->IsPlaying());
    // Enabled again first, so that the silence below comes from the missing clip and not from the
    // disabled source.
    source->SetEnabled(true);
    source->SetClip(AssetPath{"Sounds/missing"});
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
}

} // namespace
} // namespace qel::test
