/*
 * Checks the enlarged card overlay, which is reached through static calls and exists at most once:
 * showing a second card reuses the object, and hiding removes it. The long-tap component is then
 * driven by direct calls with chosen hold times instead of pointer input.
 */
#include "battle/scene/HudTestSupport.h"

#include "battle/view/CardExpandedUI.h"
#include "rules/cards/Card.h"

#include <gtest/gtest.h>

namespace qel::test {
namespace {

class CardExpandedTest : public HudFixture {
protected:
    // The overlay is static state, so it is hidden here even when an assertion ended the test
    // early.
    ~CardExpandedTest() override { CardExpandedUI::HideOverlay(); }
    std::string NameShown() const
    {
        SceneObject* overlay = CardExpandedUI::Overlay();
        SceneObject* name = overlay ? overlay->Find("Name") : nullptr;
        ITextComponent* text = name ? name->GetInChildren<ITextComponent>(true) : nullptr;
        return text ? text->Text() : std::string("<none>");
    }
};

TEST_F(CardExpandedTest, ASecondCardReplacesTheFirstInTheSameOverlayAndAHeldTileShowsItsCard)
{
    StartBattle(51);
    const auto& cards = AvailableCards::GetPlayableDescriptions();
    CardExpandedUI::ShowOverlay(std::make_shared<const Card>(*cards.at(0)));
    Frame(2);
    SceneObject* first = CardExpandedUI::Overlay();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(NameShown(), cards.at(0)->CardName());
    CardExpandedUI::ShowOverlay(std::make_shared<const Card>(*cards.at(1)));
    Frame(2);
    // Compares object identity: the same overlay was refilled, not replaced by a new one.
    EXPECT_EQ(CardExpandedUI::Overlay(), first);
    EXPECT_EQ(NameShown(), cards.at(1)->CardName());
    CardExpandedUI::HideOverlay();
    Frame(2);
    EXPECT_EQ(CardExpandedUI::Overlay(), nullptr);
    CardExpandedUI::HideOverlay(); // nothing to hide: nothing happens

    // A history tile held past 0.2 s without a drag shows its card; a shorter hold does not.
    SceneObject& tile = engine->CreateObject("Tile");
    auto& tap = tile.Add<CardExpandedOnLongTap>();
    tap.AttachCard(cards.at(2));
    // Too short at 0.1 s; the next call is long enough at 0.5 s but counts as a drag; only the
    // third, 0.25 s without a drag, opens the overlay.
    tap.TapEvent(TapHandlerEvent::Pressed, false, 0.1f, {});
    EXPECT_EQ(CardExpandedUI::Overlay(), nullptr);
    tap.TapEvent(TapHandlerEvent::Pressed, true, 0.5f, {});
    EXPECT_EQ(CardExpandedUI::Overlay(), nullptr);
    tap.TapEvent(TapHandlerEvent::Pressed, false, 0.25f, {});
    Frame(2);
    ASSERT_NE(CardExpandedUI::Overlay(), nullptr);
    EXPECT_EQ(NameShown(), cards.at(2)->CardName());
    // The off-board card shows the catalogue's values.
    EXPECT_EQ(tap.AttachedCard()->ManaCost(), cards.at(2)->ManaCost());
}

} // namespace
} // namespace qel::test
