/*
 * Drives the target highlight and the pointer path by hand inside a running battle scene. The
 * fixture puts a scripted selector into the global TargetManager and a scripted input into the
 * GameContext, then aims the pointer at the opponent's left quarter. A test fills the selector's
 * vectors, calls Update and reads the result back from slot markers, entity views or path points.
 * Highlight steps and scene frames advance separately: Update moves the highlight on, while Frame
 * lets the views redraw and spend their flags.
 */
#include "battle/support/BattleSceneFixture.h"

#include "battle/animation/ParticlesPathData.h"
#include "battle/targeting/HighlightTargetsAnimation.h"
#include "battle/targeting/PathParticleSystemAnimation.h"
#include "battle/targeting/SlotPointerUI.h"
#include "battle/targeting/TargetingPointUI.h"
#include "battle/view/GameEntityUI.h"
#include "battle/view/TableQuarterUI.h"
#include "engine/camera/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "rules/board/TableEntity.h"
#include "rules/cards/LegalMoves.h"
#include "rules/presentation/ITargetSelectorUI.h"
#include "rules/targeting/TargetManager.h"
#include "ui/support/UiTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qel::test {
namespace {

// A selector whose answers the test sets frame by frame; it accepts every quarter.
class ScriptedSelector final : public ITargetSelectorUI {
public:
    bool GetTargets(std::vector<GameEntity*>&) override { return false; }
    std::shared_ptr<ICompletableAnimation> GetSelectAction() override { return nullptr; }
    GameError CanSelectTarget(GameEntity* target) override { return target ? GameError() : GameError::DEFAULT_ERROR; }
    GameError SelectTarget(GameEntity* target) override { return CanSelectTarget(target); }
    // The target is ignored, so what gets highlighted depends on the vector the test filled and
    // not on what lies under the pointer. Entries are appended, which keeps whatever the caller
    // has already collected.
    void GetAffectedEntites(GameEntity*, std::vector<GameEntity*>& addTo) override
    {
        addTo.insert(addTo.end(), entities.begin(), entities.end());
    }
    void GetAffectedSlots(GameEntity*, std::vector<CardLocation>& addTo) override
    {
        addTo.insert(addTo.end(), slots.begin(), slots.end());
    }
    std::vector<GameEntity*> entities;
    std::vector<CardLocation> slots;
};

class TargetHighlightTest : public BattleSceneFixture {
protected:
    // Member initialisers run before this body, so `input` already exists here, and it is
    // registered before SetUp starts the battle.
    TargetHighlightTest() { GameContext::Instance().Add<IGameInput>(input); }
    // TargetManager holds the address of a member of this fixture. Members are destroyed after
    // this body, so clearing the pointer here keeps it from dangling into the next test.
    ~TargetHighlightTest() override { TargetManager::SetUITargetSelector(nullptr); }
    void SetUp() override
    {
        UIBoardStateManager::AutoTurnEndSetting = [] { return false; };
        StartBattle(11, 0);
        authority->Mulligan(0, "");
        authority->Mulligan(1, "");
        Settle();
        TargetManager::SetUITargetSelector(&selector);
        // The highlight depends on where the pointer is, so every test starts with it over a
        // quarter; without this, Step could return no markers at all.
        PointAt(*ClientBoard().Player2Hero()->TableLeft());
    }
    void PointAt(const GameEntity& entity)
    {
        // The entity must already have a view, because the result of ViewOf is dereferenced
        // unchecked.
        const glm::vec3 at = engine->MainCamera()->WorldToScreenPoint(GameEntityUI::ViewOf(&entity)->GetTransform().Position());
        input->position = {at.x, at.y, 0};
    }
    // The markers' slots after one highlight step.
    std::vector<CardLocation> Step(std::vector<CardLocation> slots)
    {
        selector.slots = std::move(slots);
        // One call is exactly one highlight step with no scene frame in between, so consecutive
        // calls count as frames running. Update must stay true even for an empty slot list: having
        // nothing to mark does not end the highlight.
        EXPECT_TRUE(highlight.Update());
        std::vector<CardLocation> shown;
        for (SceneObject* marker : highlight.SlotMarkers())
            shown.push_back(marker->Get<SlotPointerUI>()->Location());
        return shown;
    }
    static CardLocation Slot(CardPosition position, CardSide side, int index)
    {
        return CardLocation(position, side, CardType::Minion, index);
    }

    std::shared_ptr<ScriptedInput> input = std::make_shared<ScriptedInput>();
    ScriptedSelector selector;
    HighlightTargetsAnimation highlight;
};

TEST_F(TargetHighlightTest, SlotMarkersAreGreenOnTheOwnSideRedOnTheOtherAndStayOneFrameMore)
{
    const CardLocation own = Slot(CardPosition::TableLeft, CardSide::Player1, 1);
    const CardLocation enemy = Slot(CardPosition::TableRight, CardSide::Player2, 2);
    // Vector equality also fixes the order: markers come back in the order the selector listed
    // their slots.
    ASSERT_EQ(Step({own, enemy}), (std::vector<CardLocation>{own, enemy}));
    for (SceneObject* marker : highlight.SlotMarkers()) {
        const TargetingPointUI* point = marker->Get<TargetingPointUI>();
        ASSERT_NE(point, nullptr);
        const bool mine = marker->Get<SlotPointerUI>()->Location().Side == CardSide::Player1;
        EXPECT_EQ(point->Color.g > point->Color.r, mine) << "green own, red enemy";
        EXPECT_FLOAT_EQ(point->Width, 0.15f);
        EXPECT_FLOAT_EQ(point->Height, 0.2f);
        // Under its quarter's view, at the slot's grid position.
        const TableQuarterUI* quarter = TableQuarterUI::GetFrom(mine ? own.Position : enemy.Position,
                                                                mine ? CardSide::Player1 : CardSide::Player2);
        EXPECT_EQ(marker->GetTransform().Parent(), &quarter->GetTransform());
    }
    // A marker made in one frame lives through the next even when its slot is not reached.
    EXPECT_EQ(Step({}).size(), 2u);
    EXPECT_TRUE(Step({}).empty());
    // One reached in two frames running goes in the first frame it is not.
    Step({own});
    // Size 1 also shows that reaching the same slot again reuses its marker instead of adding a
    // second one.
    EXPECT_EQ(Step({own}).size(), 1u);
    EXPECT_TRUE(Step({}).empty());
    // Below the castle nothing is marked.
    Step({own, enemy});
    const glm::vec3 castle =
        engine->MainCamera()->WorldToScreenPoint(GameEntityUI::ViewOf(ClientBoard().Player1Hero())->GetTransform().Position());
    input->position = {castle.x, castle.y - 150, 0};
    // The slots are those of the step before, so the pointer's position alone empties the result.
    // The extra frame granted to a new marker does not apply here: both go at once.
    EXPECT_TRUE(Step({own, enemy}).empty());
}

TEST_F(TargetHighlightTest, AnOccupiedSlotNeverGetsAMarker)
{
    // A creature on the local player's left quarter.
    Hero& local = *ClientBoard().Player1Hero();
    // Mana is raised on both boards because LegalMoves searches the client's hero while the
    // authority judges the play. With just one of them raised, the two could disagree about what
    // is affordable.
    local.GetManaPool().SetCurrentMana(10);
    authority->SeatHero(0).GetManaPool().SetCurrentMana(10);
    LegalMoves moves;
    GameEntity* quarter[] = {local.TableLeft()};
    moves.Find(local, quarter);
    const auto play = std::find_if(moves.Plays().begin(), moves.Plays().end(),
                                   [&](const LegalMoves::Play& p) { return !p.card->IsSpell() && p.target == quarter[0]; });
    ASSERT_NE(play, moves.Plays().end());
    Card& card = *play->card;
    // A result that tests false means the play was accepted. Network ids are passed because the
    // authority works on its own board, not on the client's objects.
    ASSERT_FALSE(authority->PlayCard(card.NetworkId(), local.TableLeft()->NetworkId()));
    Settle();
    ASSERT_EQ(card.Location().Position, CardPosition::TableLeft);
    const CardLocation taken = card.Location();
    // Picks a different index in the same quarter: a card at 0 gives 1, a card at 2 gives 0.
    const CardLocation free = Slot(CardPosition::TableLeft, CardSide::Player1, taken.Index == 0 ? 1 : 0);
    EXPECT_EQ(Step({taken, free}), std::vector<CardLocation>{free});
}

TEST_F(TargetHighlightTest, AnEntityAffectedInTwoFramesRunningKeepsItsMarkUntouched)
{
    Board& board = ClientBoard();
    GameEntity* a = board.Player2Hero();
    GameEntity* b = board.Player2Hero()->TowerLeft();
    GameEntity* c = board.Player1Hero();
    ASSERT_NE(GameEntityUI::ViewOf(b), nullptr);
    selector.entities = {a, b};
    ASSERT_TRUE(highlight.Update());
    // Without this frame the redraw flag from b's first marking would still be set, and the check
    // for zero below would fail for the wrong reason.
    Frame(); // the marks are drawn; the views' redraw flags are spent
    selector.entities = {b, c};
    ASSERT_TRUE(highlight.Update());
    // Entity marks have no extra frame, unlike slot markers: a was marked one step ago and loses
    // its mark in the first step that leaves it out.
    EXPECT_FALSE(GameEntityUI::ViewOf(a)->IsPossibleTarget());
    EXPECT_TRUE(GameEntityUI::ViewOf(b)->IsPossibleTarget());
    EXPECT_TRUE(GameEntityUI::ViewOf(c)->IsPossibleTarget());
    // The flags must be read before another Frame spends them. The nonzero flag of c, which is
    // newly marked, proves that marking does raise it, so zero for b means it was left alone.
    EXPECT_EQ(GameEntityUI::ViewOf(b)->RefreshFlags() & GameEntityUI::REFRESH_FLAG_SELECTION, 0)
        << "b was unmarked and marked again";
    EXPECT_NE(GameEntityUI::ViewOf(c)->RefreshFlags() & GameEntityUI::REFRESH_FLAG_SELECTION, 0);
    // Completed: every mark goes, and the highlight ends.
    highlight.Complete(true);
    for (GameEntity* entity : {a, b, c})
        EXPECT_FALSE(GameEntityUI::ViewOf(entity)->IsPossibleTarget());
    EXPECT_FALSE(highlight.Update());
}

TEST_F(TargetHighlightTest, ThePointerPathRunsFromTheSourceToThePointerUntilCompleted)
{
    PathParticleSystemAnimation path(AssetPath{"prefabs/Effects/PathStream"});
    ASSERT_NE(path.Effect(), nullptr);
    auto* data = path.Effect()->GetInChildren<Particles::ParticlesPathData>(true);
    ASSERT_NE(data, nullptr);
    const GameEntity& source = *ClientBoard().Player1Hero();
    path.Apply(&source, {}, {});
    // Two quarters are visited with the same path object, so an end point that was computed once
    // and then kept would fail on the second.
    for (const GameEntity* over : {static_cast<const GameEntity*>(ClientBoard().Player2Hero()->TableLeft()),
                                   static_cast<const GameEntity*>(ClientBoard().Player2Hero()->TableRight())}) {
        PointAt(*over);
        ASSERT_TRUE(path.Update());
        const Transform& space = data->GetTransform();
        // Path points are in the local space of the data's transform and have to be taken to world
        // space before they can be compared with the views. GetPathPoint takes a distance along
        // the path: 0 is the source end, TotalDistance the pointer end.
        const glm::vec3 begin = space.TransformPoint(data->GetPathPoint(0).point);
        const glm::vec3 end = space.TransformPoint(data->GetPathPoint(data->TotalDistance()).point);
        const glm::vec3 from = GameEntityUI::ViewOf(&source)->GetTransform().Position();
        const glm::vec3 to = GameEntityUI::ViewOf(over)->GetTransform().Position();
        EXPECT_NEAR(begin.x, from.x, 0.05f);
        EXPECT_NEAR(begin.y, from.y, 0.05f);
        EXPECT_NEAR(end.x, to.x, 0.05f);
        EXPECT_NEAR(end.y, to.y, 0.05f);
    }
    path.Complete(false);
    EXPECT_FALSE(path.Update());
    // Update stops at once, but the effect object is expected to be gone only after a scene frame
    // has run. `data` points into that effect and must not be used from here on.
    Frame();
    EXPECT_EQ(path.Effect(), nullptr);
}

TEST_F(TargetHighlightTest, WithoutASelectorTheHighlightEndsByItself)
{
    // SetUp installed a selector, so it is removed before the first Update. A missing selector
    // ends the highlight, whereas one with empty lists keeps it running.
    TargetManager::SetUITargetSelector(nullptr);
    EXPECT_FALSE(highlight.Update());
}

} // namespace
} // namespace qel::test
