/*
 * Checks what TargetManager offers under the pointer and which slots and entities it reports as
 * affected by a play. The manager is used through static calls, so its surroundings are global:
 * the input comes from the current GameContext, the view from IBoardUI and the aiming state from
 * the selector handed to it. The fixture sets up the first two and takes everything down again,
 * while each pointer test installs the selector itself. The affected lists need no pointer; they
 * follow from the card's ability slots, the target and, if given, the place the card would take.
 */
#include "rules/AbilityTestBoard.h"

#include "foundation/core/GameContext.h"
#include "foundation/core/GameErrors.h"
#include "foundation/core/IGameInput.h"
#include "foundation/core/NullGameInput.h"
#include "rules/abilities/kinds/AuraAbility.h"
#include "rules/abilities/kinds/DrawXCards.h"
#include "rules/presentation/IBoardUI.h"
#include "rules/presentation/ITableAnimation.h"
#include "rules/presentation/ITargetSelectorUI.h"
#include "rules/targeting/TargetManager.h"

#include <gtest/gtest.h>

#include <map>

namespace qel::test {
namespace {

// Tests move the pointer by writing the public field; the reported mouse position drops its z.
class PointerInput final : public NullGameInput {
public:
    bool mousePresent() const override { return true; }
    InputVector2 mousePosition() const override { return {pointer.x, pointer.y}; }

    InputVector3 pointer;
};

// A screen 1000 pixels wide whose world is the screen itself; the local castle's view at
// height 200.
class FakeBoardView final : public IBoardUI {
public:
    explicit FakeBoardView(Board& board) : _board(&board) {}
    Board* AttachedBoard() const override { return _board; }
    // Returning the point unchanged lets pointer coordinates be compared directly with the hero's
    // height of 200.
    InputVector3 ScreenToWorldPoint(const InputVector3& screenPoint) const override
    {
        return screenPoint;
    }
    int ScreenWidth() const override { return 1001; }
    std::optional<InputVector3> WorldPositionOf(const GameEntity& entity) const override
    {
        // Only player 1's hero has a place in this view, so it alone can supply the height that
        // parts the hand from the playable area.
        if (&entity == _board->Player1Hero())
            return InputVector3{500, 200, 0};
        return std::nullopt;
    }

private:
    Board* _board;
};

class FakeSelector final : public ITargetSelectorUI {
public:
    bool GetTargets(std::vector<GameEntity*>&) override { return false; }
    std::shared_ptr<ICompletableAnimation> GetSelectAction() override { return nullptr; }
    GameError CanSelectTarget(GameEntity* target) override
    {
        // An entity with no stored answer gets a null error, which means acceptable, so a test
        // lists only the refusals. Using find keeps the lookup from adding entries to the map.
        auto it = answers.find(target);
        return it == answers.end() ? GameError() : it->second;
    }
    GameError SelectTarget(GameEntity*) override { return {}; }
    void GetAffectedEntites(GameEntity*, std::vector<GameEntity*>&) override {}
    void GetAffectedSlots(GameEntity*, std::vector<CardLocation>&) override {}

    std::map<GameEntity*, GameError> answers;
};

class TargetManagerTest : public ::testing::Test {
protected:
    // The view needs the board, so `t` must stay declared before `view`: members are built in
    // declaration order, whatever the initialiser list says.
    TargetManagerTest() : view(*t.board)
    {
        auto context = std::make_unique<GameContext>();
        // Registered under the interface type, as that is the key by which an input is looked up.
        // `input` already exists here, because default member initialisers run before the
        // constructor body.
        context->Add<IGameInput>(input);
        GameContext::SetInstance(std::move(context));
        IBoardUI::SetCurrent(&view);
    }
    ~TargetManagerTest() override
    {
        // The manager and IBoardUI were given addresses of members of this fixture. This body runs
        // before those members are destroyed, so the globals are cleared while they still point to
        // live objects.
        TargetManager::FinishSelection(true);
        IBoardUI::SetCurrent(nullptr);
        GameContext::SetInstance(nullptr);
    }

    AbilityTestBoard t;
    FakeBoardView view;
    std::shared_ptr<PointerInput> input = std::make_shared<PointerInput>();
    FakeSelector selector;
};

TEST_F(TargetManagerTest, PointerOffersTheQuarterOfItsHalfLocalFirst)
{
    input->pointer = {700, 300, 0};
    EXPECT_EQ(TargetManager::GetPossibleTarget(), nullptr); // nobody is aiming

    TargetManager::SetUITargetSelector(&selector);
    EXPECT_TRUE(TargetManager::IsAtPlayableScreenPart());
    // Both right quarters are acceptable at this point, as no answer is stored, so the result
    // shows the preference for the local side.
    EXPECT_EQ(TargetManager::GetPossibleTarget(), t.p1->TableRight());

    // NoTargetsError does not rule a quarter out: it is the right kind of place with nothing to
    // hit, and it is still offered ahead of the other side's.
    selector.answers[t.p1->TableRight()] = NoTargetsError::INSTANCE();
    EXPECT_EQ(TargetManager::GetPossibleTarget(), t.p1->TableRight());

    // The default error does rule it out, and the search goes on to the enemy quarter on the same
    // half of the screen. Once that one is refused as well, nothing is offered.
    selector.answers[t.p1->TableRight()] = GameError::DEFAULT_ERROR;
    EXPECT_EQ(TargetManager::GetPossibleTarget(), t.p2->TableRight());
    selector.answers[t.p2->TableRight()] = IncorrectTargetError::INSTANCE();
    EXPECT_EQ(TargetManager::GetPossibleTarget(), nullptr);

    input->pointer = {500, 300, 0}; // 500 is not beyond half of 1001 in whole pixels
    EXPECT_EQ(TargetManager::GetPossibleTarget(), t.p1->TableLeft());

    input->pointer = {500, 150, 0}; // over the hand
    EXPECT_FALSE(TargetManager::IsAtPlayableScreenPart());
    EXPECT_EQ(TargetManager::GetPossibleTarget(), nullptr);

    TargetManager::FinishSelection(false);
    EXPECT_EQ(TargetManager::CurrentTargetSelector(), nullptr);
}

TEST_F(TargetManagerTest, HeadlessHostHasNoPlayableScreenPart)
{
    IBoardUI::SetCurrent(nullptr);
    TargetManager::SetUITargetSelector(&selector);
    // The same position is playable in the test above, so the absent view alone makes the
    // difference here.
    input->pointer = {700, 300, 0};
    EXPECT_FALSE(TargetManager::IsAtPlayableScreenPart());
    EXPECT_EQ(TargetManager::GetPossibleTarget(), nullptr);
}

TEST_F(TargetManagerTest, AffectedSlotsOfAQuarterSpellAndOfBonusAuras)
{
    auto sweep = t.Creature("sweep", 1, 0, 0);
    sweep->applyOnCast.push_back(Slot(std::make_shared<TouchAbility>("Touch"), AreaOfEffect::Quarter));
    sweep->applyOnCast.back().TargetFilter.Sides = {TargetSide::Opposing};
    Card& spell = t.PutInHand(sweep, *t.p1);
    std::vector<CardLocation> slots;
    TargetManager::GetAffectedSlots(spell, t.p2->TableLeft(), slots);
    // The quarter is empty, yet its four slots are reported: affected slots are places, with index
    // 0 to 3, not the cards on them.
    ASSERT_EQ(slots.size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(slots[i], CardLocation(CardPosition::TableLeft, CardSide::Player2,
                                         CardType::Minion, i));
    // Emptied first, so that the check shows the call without a target adds nothing.
    slots.clear();
    TargetManager::GetAffectedSlots(spell, nullptr, slots);
    EXPECT_TRUE(slots.empty());

    auto banner = t.Creature("banner", 1, 1, 1);
    banner->applyOnCast.push_back(Slot(std::make_shared<BonusAttackAura>(), AreaOfEffect::Self));
    banner->applyOnCast.push_back(Slot(std::make_shared<BonusHealthAura>(), AreaOfEffect::Self));
    // Drawing cards touches no slot. The two auras give 2 x 8 = 16, and this third ability must
    // leave that count unchanged.
    banner->applyOnCast.push_back(Slot(std::make_shared<DrawXCards>(), AreaOfEffect::Self));
    Card& creature = t.PutInHand(banner, *t.p1);
    TargetManager::GetAffectedSlots(creature, t.p1->TableRight(), slots);
    ASSERT_EQ(slots.size(), 16u); // one side's 8 slots, once per bonus aura
    for (const CardLocation& slot : slots)
        EXPECT_EQ(slot.Side, CardSide::Player1);
}

TEST_F(TargetManagerTest, AffectedEntitiesAreListedOnceExceptForBonusAuras)
{
    Card& ally = t.PutOnTable(t.plain, *t.p1, CardPosition::TableLeft);
    Card& enemy = t.PutOnTable(t.plain, *t.p2, CardPosition::TableLeft);
    auto storm = t.Creature("storm", 1, 0, 0);
    auto touchCards = std::make_shared<TouchAbility>("TouchCards", true);
    storm->applyOnCast.push_back(Slot(touchCards, AreaOfEffect::Global));
    // The same ability twice over the same area, to show that a second slot does not list an
    // entity again.
    storm->applyOnCast.push_back(Slot(touchCards, AreaOfEffect::Global));
    storm->applyOnCast.push_back(Slot(std::make_shared<BonusAttackAura>(), AreaOfEffect::Self));
    storm->applyOnAttackTarget.push_back(Slot(std::make_shared<DrawXCards>(), AreaOfEffect::Self));
    Card& spell = t.PutInHand(storm, *t.p1);

    std::vector<GameEntity*> affected;
    TargetManager::GetAffectedEntites(spell, nullptr, affected);
    // Every card on the table once (the hand too: Global also holds cards in hands), then the
    // own table cards again for the bonus aura.
    ASSERT_GE(affected.size(), 3u);
    // The enemy is hit by both Global slots and counted once. The ally is counted once for those
    // and once more for the aura, 1 + 1 = 2, and being last shows that the aura's entries follow
    // the others.
    EXPECT_EQ(std::count(affected.begin(), affected.end(), &enemy), 1);
    EXPECT_EQ(std::count(affected.begin(), affected.end(), &ally), 2);
    EXPECT_EQ(affected.back(), &ally);

    // One ability at a time, evaluated from the place the card would take.
    auto strike = t.Creature("strike", 1, 1, 1);
    strike->applyOnAttackTarget.push_back(Slot(touchCards, AreaOfEffect::Auto));
    strike->applyOnAttackTarget.push_back(Slot(touchCards, AreaOfEffect::Global));
    Card& creature = t.PutInHand(strike, *t.p1);
    const CardLocation leftLine(CardPosition::TableLeft, CardSide::Player1, CardType::Table, -1);
    affected.clear();
    // Passing only the Auto slot leaves the Global one out, which would have added the ally too.
    // From the left line, Auto finds the single enemy card there.
    const CardAbility* const autoSlot[] = {&strike->ApplyOnAttackTarget()[0]};
    TargetManager::GetAffectedEntites(creature, autoSlot, t.p1->TableLeft(), &leftLine, affected);
    EXPECT_EQ(affected, std::vector<GameEntity*>{&enemy});
}

} // namespace
} // namespace qel::test
