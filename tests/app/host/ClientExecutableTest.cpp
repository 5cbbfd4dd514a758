#include "app/support/PngProbe.h"
#include "net/support/ChildProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/wait.h>

namespace qel::test {
namespace {

namespace fs = std::filesystem;

#ifdef QEL_CLIENT_EXE

int ExitCode(int status)
{
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class ClientExecutableTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { IMG_Init(IMG_INIT_PNG); }

    // Runs the client from the build tree and waits for it to end.
    int Run(const std::vector<std::string>& args, std::string* output = nullptr)
    {
        ChildProcess client(QEL_CLIENT_EXE, args, fs::current_path(), {{"SDL_AUDIODRIVER", "dummy"}});
        const std::optional<int> status = client.WaitExit(std::chrono::seconds(240));
        if (output)
            *output = client.Output();
        EXPECT_TRUE(status.has_value()) << "the client did not end by itself";
        return status ? ExitCode(*status) : -1;
    }

    static std::vector<fs::path> Pngs(const fs::path& folder)
    {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().extension() == ".png")
                files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        return files;
    }

    fs::path Folder(const std::string& name)
    {
        const fs::path folder = fs::path(QEL_SCREENSHOT_DIR) / name;
        fs::remove_all(folder);
        return folder;
    }
};

TEST_F(ClientExecutableTest, HelpExitsWithZeroAndABadOptionWithTwoAndItsReason)
{
    std::string out;
    EXPECT_EQ(Run({"--help"}, &out), 0);
    EXPECT_NE(out.find("--headless"), std::string::npos);
    EXPECT_NE(out.find("--screenshot-every"), std::string::npos);

    struct Case {
        std::vector<std::string> args;
        const char* reason;
    };
    for (const Case& c : {Case{{"--fly"}, "unknown option '--fly'"}, Case{{"--frames", "ten"}, "--frames needs"},
                          Case{{"--frames"}, "--frames needs a value"}, Case{{"--frames", "0"}, "at least 1"},
                          Case{{"--scene", "../etc"}, "--scene takes a scene name"}}) {
        EXPECT_EQ(Run(c.args, &out), 2) << c.args[0];
        EXPECT_NE(out.find(c.reason), std::string::npos) << out;
    }
}

// The authored test scene, drawn by the real program: its window panel (layer "Windows") lies
// over the board panel (layer "AboveBoard") where they overlap, with the button and its text; a
// card face and a particle effect lie on the board.
TEST_F(ClientExecutableTest, HeadlessRunWritesTheTestSceneEveryKFramesAndAtTheEnd)
{
    const fs::path folder = Folder("headless");
    std::string out;
    ASSERT_EQ(Run({"--headless", "--frames", "120", "--screenshot", folder.string(), "--screenshot-every", "50"}, &out),
              0)
        << out;
    EXPECT_NE(out.find("renderer software"), std::string::npos) << out;
    const std::vector<fs::path> files = Pngs(folder);
    ASSERT_EQ(files.size(), 3u) << "frames 50, 100 and the last (120)";
    EXPECT_EQ(files.back().filename(), "ClientTestScene-frame-000120.png");

    Png frame(files.back());
    ASSERT_TRUE(frame.Loaded());
    ASSERT_EQ(frame.Width(), 1080);
    ASSERT_EQ(frame.Height(), 1920);
    // 100 pixels per unit, the origin at the centre (540, 960).
    const Rgb clear = frame.At(40, 40);
    EXPECT_TRUE(Near(clear, {23, 36, 69}, 8)) << "background " << Describe(clear);
    const Rgb board = frame.At(540, 500); // board panel alone
    const Rgb window = frame.At(540, 1500); // window panel alone
    const Rgb overlap = frame.At(200, 1000); // both: the window's panel is in front
    EXPECT_FALSE(Near(board, window)) << Describe(board) << " " << Describe(window);
    EXPECT_TRUE(Near(overlap, window)) << "Windows over AboveBoard: " << Describe(overlap);
    const Rgb card = frame.At(770, 730); // the card face's art, drawn on the board
    EXPECT_FALSE(Near(card, board)) << "the card face over the board " << Describe(card);
    int sparks = 0; // the sparkle effect's particles, light on the board left of the card
    for (int x = 150; x < 470; ++x)
        for (int y = 550; y < 900; ++y) {
            const Rgb c = frame.At(x, y);
            sparks += c.r > 150 && c.g > 170 && c.b > 200;
        }
    EXPECT_GT(sparks, 20) << "the particle effect is drawn on the board";
    const Rgb button = frame.At(400, 1150); // the button, left of its label
    EXPECT_GT(button.b, button.r + 60) << "the blue button " << Describe(button);
    int white = 0; // the label's letters on the button
    for (int x = 460; x < 620; ++x)
        for (int y = 1100; y < 1140; ++y) {
            const Rgb c = frame.At(x, y);
            white += c.r > 220 && c.g > 220 && c.b > 220;
        }
    EXPECT_GT(white, 100) << "the button's text is drawn";
}

// A press scripted as pointer events reaches the program's tap dispatcher through its input
// source: the button's click counts it on screen ("Pressed 1", the lamp turns green) and in the
// output.
TEST_F(ClientExecutableTest, AScriptedTapPressesTheButtonInTheRealProgram)
{
    const fs::path folder = Folder("tap");
    fs::create_directories(folder);
    const fs::path script = folder / "tap.txt";
    std::ofstream(script) << "# the Press button at (540, 1120)\n20 move 540 1120\n21 down 540 1120\n25 up 540 1120\n"
                             "40 down 100 100\n44 up 100 100\n";
    std::string out;
    ASSERT_EQ(Run({"--headless", "--frames", "60", "--screenshot", folder.string(), "--screenshot-every", "0",
                   "--pointer-script", script.string()},
                  &out),
              0)
        << out;
    EXPECT_NE(out.find("Test button pressed 1"), std::string::npos) << out;
    EXPECT_EQ(out.find("Test button pressed 2"), std::string::npos) << "a tap beside the button presses nothing";
    const std::vector<fs::path> files = Pngs(folder);
    ASSERT_EQ(files.size(), 1u);
    Png frame(files.back());
    ASSERT_TRUE(frame.Loaded());
    const Rgb lamp = frame.At(280, 1310); // the lamp, left of the counter
    EXPECT_GT(lamp.g, lamp.r + 60) << "the lamp shows green after the press " << Describe(lamp);

    const fs::path before = Folder("untapped");
    ASSERT_EQ(Run({"--headless", "--frames", "2", "--screenshot", before.string()}), 0);
    Png still(Pngs(before).back());
    ASSERT_TRUE(still.Loaded());
    const Rgb red = still.At(280, 1310);
    EXPECT_GT(red.r, red.g + 60) << "untapped, the lamp is red " << Describe(red);
}

TEST_F(ClientExecutableTest, ATrainingBattleIsPlayedWithTheMouseByDraggingACardFromTheHand)
{
    // Seed 11: the opening hand is kept with the mulligan panel's ready button; on the local
    // player's first turn the hand's last card (it costs 3 of the 5 mana) is dragged up onto the
    // own left quarter and let go there.
    const fs::path folder = Folder("training_drag");
    fs::create_directories(folder);
    const fs::path script = folder / "drag.txt";
    std::ofstream(script) << "100 move 714 531\n102 down 714 531\n104 up 714 531\n"
                             "320 move 738 153\n322 down 738 153\n326 move 720 250\n330 move 600 400\n"
                             "334 move 450 550\n338 move 330 640\n342 move 307 661\n360 up 307 661\n";
    std::string out;
    ASSERT_EQ(Run({"--headless", "--training", "--seed", "11", "--frames", "440", "--screenshot", folder.string(),
                   "--screenshot-every", "100", "--pointer-script", script.string()},
                  &out),
              0)
        << out;
    const std::vector<fs::path> files = Pngs(folder);
    const auto frame = [&files](const std::string& number) {
        for (const fs::path& file : files)
            if (file.filename().string().find("frame-000" + number) != std::string::npos)
                return file;
        return fs::path();
    };
    Png before(frame("300"));
    Png after(frame("440"));
    ASSERT_TRUE(before.Loaded() && after.Loaded());
    // The card now stands in the quarter's first slot (the near left one); the slot beside it
    // looks as it did before the drag.
    int placed = 0;
    int beside = 0;
    for (int y = 470; y < 630; y += 20)
        for (int x = 150; x < 280; x += 20) {
            placed += !Near(before.At(x, y), after.At(x, y));
            beside += !Near(before.At(x + 178, y + 20), after.At(x + 178, y + 20));
        }
    EXPECT_GT(placed, 30) << "no card in the quarter's first slot";
    EXPECT_LT(beside, 5) << "the slot beside the first one changed";
}

TEST_F(ClientExecutableTest, AnUnknownSceneStopsTheClientWithItsName)
{
    std::string out;
    EXPECT_EQ(Run({"--headless", "--frames", "3", "--scene", "NoSuchScene"}, &out), 1);
    EXPECT_NE(out.find("the scene NoSuchScene could not be loaded"), std::string::npos) << out;
}

TEST_F(ClientExecutableTest, ABrokenPointerScriptIsABadOption)
{
    const fs::path folder = Folder("badscript");
    fs::create_directories(folder);
    struct Case {
        const char* name;
        std::string text;
    };
    for (const Case& c : {Case{"kind", "20 press 1 2\n"}, Case{"huge", "1 down 1e30 5\n"},
                          Case{"negative", "1 move -3e9 5\n"}, Case{"trailing", "1 down 1 2 3\n"},
                          Case{"frame", "0 down 1 2\n"},
                          Case{"large", std::string(2 << 20, '#') + "\n"}}) {
        const fs::path script = folder / (std::string(c.name) + ".txt");
        std::ofstream(script) << c.text;
        std::string out;
        EXPECT_EQ(Run({"--headless", "--frames", "2", "--pointer-script", script.string()}, &out), 2) << c.name;
        const std::string where = c.name == std::string("large") ? "larger than" : std::string(c.name) + ".txt:1";
        EXPECT_NE(out.find(where), std::string::npos) << c.name << ": " << out;
    }
}

#endif

} // namespace
} // namespace qel::test
