/*
 * Checks the components that style a text, fit its rectangle to the preferred height and cycle a
 * sprite's hue. Small fake components stand in for the label and the sprite: the label logs each
 * styling call, and both keep the values they were given. Styles come from JSON assets in memory
 * and are applied when the object is activated or when SetTextStyle is called.
 */
#include "ui/support/UiTestSupport.h"

#include "engine/fakes/MemoryAssetSource.h"
#include "engine/text/ITextStyle.h"
#include "ui/layout/IUiRectangle.h"
#include "ui/progress/TextStyles.h"
#include "engine/text/IStyledText.h"
#include "engine/text/ITextLayout.h"
#include "engine/views/ISpriteColour.h"
#include "engine/views/ISpriteSize.h"

#include <gtest/gtest.h>

#include <vector>

namespace qel::test {
namespace {

// Records styling calls in one list, because their order matters as well as their values.
class StyledLabel final : public Component, public IStyledText, public ITextStyle, public IUiRectangle {
public:
    void SetFontMaterial(const AssetPath& m) override { calls.push_back("material " + m.path); }
    void SetFontAsset(const AssetPath& f) override { calls.push_back("font " + f.path); }
    // The size is cut to a whole number to give short log entries such as "size 7"; a fraction
    // would be lost here.
    void SetFontSize(float s) override { calls.push_back("size " + std::to_string(static_cast<int>(s))); }
    void SetTextColour(Colour c) override
    {
        colour = c;
        calls.push_back("colour");
    }
    glm::vec2 PreferredTextSize() override { return preferred; }
    glm::vec2 RectSize() const override { return rect; }
    void SetRectSize(glm::vec2 s) override { rect = s; }
    std::vector<std::string> calls;
    Colour colour;
    // The preferred height of 2 differs from the rectangle's 1, so the first frame has something
    // to fit.
    glm::vec2 preferred{3, 2}, rect{5, 1};
};

class TintedSprite final : public Component, public ISpriteColour {
public:
    Colour SpriteColour() const override { return colour; }
    void SetSpriteColour(Colour c) override { colour = c; }
    // Starts half transparent, so the full alpha expected later must come from the component under
    // test.
    Colour colour{1, 0, 0, 0.5f};
};

class TextStylesTest : public ::testing::Test, public UiFixture {
protected:
    MemoryAssetSource& assets() { return dynamic_cast<MemoryAssetSource&>(engine->AssetBackend()); }
};

TEST_F(TextStylesTest, AStyleSetsMaterialFontColourAndSizeInThisOrder)
{
    assets().Set("Styles/Title.json", R"({"fontAssetResource": "Fonts/DejaVuSans-Bold",
        "fontMaterialResource": "Fonts/Outline", "fontSize": 7, "fontColor": [1, 0.5, 0, 1]})");
    assets().Set("Styles/Plain.json", R"({"fontAssetResource": "Fonts/DejaVuSans", "fontSize": 3})");
    SceneObject& o = engine->CreateObject("Label");
    // Adding the provider to an inactive object leaves time to set textStyle before activation
    // applies it.
    o.SetActive(false);
    auto& label = o.Add<StyledLabel>();
    auto& provider = o.Add<TextStyleProvider>();
    provider.textStyle = {"Styles/Title.json"};
    o.SetActive(true);
    EXPECT_EQ(label.calls, (std::vector<std::string>{"material Fonts/Outline", "font Fonts/DejaVuSans-Bold", "colour", "size 7"}));
    EXPECT_EQ(label.colour, (Colour{1, 0.5f, 0, 1}));

    label.calls.clear();
    // Setting the same style again makes no calls, so repeated assignments cost no restyling.
    provider.SetTextStyle({"Styles/Title.json"}); // the current style: nothing
    EXPECT_TRUE(label.calls.empty());
    provider.ignoreStyleFontSize = true;
    provider.SetTextStyle({"Styles/Plain.json"});
    // The plain style names no material, yet an empty one is still set; otherwise the outline of
    // the title style would stay. The colour is set as well, though the style gives none, and the
    // size of 3 is skipped by the flag.
    EXPECT_EQ(label.calls, (std::vector<std::string>{"material ", "font Fonts/DejaVuSans", "colour"}));

    LogCapture log;
    label.calls.clear();
    provider.SetTextStyle({"Styles/Missing.json"});
    // A style that cannot be loaded leaves the label as it was and writes one log line.
    EXPECT_TRUE(label.calls.empty());
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(TextStylesTest, PreferredHeightFitsTheRectangleBeyondATolerance)
{
    SceneObject& o = engine->CreateObject("Label");
    o.GetTransform().SetLocalPosition({4, 9, 9});
    auto& label = o.Add<StyledLabel>();
    o.Add<TextPreferredHeight>();
    Frame();
    EXPECT_EQ(label.rect, glm::vec2(5, 2));
    // The fit keeps the rectangle's width and the x position, while y becomes -2 and z becomes 0.
    EXPECT_EQ(o.GetTransform().LocalPosition(), glm::vec3(4, -2, 0));
    // The difference of 0.04 to the current height lies within the tolerance, so neither the
    // rectangle nor the freshly set position may change.
    label.preferred.y = 2.04f;
    o.GetTransform().SetLocalPosition({4, 1, 1});
    Frame();
    EXPECT_EQ(label.rect, glm::vec2(5, 2));
    EXPECT_EQ(o.GetTransform().LocalPosition(), glm::vec3(4, 1, 1));
}

TEST_F(TextStylesTest, HueCyclesEveryFiveSecondsWithFullAlpha)
{
    // One second is a fifth of the cycle, so red turns by 72 degrees. That lies between yellow at
    // 60 and green at 120: green is full, and red is (120 - 72) / 60 = 0.8.
    const Colour a = ColorShuffle::Step({1, 0, 0, 0.5f}, 1);
    EXPECT_NEAR(a.r, 0.8f, 1e-5f);
    EXPECT_NEAR(a.g, 1, 1e-5f);
    EXPECT_NEAR(a.b, 0, 1e-5f);
    EXPECT_FLOAT_EQ(a.a, 1);
    SceneObject& o = engine->CreateObject("Sprite");
    auto& sprite = o.Add<TintedSprite>();
    o.Add<ColorShuffle>();
    // A hundred steps of 0.05 seconds make one full cycle of 5 seconds, so the sprite returns to
    // red. Rounding adds up over the steps, hence the wider tolerances below.
    for (int i = 0; i < 100; ++i)
        Frame(0.05f);
    EXPECT_NEAR(sprite.colour.r, 1, 1e-3f);
    EXPECT_NEAR(sprite.colour.g, 0, 1e-3f);
    EXPECT_NEAR(sprite.colour.b, 0, 2e-3f);
    EXPECT_FLOAT_EQ(sprite.colour.a, 1);
}

} // namespace
} // namespace qel::test
