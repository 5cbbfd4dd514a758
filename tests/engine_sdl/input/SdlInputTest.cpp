/*
 * Feeds hand-made SDL events through SDL's real queue into SdlInput and checks the state it
 * reports for one frame. The small helpers only queue events; nothing changes until Poll drains
 * the queue, so a test pushes everything belonging to a frame, polls once and then checks. Held
 * state, such as a pressed key or finger, carries over to later polls, while edges, typed text and
 * wheel movement last for one. The steps inside a test therefore depend on their order.
 */
#include "engine/sdl/core/SdlRuntime.h"
#include "engine/sdl/input/SdlCursor.h"
#include "engine/sdl/input/SdlInput.h"
#include "engine/sdl/settings/ProjectSettings.h"
#include "engine_sdl/support/SdlTestScene.h"

namespace qel::test {
namespace {

// SDL events pushed into SDL's queue become the frame state at the next Poll, on a screen of
// 1080 x 1920 pixels.
class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The driver choice has to precede SdlRuntime, which brings SDL up. The input gets its
        // screen size from a callback, so positions can be checked against 1080 x 1920 without a
        // window, and the key map comes from a path relative to the working directory.
        UseDummyDrivers();
        runtime = std::make_unique<SdlRuntime>(SdlRuntime::Audio::Off);
        input = std::make_unique<SdlInput>([] { return glm::ivec2(1080, 1920); },
                                           ProjectSettings::Load("data/ProjectSettings.json").keyMap);
        input->Poll(); // drop what SDL queued at start-up
    }

    void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); }
    // SDL counts y downward from the top, so callers pass window coordinates and expect the
    // flipped value back.
    void Motion(int x, int y)
    {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        Push(e);
    }
    void Button(Uint32 type, Uint8 button, int x = 0, int y = 0)
    {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        Push(e);
    }
    // SDL gives finger positions as fractions of the window from 0 to 1, measured from the top
    // left, not as pixels.
    void Finger(Uint32 type, SDL_FingerID id, float x, float y)
    {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Push(e);
    }
    void Key(Uint32 type, SDL_Keycode key)
    {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        Push(e);
    }
    struct Buttons {
        bool held, down, up;
        bool operator==(const Buttons&) const = default;
    };
    // The index follows the input's own numbering, 0 left, 1 right and 2 middle, whereas SDL
    // numbers left 1, middle 2 and right 3. The right and middle steps below would fail if SDL's
    // order were passed through.
    Buttons State(int button) const
    {
        return {input->GetMouseButton(button), input->GetMouseButtonDown(button), input->GetMouseButtonUp(button)};
    }

    // Members are destroyed in reverse order, so the input goes before the SDL runtime it was
    // built on.
    std::unique_ptr<SdlRuntime> runtime;
    std::unique_ptr<SdlInput> input;
};

TEST_F(SdlInputTest, MousePositionsHaveTheirOriginAtTheBottomLeft)
{
    Motion(100, 200);
    input->Poll();
    const InputVector2 p = input->mousePosition();
    EXPECT_EQ(p.x, 100);
    EXPECT_EQ(p.y, 1920 - 200);
    EXPECT_TRUE(input->mousePresent());
}

TEST_F(SdlInputTest, ButtonsReportHeldAndTheEdgesOfTheirFrame)
{
    struct Step {
        std::vector<std::pair<Uint32, Uint8>> events;
        int button;
        Buttons expected;
    } steps[] = {
        {{{SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT}}, 0, {true, true, false}},
        {{}, 0, {true, false, false}},
        {{{SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT}}, 0, {false, false, true}},
        {{}, 0, {false, false, false}},
        // A click within one frame shows both edges.
        {{{SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT}, {SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT}}, 0, {false, true, true}},
        {{{SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT}}, 1, {true, true, false}},
        {{{SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE}}, 2, {true, true, false}},
    };
    int n = 0;
    // All steps run on the same input, one Poll each. The steps without events show that a held
    // button stays held while its edge is gone after one frame.
    for (const Step& s : steps) {
        SCOPED_TRACE(n++);
        for (auto [type, button] : s.events)
            Button(type, button, 5, 5);
        input->Poll();
        EXPECT_EQ(State(s.button), s.expected);
    }
    // Indices outside the known buttons, negative ones included, read as not pressed.
    EXPECT_FALSE(input->GetMouseButton(7));
    EXPECT_FALSE(input->GetMouseButton(-1));
}

TEST_F(SdlInputTest, TheFirstTouchIsAlsoThePrimaryMouseButton)
{
    // On the 1080 x 1920 screen this is x = 0.25 * 1080 = 270 and y = (1 - 0.75) * 1920 = 480.
    Finger(SDL_FINGERDOWN, 11, 0.25f, 0.75f);
    input->Poll();
    ASSERT_EQ(input->touchCount(), 1);
    InputTouch t = input->GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(t.position.x, 270);
    EXPECT_FLOAT_EQ(t.position.y, 480); // 0.75 down from the top
    EXPECT_EQ(State(0), (Buttons{true, true, false}));
    EXPECT_FLOAT_EQ(input->mousePosition().x, 270);
    EXPECT_FLOAT_EQ(input->mousePosition().y, 480);
    EXPECT_TRUE(input->touchSupported());

    // A second finger is a touch, not a second press of the button.
    Finger(SDL_FINGERMOTION, 11, 0.5f, 0.5f);
    // This finger lands at x = 972, but the mouse position stays with the first finger, which has
    // moved from 270 to 540, a delta of 270.
    Finger(SDL_FINGERDOWN, 12, 0.9f, 0.1f);
    input->Poll();
    ASSERT_EQ(input->touchCount(), 2);
    t = input->GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(t.deltaPosition.x, 270);
    EXPECT_EQ(input->GetTouch(1).phase, TouchPhase::Began);
    EXPECT_NE(input->GetTouch(1).fingerId, t.fingerId);
    EXPECT_EQ(State(0), (Buttons{true, false, false}));
    EXPECT_FLOAT_EQ(input->mousePosition().x, 540);

    input->Poll();
    EXPECT_EQ(input->GetTouch(0).phase, TouchPhase::Stationary);

    // The first finger lifts: the button goes up, though another finger is still down.
    Finger(SDL_FINGERUP, 11, 0.5f, 0.5f);
    input->Poll();
    // A lifted finger is still listed for the frame in which it ends, so its end can be seen. The
    // next Poll removes it and the remaining finger moves down to index 0, which is why a touch
    // has to be followed by fingerId and not by index.
    EXPECT_EQ(input->GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(State(0), (Buttons{false, false, true}));
    input->Poll();
    ASSERT_EQ(input->touchCount(), 1);
    EXPECT_EQ(input->GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(State(0), (Buttons{false, false, false}));
    EXPECT_EQ(input->GetTouch(5).phase, TouchPhase::Began); // out of range: an empty touch
}

TEST_F(SdlInputTest, CompositionAndTypedTextArriveOnlyWhileTextInputIsOn)
{
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    SDL_strlcpy(typed.text.text, "a", sizeof typed.text.text);
    // Text input is off here, so Poll discards the event; it does not turn up later when text
    // input is switched on.
    Push(typed);
    input->Poll();
    EXPECT_EQ(input->inputString(), "");

    input->SetTextInput(true, {10, 20, 300, 40});
    EXPECT_TRUE(SDL_IsTextInputActive());
    EXPECT_EQ(input->compositionCursorPos().x, 10);
    EXPECT_EQ(input->compositionCursorPos().y, 20);
    SDL_Event editing{};
    editing.type = SDL_TEXTEDITING;
    SDL_strlcpy(editing.edit.text, "ni", sizeof editing.edit.text);
    Push(editing);
    input->Poll();
    EXPECT_EQ(input->compositionString(), "ni");
    EXPECT_EQ(input->inputString(), "");

    SDL_strlcpy(typed.text.text, "\xe3\x81\xab", sizeof typed.text.text);
    Push(typed);
    Key(SDL_KEYDOWN, SDLK_BACKSPACE);
    Key(SDL_KEYDOWN, SDLK_RETURN);
    // Text and control keys keep their queue order in one string. The backspace is passed on as \b
    // and does not remove the character before it; applying it is left to the reader of
    // inputString.
    input->Poll();
    EXPECT_EQ(input->compositionString(), ""); // committed
    EXPECT_EQ(input->inputString(), "\xe3\x81\xab\b\n");
    input->Poll();
    EXPECT_EQ(input->inputString(), ""); // this frame's only

    Push(editing);
    input->Poll();
    // The composition is cleared by this call itself, with no Poll before the check.
    input->SetTextInput(false, {});
    EXPECT_EQ(input->compositionString(), ""); // dropped with text input
    EXPECT_FALSE(SDL_IsTextInputActive());
}

TEST_F(SdlInputTest, AxesAndVirtualButtonsFollowTheProjectKeyMap)
{
    Key(SDL_KEYDOWN, SDLK_RIGHT);
    Key(SDL_KEYDOWN, SDLK_RETURN);
    input->Poll();
    EXPECT_EQ(input->GetAxisRaw("Horizontal"), 1);
    EXPECT_EQ(input->GetAxisRaw("Vertical"), 0);
    EXPECT_TRUE(input->GetButtonDown("Submit"));
    EXPECT_FALSE(input->GetButtonDown("Cancel"));

    // Right and Return are still held, as no key-up was sent: the axis sums +1 and -1 to 0, and
    // Submit loses only its first-frame edge. Releasing Right below leaves -1 from the other key.
    Key(SDL_KEYDOWN, SDLK_a); // the other negative key: both directions cancel out
    input->Poll();
    EXPECT_EQ(input->GetAxisRaw("Horizontal"), 0);
    EXPECT_FALSE(input->GetButtonDown("Submit")); // down in its first frame only

    Key(SDL_KEYUP, SDLK_RIGHT);
    input->Poll();
    EXPECT_EQ(input->GetAxisRaw("Horizontal"), -1);
    EXPECT_EQ(input->GetAxisRaw("NoSuchAxis"), 0);
    EXPECT_FALSE(input->GetButtonDown("NoSuchButton"));
}

// SDL hands the receiver of a drop event its text to free: the host sees it, the input frees it
// (the sanitizer build reports a leak otherwise).
TEST_F(SdlInputTest, DropEventsReachTheHostAndTheirTextIsFreed)
{
    std::vector<std::string> dropped;
    // The handler copies the text into a string of its own, because the event's buffer is freed
    // once the host has seen it.
    input->SetEventHandler([&](const SDL_Event& e) {
        if (e.type == SDL_DROPFILE || e.type == SDL_DROPTEXT)
            dropped.emplace_back(e.drop.file);
    });
    for (const auto& [type, text] : {std::pair{SDL_DROPFILE, "deck.json"}, std::pair{SDL_DROPTEXT, "a note"}}) {
        SDL_EventState(type, SDL_ENABLE);
        SDL_Event drop{};
        drop.type = type;
        // The buffer must come from SDL's allocator, since the receiver releases it with SDL_free;
        // a pointer to the literal could not be freed.
        drop.drop.file = SDL_strdup(text);
        Push(drop);
    }
    input->Poll();
    EXPECT_EQ(dropped, (std::vector<std::string>{"deck.json", "a note"}));
}

TEST_F(SdlInputTest, WheelAddsUpWithinAFrameAndQuitReachesTheHost)
{
    int others = 0;
    input->SetEventHandler([&](const SDL_Event& e) { others += e.type == SDL_QUIT; });
    for (int i = 0; i < 2; ++i) {
        SDL_Event wheel{};
        wheel.type = SDL_MOUSEWHEEL;
        // Only the fractional field is set, so the sum 2 * 1.5 = 3.0 shows that the precise value
        // is read; the integer y stays 0.
        wheel.wheel.preciseY = 1.5f;
        wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        Push(wheel);
    }
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    input->Poll();
    EXPECT_FLOAT_EQ(input->mouseScrollDelta().y, 3.0f);
    // A quit event is both remembered by the input and passed to the handler, which counts it
    // once.
    EXPECT_TRUE(input->QuitRequested());
    EXPECT_EQ(others, 1);
    input->Poll();
    EXPECT_FLOAT_EQ(input->mouseScrollDelta().y, 0.0f);
}

} // namespace
} // namespace qel::test
