/*
 * Checks that a battle sound reaches the mixed output by reading back the samples SDL wrote to a
 * temporary file. Run opens an engine, steps it while real time passes, closes it and measures the
 * file. The test runs it without a clip and then with one, so a peak in the second run can be put
 * down to the clip.
 */
#include "engine_sdl/support/SdlTestScene.h"

#include "ui/sound/SoundBehaviour.h"
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include <unistd.h>

namespace qel::test {
namespace {

// The sound player on SDL_mixer with SDL's disk driver, which writes the mixed output to a file.
class SoundDiskOutputTest : public SdlTestScene {
protected:
    void SetUp() override
    {
        out = std::filesystem::temp_directory_path() / ("qel_sound_disk_" + std::to_string(::getpid()) + ".raw");
        // SDL reads these variables when audio starts, so they are set before Run calls Open.
        // TearDown puts the dummy driver back for later tests in the process.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    }
    void TearDown() override
    {
        engine.reset();
        runtime.reset();
        std::filesystem::remove(out);
        unsetenv("SDL_DISKAUDIOFILE");
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    // Runs the engine with a sound player, playing `clip` (or nothing) on "battle" until it ends
    // (at most 3 s), and returns the output's size and peak sample.
    std::pair<std::size_t, int> Run(const char* clip)
    {
        std::filesystem::remove(out);
        Open({64, 64}, 10, SdlPlatform::Audio::Mixer);
        SoundBehaviour& player = engine->CreateObject("Sound").Add<SoundBehaviour>();
        if (clip)
            SoundBehaviour::PlayBattleSound({clip});
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(clip ? 3 : 0);
        // Without a clip there is no source to wait for, so the quiet run ends on this fixed time
        // and the other deadline is not consulted.
        const auto quietEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
        for (;;) {
            engine->Step(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            const AudioSource* source = clip ? player.FindSource({clip}) : nullptr;
            const auto now = std::chrono::steady_clock::now();
            if (clip ? (!source || !source->IsPlaying() || now > until) : now > quietEnd)
                break;
        }
        // Closing the engine and the runtime ends the writing, so the file is complete when it is
        // read.
        engine.reset();
        runtime.reset();
        std::ifstream in(out, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        int peak = 0;
        // A lone last byte is skipped. Widening to int before abs lets -32768 become 32768, which
        // 16 bits cannot hold.
        for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
            std::int16_t s = 0;
            std::memcpy(&s, &bytes[i], 2);
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        }
        return {bytes.size(), peak};
    }
    std::filesystem::path out;
};

TEST_F(SoundDiskOutputTest, ABattleSoundIsHeardAndSilenceIsSilent)
{
    SoundBehaviour::SetVolume(1);
    const auto [quietBytes, quietPeak] = Run(nullptr);
    const auto [loudBytes, loudPeak] = Run("Sounds/drawCard");
    EXPECT_GT(quietBytes, 0u);
    EXPECT_EQ(quietPeak, 0);
    EXPECT_GT(loudBytes, 0u);
    EXPECT_GT(loudPeak, 1000);
}

} // namespace
} // namespace qel::test
