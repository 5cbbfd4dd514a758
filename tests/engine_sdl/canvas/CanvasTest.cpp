/*
 * Exercises canvas layout, hit testing, drawing and text entry on a small rendered scene. The
 * tests place elements under one shared canvas in world units, then read the outcome back as
 * rectangles, as names of the graphics hit, as pixels or as the text of a field. Pixel reads come
 * after Shoot, which draws the scene. For text entry, pushed SDL events wait in SDL's queue until
 * an engine Step carries them to the selected field, so each check of typed text follows a Step.
 */
#include "engine/render/Renderer.h"
#include "engine/sdl/canvas/Canvas.h"
#include "engine/sdl/canvas/CanvasText.h"
#include "engine/sdl/canvas/Image.h"
#include "engine/sdl/canvas/InputField.h"
#include "engine/sdl/canvas/RectTransform.h"
#include "engine/sdl/input/SdlInput.h"
#include "engine_sdl/support/SdlTestScene.h"

#include <glm/gtc/quaternion.hpp>

namespace qel::test {
namespace {

class CanvasTest : public SdlTestScene {
protected:
    void SetUp() override
    {
        // The engine has to exist before the canvas object can be created in it. At 40 px per unit
        // the 480 px view shows 12 x 12 units around the origin, so even the empty probe at (5, 5)
        // is on screen.
        Open({480, 480}, 40);
        canvas = &engine->CreateObject("Canvas").Add<Canvas>();
    }

    SceneObject& Element(std::string name, glm::vec2 at, glm::vec2 size, Transform* parent = nullptr)
    {
        SceneObject& o = engine->CreateObject(std::move(name), parent ? parent : &canvas->GetTransform());
        o.GetTransform().SetPosition({at, 0});
        o.Add<RectTransform>().SetSize(size);
        return o;
    }
    Image& Box(std::string name, glm::vec2 at, glm::vec2 size, Colour colour, int order = 0)
    {
        auto& image = Element(std::move(name), at, size).Add<Image>();
        image.SetColor(colour);
        image.SetSortingOrder(order);
        return image;
    }
    // The raycast takes a screen point, so the world point goes through the camera first. The hits
    // vector is reused between calls: the exact lists expected below also need GraphicRaycast to
    // replace what the last call left there.
    std::vector<std::string> HitNames(glm::vec3 world)
    {
        const glm::vec3 s = camera->WorldToScreenPoint(world);
        canvas->GraphicRaycast({s.x, s.y}, hits);
        std::vector<std::string> names;
        for (Graphic* g : hits)
            names.push_back(g->Owner().Name());
        return names;
    }
    // SDL_PushEvent returns 1 only when the event was queued, 0 when a filter dropped it and a
    // negative number on error. ASSERT_EQ leaves the function it stands in, so a failure ends Push
    // but not the test that called it.
    void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); }

    Canvas* canvas = nullptr;
    std::vector<Graphic*> hits;
};

TEST_F(CanvasTest, RectanglesPlaceTheirPivotAtTheObjectOrigin)
{
    struct Case {
        glm::vec2 pivot;
        Rect expected;
    } cases[] = {
        {{0.5f, 0.5f}, {-2, -1, 4, 2}},
        {{0, 0}, {0, 0, 4, 2}},
        {{1, 1}, {-4, -2, 4, 2}},
        {{0, 1}, {0, -2, 4, 2}},
    };
    auto& rect = *Element("r", {0, 0}, {4, 2}).Get<RectTransform>();
    for (const Case& c : cases) {
        rect.SetPivot(c.pivot);
        EXPECT_EQ(rect.LocalRect(), c.expected);
    }
    rect.SetPivot({0, 0});
    rect.GetTransform().SetPosition({1, 1, 0});
    // The y axis counts upward: the lower edge at 1 unit gives 240 + 40 = 280, while counting from
    // the top would give 120 for the same rectangle.
    const Rect screen = rect.ScreenRect(); // 40 px per unit, (0, 0) at (240, 240)
    EXPECT_NEAR(screen.x, 280, 0.01f);
    EXPECT_NEAR(screen.y, 280, 0.01f);
    EXPECT_NEAR(screen.width, 160, 0.01f);
    EXPECT_NEAR(screen.height, 80, 0.01f);
}

TEST_F(CanvasTest, GraphicHitTestReturnsTargetsUnderThePointFrontToBack)
{
    Box("back", {0, 0}, {6, 6}, {0.2f, 0.2f, 0.2f, 1}, 0);
    Box("middle", {0.5f, 0.5f}, {3, 3}, {0, 0, 1, 1}, 5);
    Box("front", {1, 1}, {2, 2}, {1, 0, 0, 1}, 9);
    // This box and the next two cover the same area as "front" at higher orders, so each would
    // head the first list if the raycast did not skip it.
    Box("notTarget", {1, 1}, {2, 2}, {0, 1, 0, 0.3f}, 20).SetRaycastTarget(false);
    Box("inactive", {1, 1}, {2, 2}, {1, 1, 1, 1}, 30).Owner().SetActive(false);
    Box("disabled", {1, 1}, {2, 2}, {1, 1, 1, 1}, 31).SetEnabled(false);
    // Turned by 45 degrees, the square covers the points where |dx| + |dy| is at most 1.41 around
    // its centre. The probe 1.3 above the centre is inside; the one at (0.9, 0.9) sums to 1.8 and
    // misses, though the unturned square reaches 1 along each axis.
    auto& turned = Box("turned", {-2, -2}, {2, 2}, {1, 1, 0, 1}, 2);
    turned.GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 0, 1)));
    // A graphic on a higher layer is in front although its order is lower.
    auto& overlay = Box("overlay", {-2, 2}, {1, 1}, {1, 0, 1, 1}, -50);
    overlay.SetSortingLayerName("AboveAll");
    Box("under", {-2, 2}, {1, 1}, {0, 1, 1, 1}, 50);

    using V = std::vector<std::string>;
    EXPECT_EQ(HitNames({1.2f, 1.2f, 0}), (V{"front", "middle", "back"}));
    EXPECT_EQ(HitNames({-0.8f, -0.8f, 0}), (V{"middle", "back"}));
    EXPECT_EQ(HitNames({-2, 2, 0}), (V{"overlay", "under", "back"}));
    EXPECT_EQ(HitNames({-2, -2 + 1.3f, 0}), (V{"turned", "back"})); // a corner of the diamond
    EXPECT_EQ(HitNames({-2 + 0.9f, -2 + 0.9f, 0}), (V{"back"}));    // the unturned corner is empty
    EXPECT_EQ(HitNames({5, 5, 0}), V{});
    Shoot("canvas_hit_test");
}

TEST_F(CanvasTest, ImageAndTextDrawInTheirRectanglesAndTextReportsItsPreferredHeight)
{
    SceneObject& panel = Element("panel", {0, 0}, {8, 5});
    auto& image = panel.Add<Image>();
    image.SetSprite(AssetPath{"UI/popup"});
    image.SetType(SpriteDrawMode::Sliced);
    SceneObject& label = Element("label", {0, 0}, {6, 1}, &panel.GetTransform());
    auto& text = label.Add<CanvasText>();
    text.Block().SetFont(AssetPath{"Fonts/DejaVuSans"});
    text.Block().SetFontSize(0.6f);
    text.Block().SetWrap(true);
    text.SetColor({0.1f, 0.1f, 0.5f, 1});
    text.SetSortingOrder(1);
    text.SetText("A canvas text wraps inside the width of its rectangle");

    // What the text's box fits to: three lines of 0.6 at a width of 6.
    const float preferred = text.PreferredHeight();
    EXPECT_FLOAT_EQ(preferred, 3 * 0.6f);
    // The preferred width is not limited to the 6 units at which the text wraps.
    EXPECT_GT(text.PreferredWidth(), 6.0f);
    label.Get<RectTransform>()->SetSize({6, preferred});

    Shoot("canvas_image_text");
    EXPECT_TRUE(Near(At({3.8f, 0, 0}), {240, 232, 214, 255}, 10)); // the panel's fill near its edge
    EXPECT_TRUE(Near(At({0, 2.48f, 0}), {90, 70, 50, 255}, 12));    // its rim at the top edge
    int ink = 0;
    for (int y = 0; y < frame->h; ++y)
        for (int x = 0; x < frame->w; ++x) {
            const Rgba p = AtScreen(x, y);
            // The comparison adds 1 or 0. The text colour is about (26, 26, 128), and 128 > 86
            // counts; the panel's fill and rim have less blue than red, so they add nothing.
            ink += p.b > p.r + 60; // the dark blue strokes on the light panel
        }
    EXPECT_GT(ink, 200);
}

TEST_F(CanvasTest, SelectedTextFieldTakesTypedAndComposedTextUntilReturn)
{
    SceneObject& fieldObject = Element("field", {0, 0}, {8, 1});
    auto& background = fieldObject.Add<Image>();
    background.SetColor({0.9f, 0.9f, 0.9f, 1});
    SceneObject& textObject = Element("text", {0, 0}, {7.6f, 0.8f}, &fieldObject.GetTransform());
    auto& text = textObject.Add<CanvasText>();
    text.SetColor({0, 0, 0, 1});
    text.SetSortingOrder(1);
    text.Block().SetFontSize(0.6f);
    text.Block().SetAlignment(TextAlignment::Left);
    auto& field = fieldObject.Add<InputField>();
    field.SetTextComponent(&text);
    field.SetText("Na");
    EXPECT_EQ(text.Text(), "Na");

    // Not selected: typing goes nowhere.
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    SDL_strlcpy(typed.text.text, "x", sizeof typed.text.text);
    Push(typed);
    engine->Step(1.0f / 60);
    EXPECT_EQ(field.Text(), "Na");

    field.Select();
    EXPECT_TRUE(SDL_IsTextInputActive());
    SDL_strlcpy(typed.text.text, "me ", sizeof typed.text.text);
    Push(typed);
    SDL_Event editing{};
    editing.type = SDL_TEXTEDITING;
    SDL_strlcpy(editing.edit.text, "\xe3\x81\xab", sizeof editing.edit.text); // a kana being composed
    Push(editing);
    engine->Step(1.0f / 60);
    EXPECT_EQ(field.Text(), "Name ");
    EXPECT_EQ(text.Text(), "Name \xe3\x81\xab"); // the composition shows after the text
    Shoot("canvas_text_field");

    SDL_strlcpy(typed.text.text, "\xe6\x97\xa5", sizeof typed.text.text); // the committed kanji
    Push(typed);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_BACKSPACE;
    // Two key-downs without a key-up between them count as two deletions. They are queued behind
    // the kanji, so the first takes its three bytes as one code point and the second takes the
    // space.
    Push(key);
    Push(key);
    engine->Step(1.0f / 60);
    EXPECT_EQ(field.Text(), "Name"); // the kanji and the space, one code point per backspace
    EXPECT_EQ(text.Text(), "Name");

    key.key.keysym.sym = SDLK_RETURN;
    Push(key);
    engine->Step(1.0f / 60);
    EXPECT_FALSE(field.IsFocused());
    EXPECT_FALSE(SDL_IsTextInputActive());

    // Disabling a selected field ends its editing too.
    field.Select();
    ASSERT_TRUE(field.IsFocused());
    // No Step runs before the checks, so disabling has to release the focus and SDL's text input
    // at once.
    field.SetEnabled(false);
    EXPECT_FALSE(field.IsFocused());
    EXPECT_FALSE(SDL_IsTextInputActive());
}

} // namespace
} // namespace qel::test
