/*
 * Checks text measuring, wrapping and drawing against the real SDL text backend. Some tests ask
 * the metrics interface for sizes directly, without drawing; others create label objects in the
 * scene, take a shot and examine its pixels. For the pixel checks, world bounds are projected to
 * the screen through the camera and compared with where lit pixels lie. A frame has to be shot
 * before any pixel is read, because the probes look at the last captured frame.
 */
#include "engine/sdl/render/TextRenderer.h"
#include "engine/sdl/text/SdlText.h"
#include "engine_sdl/support/SdlTestScene.h"

#include <SDL_ttf.h>

namespace qel::test {
namespace {

class TextLayoutTest : public SdlTestScene {
protected:
    // 480 pixels at 40 per unit show 12 world units, so both axes run from -6 to 6 and the labels
    // below have to stay within that.
    void SetUp() override { Open({480, 480}, 40); }

    ITextMetrics& Text() { return engine->TextBackend(); }
    FontHandle Sans() { return Text().LoadFont("Fonts/DejaVuSans"); }

    // The engine owns the object, so the reference is good only while the object lives in it. The
    // font, size and colour go through the text block, the string through the renderer component.
    TextRenderer& Label(std::string text, glm::vec2 at, float size, Colour colour)
    {
        SceneObject& o = engine->CreateObject("label");
        o.GetTransform().SetPosition({at, 0});
        auto& t = o.Add<TextRenderer>();
        t.SetText(std::move(text));
        t.Block().SetFont(AssetPath{"Fonts/DejaVuSans"});
        t.Block().SetFontSize(size);
        t.Block().SetColor(colour);
        return t;
    }

    // Lit pixels (any channel above 64) inside and outside a screen box.
    struct Lit {
        int inside = 0;
        int outside = 0;
        // Starting values beyond any pixel column, so the first lit pixel replaces both. With
        // nothing lit they stay as they are.
        int minX = 1 << 30;
        int maxX = -1;
    };
    // Needs a shot taken beforehand. The margin, in pixels, lets glyph edges spill slightly over
    // the projected box, as rounding and smoothing can make them do.
    Lit Count(const Bounds& world, int margin = 2) const
    {
        const glm::vec3 lo = camera->WorldToScreenPoint(world.Min());
        const glm::vec3 hi = camera->WorldToScreenPoint(world.Max());
        Lit lit;
        for (int y = 0; y < frame->h; ++y) {
            for (int x = 0; x < frame->w; ++x) {
                const Rgba p = AtScreen(x, y);
                // The scene is cleared to black, so this skips the background and the faintest
                // smoothed edges.
                if (std::max({p.r, p.g, p.b}) <= 64)
                    continue;
                const bool in = x >= lo.x - margin && x <= hi.x + margin && y >= lo.y - margin && y <= hi.y + margin;
                (in ? lit.inside : lit.outside)++;
                // Tracked for every lit pixel of the frame, inside the box or not.
                lit.minX = std::min(lit.minX, x);
                lit.maxX = std::max(lit.maxX, x);
            }
        }
        return lit;
    }
};

TEST_F(TextLayoutTest, PreferredSizeIsInTheCallersUnitsAndScalesWithTheFontSize)
{
    ASSERT_TRUE(Sans());
    // A wrap width of 0 means no wrapping, so this is the natural width of the line.
    const glm::vec2 one = Text().Measure(Sans(), 1.0f, "Hello, world", 0);
    const glm::vec2 two = Text().Measure(Sans(), 2.0f, "Hello, world", 0);
    EXPECT_FLOAT_EQ(one.y, 1.0f); // one line, the line height is the font size
    EXPECT_NEAR(two.x, 2 * one.x, 1e-4f);
    EXPECT_FLOAT_EQ(two.y, 2.0f);

    // Against SDL_ttf's own measure of the same text at one size: width per line height.
    UseDummyDrivers();
    FontPtr font(TTF_OpenFont("data/fonts/DejaVuSans.ttf", 40));
    ASSERT_TRUE(font);
    int w = 0, h = 0;
    TTF_SizeUTF8(font.get(), "Hello, world", &w, &h);
    // `Measure` takes the line height as the font size, so SDL_ttf's pixel width is divided by its
    // line skip to get the width at size 1.
    const float expected = static_cast<float>(w) / static_cast<float>(TTF_FontLineSkip(font.get()));
    // SDL_ttf reports whole pixels, so the two widths can differ slightly; 3 percent covers that.
    EXPECT_NEAR(one.x, expected, expected * 0.03f);
}

TEST_F(TextLayoutTest, WrapsAtSpacesBreaksAtNewlinesAndKeepsLongWordsWhole)
{
    const float size = 0.5f;
    // Both widths are measured unwrapped and then serve as wrap limits. Where two words must just
    // fit, the case adds 0.01 so that float rounding cannot push the second word down.
    const float twoWords = Text().Measure(Sans(), size, "one two", 0).x;
    const float oneWord = Text().Measure(Sans(), size, "three", 0).x;
    struct Case {
        const char* text;
        float wrap;
        int lines;
    } cases[] = {
        {"one two three four", 0, 1},
        {"one two three four", twoWords + 0.01f, 3},    // "one two" / "three" / "four"
        {"one two\nthree", 0, 2},
        {"one\n\ntwo", 0, 3},                            // an empty line counts
        {"unbreakablewordhere two", oneWord, 2},          // the long word overflows, whole
        {"", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const glm::vec2 s = Text().Measure(Sans(), size, c.text, c.wrap);
        // The height is the line count times the size: three lines at 0.5 give 1.5, and empty text
        // gives 0.
        EXPECT_FLOAT_EQ(s.y, static_cast<float>(c.lines) * size);
        // The long word is wider than its limit and is not split, so the width check leaves that
        // case out.
        if (c.wrap > 0 && std::string_view(c.text).find("unbreakable") == std::string_view::npos) {
            EXPECT_LE(s.x, c.wrap);
        }
    }
    // A line broken at a space does not count the space.
    EXPECT_NEAR(Text().Measure(Sans(), size, "one two three", twoWords + 0.01f).x, twoWords, 1e-4f);
}

TEST_F(TextLayoutTest, CharacterCountCountsLaidOutCodePointsAndLayoutHappensWhenRead)
{
    // Eight bytes but six characters: the two bytes of e-acute count as one, and the line break is
    // not counted.
    auto& label = Label("ab c\nd\xc3\xa9", {0, 0}, 1, Colour::White());
    EXPECT_EQ(label.CharacterCount(), 6); // a, b, space, c, d, e-acute; not the line break
    label.SetText("xyz");
    EXPECT_EQ(label.CharacterCount(), 3); // a change lays out again at the next read
    label.SetText("");
    EXPECT_EQ(label.CharacterCount(), 0);
    // Malformed UTF-8 still lays out, one replacement character per bad byte run.
    label.SetText("a\xff" "b");
    // a, one replacement character, b. The literal above is split because b is a hex digit and
    // would otherwise join the \xff escape.
    EXPECT_EQ(label.CharacterCount(), 3);
}

TEST_F(TextLayoutTest, DrawnTextHasItsColourInsideItsBoundsAndFollowsItsAlignment)
{
    // The three labels sit 3 units apart vertically, so their boxes do not overlap and each lit
    // pixel can be matched to a label.
    auto& red = Label("Qel 123", {0, 3}, 1.2f, {1, 0, 0, 1});
    auto& left = Label("left", {0, 0}, 0.8f, {0, 1, 0, 1});
    left.SetArea({8, 1});
    left.Block().SetAlignment(TextAlignment::Left);
    auto& right = Label("right", {0, -3}, 0.8f, {0, 0.5f, 1, 1});
    right.SetArea({8, 1});
    right.Block().SetAlignment(TextAlignment::Right);

    Shoot("text_colour_alignment");
    for (TextRenderer* t : {&red, &left, &right}) {
        SCOPED_TRACE(t->Text());
        const Lit lit = Count(t->WorldBounds());
        EXPECT_GT(lit.inside, 50);
    }
    // Every lit pixel of the whole frame lies in one of the three boxes.
    int outsideAll = 0;
    // `Count` with a single box would report the other labels' pixels as outside, so each pixel is
    // tested against all three boxes here.
    for (int y = 0; y < frame->h; ++y)
        for (int x = 0; x < frame->w; ++x) {
            const Rgba p = AtScreen(x, y);
            if (std::max({p.r, p.g, p.b}) <= 64)
                continue;
            bool in = false;
            for (TextRenderer* t : {&red, &left, &right}) {
                const glm::vec3 lo = camera->WorldToScreenPoint(t->WorldBounds().Min());
                const glm::vec3 hi = camera->WorldToScreenPoint(t->WorldBounds().Max());
                in = in || (x >= lo.x - 2 && x <= hi.x + 2 && y >= lo.y - 2 && y <= hi.y + 2);
            }
            outsideAll += !in;
        }
    EXPECT_EQ(outsideAll, 0);
    // The red text's strokes are red.
    const Lit redLit = Count(red.WorldBounds());
    ASSERT_GT(redLit.inside, 0);
    int pureRed = 0;
    for (int y = 0; y < frame->h; ++y)
        for (int x = 0; x < frame->w; ++x) {
            const Rgba p = AtScreen(x, y);
            // Scanning the whole frame is enough, because the other two labels have no red in
            // their colour and cannot pass the first test.
            pureRed += p.r > 200 && p.g < 40 && p.b < 40;
        }
    EXPECT_GT(pureRed, 50);
    // Left-aligned text starts at the area's left edge (-4), right-aligned ends at its right (4).
    EXPECT_NEAR(left.TextBounds().Min().x, -4.0f, 1e-4f);
    EXPECT_NEAR(right.TextBounds().Max().x, 4.0f, 1e-4f);
    // With 12 units across 480 pixels, x = -4 lands at (-4 + 6) * 40 = 80 and x = 4 at 400.
    const int leftEdge = static_cast<int>(camera->WorldToScreenPoint({-4, 0, 0}).x);
    const int rightEdge = static_cast<int>(camera->WorldToScreenPoint({4, 0, 0}).x);
    // `minX` and `maxX` cover the whole frame, so these checks rely on the left label reaching
    // furthest left and the right one furthest right. The 4 pixels, 0.1 units, allow for the gap
    // between a glyph's origin and its ink.
    EXPECT_LE(std::abs(Count(left.WorldBounds()).minX - leftEdge), 4);
    EXPECT_LE(std::abs(Count(right.WorldBounds()).maxX - rightEdge), 4);
}

TEST_F(TextLayoutTest, AMissingFontMeasuresAsTheDefaultFontWithOneWarning)
{
    EngineLogCapture warnings;
    const FontHandle missing = Text().LoadFont("Fonts/NoSuchFont");
    EXPECT_FALSE(missing);
    // The second request fails as well, but adds no second warning.
    EXPECT_FALSE(Text().LoadFont("Fonts/NoSuchFont"));
    EXPECT_EQ(warnings.Count("Fonts/NoSuchFont"), 1u);
    // An empty handle can still be measured, and the result equals DejaVu Sans, which makes that
    // the default font.
    EXPECT_EQ(Text().Measure(missing, 1, "same", 0), Text().Measure(Sans(), 1, "same", 0));
}

} // namespace
} // namespace qel::test
