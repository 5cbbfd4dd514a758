/*
 * Pins down where cards are placed in the hand fan and the table grid, first as plain layout
 * arithmetic and then through the views of a running battle. The layout tests ask a default-built
 * fan or grid for one slot at a time and compare it with worked-out numbers. The entity tests
 * start a battle and check that a quarter places its cards by that grid, which views may redraw,
 * and when a panel marks itself for redrawing.
 */
#include "battle/support/BattleViewFixture.h"

#include "battle/view/CardLayouts.h"
#include "rules/actions/UpdateCardsPositionsAction.h"

#include <gtest/gtest.h>

namespace qel::test {
namespace {

// Tolerance for coordinates and tilts that come out of float arithmetic; constants such as scale
// are compared exactly.
constexpr float kEps = 1e-5f;

TEST(CardLayoutsTest, HandFansOfOneToFourCardsWithTheDefaults)
{
    struct Case {
        int count;
        std::vector<float> x, y, tilt;
    };
    // Neighbours stand 1.8 apart around x = 0, while y and tilt grow in whole steps of 0.15 and 2
    // from the centre. With four cards, the outer ones are two steps out, giving 0.3 and 4; the
    // inner ones are one step out. Only an odd count has a card at zero.
    const Case cases[] = {
        {1, {0}, {0}, {0}},
        {2, {-0.9f, 0.9f}, {0.15f, 0.15f}, {-2, 2}},
        {3, {-1.8f, 0, 1.8f}, {0.15f, 0, 0.15f}, {-2, 0, 2}},
        {4, {-2.7f, -0.9f, 0.9f, 2.7f}, {0.3f, 0.15f, 0.15f, 0.3f}, {-4, -2, 2, 4}},
    };
    const HandFanLayout fan;
    for (const Case& c : cases)
        for (int i = 0; i < c.count; ++i) {
            const CardSlot slot = fan.GetCardPosition(i, c.count);
            const auto k = static_cast<std::size_t>(i);
            EXPECT_NEAR(slot.position.x, c.x[k], kEps) << c.count << " cards, #" << i;
            EXPECT_NEAR(slot.position.y, c.y[k], kEps) << c.count << " cards, #" << i;
            EXPECT_EQ(slot.position.z, 0.0f);
            EXPECT_NEAR(slot.tilt, c.tilt[k], kEps) << c.count << " cards, #" << i;
            EXPECT_EQ(slot.scale, glm::vec3(1.0f));
        }
}

TEST(CardLayoutsTest, TableGridsFromTheirFirstCorner)
{
    struct Case {
        FirstCardPosition corner;
        glm::vec2 slots[4];
    };
    // Columns are 1.8 apart and rows 2.3, and slots fill a row before starting the next. The
    // second column is shifted by 0.25 in the direction the rows advance: from TopLeft, slot 3 has
    // y = 1.15 - 2.3 - 0.25 = -1.4, while from a bottom corner the shift goes up.
    const Case cases[] = {
        {FirstCardPosition::TopLeft, {{-0.9f, 1.15f}, {0.9f, 0.9f}, {-0.9f, -1.15f}, {0.9f, -1.4f}}},
        {FirstCardPosition::BottomRight, {{0.9f, -1.15f}, {-0.9f, -0.9f}, {0.9f, 1.15f}, {-0.9f, 1.4f}}},
        {FirstCardPosition::TopRight, {{0.9f, 1.15f}, {-0.9f, 0.9f}, {0.9f, -1.15f}, {-0.9f, -1.4f}}},
        {FirstCardPosition::BottomLeft, {{-0.9f, -1.15f}, {0.9f, -0.9f}, {-0.9f, 1.15f}, {0.9f, 1.4f}}},
    };
    for (const Case& c : cases) {
        TableGridLayout grid;
        grid.firstCardPosition = c.corner;
        for (int i = 0; i < 4; ++i) {
            const CardSlot slot = grid.GetCardPosition(i);
            EXPECT_NEAR(slot.position.x, c.slots[i].x, kEps) << static_cast<int>(c.corner) << " #" << i;
            EXPECT_NEAR(slot.position.y, c.slots[i].y, kEps) << static_cast<int>(c.corner) << " #" << i;
            EXPECT_EQ(slot.tilt, 0.0f);
            EXPECT_EQ(slot.scale, glm::vec3(0.5f));
            EXPECT_EQ(slot.sortOrder, 0);
        }
    }
}

class EntityViewsTest : public BattleViewFixture {};

TEST_F(EntityViewsTest, TheIthCardInSlotOrderTakesGridSlotIWhateverItsSlotIndex)
{
    StartBattle(3);
    view->runLoop = false;
    Hero& hero = *board().Player1Hero();
    // Two hand cards put straight on the quarter at slot indexes 2 and 0.
    auto& hand = hero.AttachedHand().Cards();
    ASSERT_GE(hand.size(), 2u);
    Card* second = hand[0].get();
    Card* first = hand[1].get();
    // The card with the higher index is announced first, so arrival order and slot order disagree
    // and only sorting by Index passes. Index 1 stays empty to show that gaps close up: index 2
    // lands in grid slot 1.
    for (auto [card, index] : {std::pair{second, 2}, std::pair{first, 0}}) {
        card->Location().Position = CardPosition::TableLeft;
        card->Location().Side = CardSide::Player1;
        card->Location().Index = index;
        board().Events.CardInvoked.Dispatch(card);
    }
    TableQuarterUI& quarter = *view->quarters[0];
    ASSERT_EQ(quarter.GetCards(), (std::vector<Card*>{first, second}));
    quarter.PositionCards();
    // The quarter serves as its own layout, so the expected positions follow its own corner
    // setting.
    const TableGridLayout& grid = quarter;
    EXPECT_EQ(GameEntityUI::ViewOf(first)->GetTransform().LocalPosition(), grid.GetCardPosition(0).position);
    EXPECT_EQ(GameEntityUI::ViewOf(second)->GetTransform().LocalPosition(), grid.GetCardPosition(1).position);
    EXPECT_EQ(GameEntityUI::ViewOf(first)->GetTransform().Parent(), &quarter.GetTransform());
}

TEST_F(EntityViewsTest, OnlyViewsOfTheShownBoardRedrawAndTheBaseViewKnowsOnlyItsCentre)
{
    StartBattle(3);
    view->runLoop = false;
    PlainEntityUI& hero = *view->heroes[0];
    EXPECT_TRUE(hero.Refreshable());
    GameEntityUI& hand = *view->hands[0];
    // An element the base view has no place for yields the zero vector, or null when the object is
    // asked for.
    EXPECT_EQ(hand.GetElementPosition(UI::Elements::attack), glm::vec3(0.0f));
    EXPECT_EQ(hand.GetElementPosition(UI::Elements::center), hand.GetTransform().Position());
    EXPECT_EQ(hand.GetElement(UI::Elements::center), &hand.Owner());
    EXPECT_EQ(hand.GetElement(UI::Elements::health), nullptr);

    // A view bound to another board's entity, and a view without one, never redraw.
    LocalMirror other(host, "Other", authority->PlayerId(0), authority->PlayerId(1));
    authority->StartMirror(other.Client(), 0);
    SceneObject& object = engine->CreateObject("Stray");
    auto& stray = object.Add<PlainEntityUI>();
    engine->Step(1.0f / 60);
    EXPECT_FALSE(stray.Refreshable());
    stray.AttachGameEntity(other.GetBoard()->Player1Hero(), false);
    EXPECT_FALSE(stray.Refreshable());
    // Rebinding the same view makes it refreshable, so the answer follows the entity it holds now.
    stray.AttachGameEntity(board().Player2Hero(), false);
    EXPECT_TRUE(stray.Refreshable());
    EXPECT_EQ(GameEntityUI::ViewOf(other.GetBoard()->Player1Hero()), view->heroes[0]); // same network id, this board's view
}

TEST_F(EntityViewsTest, APanelGivenTheHeroItHasRedrawsNothing)
{
    StartBattle(3);
    view->runLoop = false;
    engine->Step(1.0f / 60);
    PlayerUI& panel = *view->panels[0];
    // Cleared by hand so that flags seen afterwards can only come from SetAttachedHero.
    panel.SetRefreshFlags(0);
    panel.SetAttachedHero(board().Player1Hero());
    EXPECT_EQ(panel.RefreshFlags(), 0);
    panel.SetAttachedHero(board().Player2Hero());
    EXPECT_EQ(panel.RefreshFlags(), Widget::REFRESH_FLAG_ALL);
}

} // namespace
} // namespace qel::test
