/*
 * Walks inspector entries over a running battle, first the whole scene and then one card view from
 * the hand, and opens the card's entries in the real window for a screenshot. Child finds entries
 * by name, and WalkAll makes each one produce its name, text and children so that a throw in any
 * of them shows.
 */
#include "battle/support/BattleSceneFixture.h"

#include "battle/view/CardUI.h"
#include "battle/view/CardView.h"
#include "devtools/inspector/Inspector.h"
#include "devtools/inspector/InspectorEntities.h"
#include "devtools/ui/gui/DebugGui.h"
#include "devtools/ui/inspector/InspectorUI.h"
#include "rules/board/Hero.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qel::test {
namespace {

using Entity = std::shared_ptr<Inspector::IEntity>;

// The first child of that name wins. A missing one is recorded as a failure and gives null.
Entity Child(const Inspector::IEntity& e, std::string_view name)
{
    for (const Entity& c : e.GetChildren())
        if (c->GetName() == name)
            return c;
    ADD_FAILURE() << "no child '" << name << "' under '" << e.GetName() << "'";
    return nullptr;
}

// Counts the entry itself plus those up to depth levels below it. The limit also ends the walk
// where entries lead back to an object above them.
int WalkAll(const Inspector::IEntity& e, int depth)
{
    int seen = 1;
    (void)e.GetName();
    (void)e.GetContent();
    if (depth > 0)
        for (const Entity& c : e.GetChildren())
            seen += WalkAll(*c, depth - 1);
    return seen;
}

// The inspector over a live battle: the battle scene's objects, and a card view in the hand with
// its fields, its unset references and empty lists, drawn in the inspector window for a person
// to look at (<build>/screenshots/devtools/inspector-battle-card-view.png).
class InspectorBattleTest : public BattleSceneFixture {};

TEST_F(InspectorBattleTest, ListsTheBattleSceneAndAHandCardsViewWithoutAThrow)
{
    StartBattle(4);
    Frame(240);
    const Entity root = Inspector::Root(*engine);
    const Entity scene = Child(*Child(*root, "Scene Manager"), "StandardMatchVertical");
    ASSERT_TRUE(scene);
    EXPECT_FALSE(scene->GetChildren().empty());
    int seen = 0;
    // If the walk throws, seen stays 0 and the count check fails as well.
    EXPECT_NO_THROW(seen = WalkAll(*scene, 7));
    EXPECT_GT(seen, 200);

    const auto& hand = ClientBoard().Player1Hero()->AttachedHand().Cards();
    ASSERT_FALSE(hand.empty());
    // The cast gives null for a view of another type, which the assert stops before it is used.
    auto* cardUI = dynamic_cast<CardUI*>(GameEntityUI::ViewOf(hand.front().get()));
    ASSERT_NE(cardUI, nullptr);
    CardView* view = cardUI->CurrentView();
    ASSERT_NE(view, nullptr);
    const auto viewEntry = std::make_shared<Inspector::ObjectEntity>("CardView", *view);
    std::string fields;
    EXPECT_NO_THROW(fields = viewEntry->GetContent().text);
    EXPECT_NE(fields.find("rarityBorder="), std::string::npos) << fields;
    EXPECT_NO_THROW(WalkAll(*viewEntry, 5));
    const auto cardTree = std::make_shared<Inspector::SceneObjectTreeEntity>(view->Owner().Name(), view->Owner());
    EXPECT_NO_THROW(WalkAll(*cardTree, 6));

    DebugGui gui(*engine, *platform.renderer, nullptr);
    SceneObject& tools = engine->CreateObject("DebugTools");
    // Puts an InspectorUI on the tools object, which is why Get finds one on the next line.
    gui.OpenInspector(tools);
    InspectorUI& window = *tools.Get<InspectorUI>();
    window.Open(cardTree);
    window.Open(Child(*cardTree, view->Owner().Name() + " Components"));
    // Open makes its argument the current entry, so this looks below the components entry just
    // opened.
    window.Open(Child(*window.Entity, "CardView"));
    Frame(3, true);
    ASSERT_TRUE(SaveScreenshot(*engine, *platform.renderer,
                               std::filesystem::path("screenshots") / "devtools" / "inspector-battle-card-view.png"));
}

} // namespace
} // namespace qel::test
