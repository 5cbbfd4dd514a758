/*
 * Covers the kinds that put cards somewhere else: summoning, playing from the hand, replacing a
 * card, swapping lines and drawing. Cards are placed on a small board, the kind is applied, and
 * the tests read back the location, order, statuses and owner of the cards. A line holds four
 * minions and a hand four cards, and many cases are built around those limits. Most tests go
 * through the world's Apply, which also lets the queued actions run; those that need the state
 * before that call ApplyTo themselves and drain the queue later.
 */
#include "rules/KindsTestSupport.h"

#include "foundation/data/DataObjectDatabase.h"

#include "rules/actions/ActionsQueue.h"
#include "rules/actions/ApplyAttackAction.h"
#include "rules/cards/AurasManager.h"
#include "rules/cards/DeckCardList.h"
#include "rules/abilities/kinds/DrawXCards.h"
#include "rules/cards/HandCardList.h"
#include "rules/abilities/kinds/Hex.h"
#include "rules/abilities/kinds/Invoke.h"
#include "rules/abilities/kinds/StatusAbility.h"
#include "rules/abilities/kinds/Summon.h"
#include "rules/abilities/kinds/SwapLineAbility.h"
#include "rules/board/TableEntity.h"
#include "rules/board/Turn.h"
#include "rules/abilities/kinds/UpdateAttack.h"

#include <gtest/gtest.h>

namespace qel::test {
namespace {

// The cards come in line order, so a card's place in this vector can be compared with its location
// index.
std::vector<Card*> Line(KindsWorld& w, CardPosition line, CardSide side)
{
    return w.board->GetTableCards(line, side, false, true);
}

class SummonKindTest : public ::testing::Test {
protected:
    // Builds a summon kind that holds the same description count times. The setter takes shared
    // pointers while callers have only a reference, so the owner is found by address among the
    // world's descriptions. A description from another world matches nothing and gives an empty
    // list.
    std::shared_ptr<Summon> SummonOf(int count, const CardDescription& description)
    {
        auto kind = w.Make<Summon>();
        std::vector<std::shared_ptr<const CardDescription>> list;
        for (int i = 0; i < count; ++i)
            for (const auto& owned : w.descriptions)
                if (owned.get() == &description)
                    list.push_back(owned);
        kind->SetSummonDescriptions(list);
        return kind;
    }

    // Must stay the first member: token and source are references to objects that w makes and
    // owns.
    KindsWorld w;
    CardDescription& token = w.Describe(2, 2);
    Card& source = w.Minion(w.P1(), CardPosition::TableLeft, 1, 1);
};

TEST_F(SummonKindTest, FillsTheTargetLineThenTheOtherLine)
{
    w.Minion(w.P1(), CardPosition::TableLeft, 1, 1);
    w.Minion(w.P1(), CardPosition::TableLeft, 1, 1);
    w.Minion(w.P1(), CardPosition::TableRight, 1, 1);
    // The left line has three cards with the source and the right line has one. The first token
    // takes the last free place on the left, index 3, and the second goes to the right line at
    // index 1.
    auto result = std::dynamic_pointer_cast<Summon::SummonResult>(
        w.Apply(KindsWorld::Slot(SummonOf(2, token)), source, *w.P1().TableLeft()));

    const auto left = Line(w, CardPosition::TableLeft, CardSide::Player1);
    const auto right = Line(w, CardPosition::TableRight, CardSide::Player1);
    ASSERT_EQ(left.size(), 4u);
    ASSERT_EQ(right.size(), 2u);
    EXPECT_EQ(left[3]->Description(), &token);
    EXPECT_EQ(left[3]->Location().Index, 3);
    EXPECT_EQ(right[1]->Description(), &token);
    EXPECT_EQ(right[1]->Location().Index, 1);
    // The result names one card only; after two summons it is the last one placed.
    EXPECT_EQ(result->summon, right[1]);
    EXPECT_TRUE(right[1]->isSummon);
    EXPECT_EQ(right[1]->GetHero(), &w.P1());
    EXPECT_EQ(w.board->FindByNetId(right[1]->NetworkId()), right[1]);
}

// A catalogue summon summons the descriptions of the catalogue set up now, whether it was
// resolved in it or belongs to an earlier one.
TEST_F(SummonKindTest, ACatalogueSummonFollowsTheCatalogueSetUpNow)
{
    auto kind = w.Make<Summon>();
    // The first name has no entry in the catalogue and is passed over, so each cast below adds one
    // card, not two.
    kind->summonDescriptions = {"no_such_card", "summoned"};
    CardDescription& other = w.Describe(3, 3);
    // Setup replaces the whole catalogue, so each call lists everything again, the mana table
    // included. The chosen description is entered twice, under its own name and under the name the
    // kind asks for. Which card that name means can so change between steps while the kind stays
    // the same object.
    auto install = [&](const CardDescription& summoned, bool withKind) {
        DataObjectDatabase::Map map;
        for (const auto& owned : w.descriptions) {
            map.emplace_back(owned->uniqueKind, owned);
            if (owned.get() == &summoned)
                map.emplace_back("summoned", owned);
        }
        map.emplace_back(w.manaTable->uniqueKind, w.manaTable);
        if (withKind)
            map.emplace_back(kind->uniqueKind, kind);
        DataObjectDatabase::Setup(std::move(map));
    };
    struct Step {
        const char* name;
        const CardDescription& summoned;
        bool withKind; // resolved in this catalogue
    };
    // The last step returns to the first card while the kind is left out of the catalogue. A
    // description kept from the second step would summon the wrong card here.
    const Step steps[] = {
        {"resolved", token, true},
        {"resolved again for another card", other, true},
        {"the kind left out of the catalogue", token, false},
    };
    for (const Step& step : steps) {
        install(step.summoned, step.withKind);
        // The line keeps the cards of earlier steps, so the test compares with the count before
        // this cast and looks at the last card.
        const std::size_t before = Line(w, CardPosition::TableRight, CardSide::Player1).size();
        w.Apply(KindsWorld::Slot(kind), source, *w.P1().TableRight());
        const auto line = Line(w, CardPosition::TableRight, CardSide::Player1);
        ASSERT_EQ(line.size(), before + 1) << step.name;
        EXPECT_EQ(line.back()->Description(), &step.summoned) << step.name;
    }
}

TEST_F(SummonKindTest, NothingIsSummonedWhenBothLinesAreFull)
{
    // The source already stands in the left line, so three more fill it, while the right line
    // needs four.
    for (int i = 0; i < 3; ++i)
        w.Minion(w.P1(), CardPosition::TableLeft, 1, 1);
    for (int i = 0; i < 4; ++i)
        w.Minion(w.P1(), CardPosition::TableRight, 1, 1);
    // Comparing the number of entities shows that no card was created and left on the board
    // without a place.
    const auto entities = w.board->Entities().size();
    auto result = std::dynamic_pointer_cast<Summon::SummonResult>(
        w.Apply(KindsWorld::Slot(SummonOf(1, token)), source, *w.P1().TableLeft()));
    EXPECT_EQ(result->summon, nullptr);
    EXPECT_EQ(w.board->Entities().size(), entities);
    auto atHero = std::dynamic_pointer_cast<Summon::SummonResult>(
        w.Apply(KindsWorld::Slot(SummonOf(1, token)), source, w.P1()));
    EXPECT_EQ(atHero->summon, nullptr); // only a table quarter can take a summon
}

TEST_F(SummonKindTest, SummonedCardsRunTheirOnCastSlotsAndGetTheSideAuras)
{
    token.applyOnCast.push_back(KindsWorld::Slot(w.Make<Tount>()));
    // The aura exists before the card does, so the summon has to give the new card the auras
    // already on its side: 2 attack becomes 3.
    w.P1().GetAurasManager()->AddAura(AuraType::attack_bonus, source, 1);
    w.Apply(KindsWorld::Slot(SummonOf(1, token)), source, *w.P1().TableRight());
    Card* summoned = Line(w, CardPosition::TableRight, CardSide::Player1).at(0);
    EXPECT_TRUE(summoned->HasStatus(Card::Status::Taunt));
    EXPECT_EQ(summoned->CurrentAttack(), 3);
    EXPECT_FALSE(summoned->HasStatus(Card::Status::HiddenFromOpponent));
}

TEST_F(SummonKindTest, AttacksAtOnceOnlyDuringItsOwnersTurnAndWithoutDelayedAttacks)
{
    struct Case {
        const char* name;
        bool ownersTurn;
        bool attacksOnlyOnTurnEnd;
        bool attackQueued;
    };
    const Case cases[] = {
        {"owner's turn", true, false, true},
        {"opponent's turn", false, false, false},
        {"owner's turn, attacks only at turn end", true, true, false},
    };
    for (const Case& c : cases) {
        KindsWorld world;
        CardDescription& description = world.Describe(2, 2);
        description.attacksOnlyOnTurnEnd = c.attacksOnlyOnTurnEnd;
        Card& caster = world.Minion(world.P1(), CardPosition::TableLeft, 1, 1);
        Hero& first = c.ownersTurn ? world.P1() : world.P2();
        world.board->GetTurn().Init(first);
        world.board->GetTurn().Start();
        // Runs what the start of the turn queued, so an attack found later can only come from the
        // summon.
        world.Drain();

        auto kind = world.Make<Summon>();
        for (const auto& owned : world.descriptions)
            if (owned.get() == &description)
                kind->SetSummonDescriptions({owned});
        std::vector<GameEntity*> targets{world.P1().TableLeft()};
        // ApplyTo is used instead of the world's Apply because the attack has to be still waiting
        // in the queue when the test looks for it.
        kind->ApplyTo(targets, caster, KindsWorld::Slot(kind));
        const IAction* held = world.board->BattleQueue.FindAction([](const IAction& action) {
            return dynamic_cast<const ApplyAttackAction*>(&action) != nullptr;
        });
        EXPECT_EQ(held != nullptr, c.attackQueued) << c.name;
        // Lets the waiting attack run, so the queue is empty before the world is destroyed.
        world.Drain();
    }
}

TEST(InvokeKind, PlacesTheCardAtTheEndOfAChosenLineWithRoom)
{
    KindsWorld w;
    auto invoke = w.Make<Invoke>();
    w.Minion(w.P1(), CardPosition::TableLeft, 1, 1);
    w.Minion(w.P1(), CardPosition::TableLeft, 1, 1);
    Card& played = w.InHand(w.P1(), w.Describe(2, 2));
    // A hero is not a place on the table, so the card can only be played on a quarter.
    EXPECT_FALSE(invoke->CanApplyTo(w.P1(), played));
    EXPECT_TRUE(invoke->CanApplyTo(*w.P1().TableLeft(), played));

    w.Apply(KindsWorld::Slot(invoke), played, *w.P1().TableLeft());
    // Two minions hold indexes 0 and 1, so the played card gets index 2.
    EXPECT_EQ(played.Location(),
              CardLocation(CardPosition::TableLeft, CardSide::Player1, CardType::Minion, 2));
    const auto& table = w.board->TableCards();
    EXPECT_NE(std::find(table.begin(), table.end(), &played), table.end());

    w.Minion(w.P1(), CardPosition::TableLeft, 1, 1);
    Card& another = w.InHand(w.P1(), w.Describe(2, 2));
    // Two minions, the played card and one more make four, so the line is full and the next card
    // is refused.
    EXPECT_FALSE(invoke->CanApplyTo(*w.P1().TableLeft(), another));
}

TEST(HexKind, ReplacesTheCardInItsSlotWithATauntingCardAndNoDeath)
{
    KindsWorld w;
    CardDescription& toad = w.Describe(1, 2);
    auto hex = w.Make<Hex>();
    // Has to come before the next Describe call, since back() is the toad only while it is the
    // newest description.
    hex->SetHexCardDescription(w.descriptions.back());
    CardDescription& victim = w.Describe(5, 5);
    CardDescription& deathMarker = w.Describe(0, 1);
    auto marker = w.Make<UpdateAttack>();
    victim.applyOnDeath.push_back(KindsWorld::Slot(marker, 7));

    Card& source = w.Minion(w.P1(), CardPosition::TableLeft, 1, 1);
    w.Minion(w.P2(), CardPosition::TableRight, deathMarker);
    Card& target = w.Minion(w.P2(), CardPosition::TableRight, victim);
    // Copied before the cast, because the target's own location is the graveyard afterwards.
    const CardLocation where = target.Location();
    auto result = std::dynamic_pointer_cast<Hex::HexResult>(
        w.Apply(KindsWorld::Slot(hex), source, target));

    Card* replacement = result->GetReplacement(&target);
    ASSERT_NE(replacement, nullptr);
    EXPECT_EQ(replacement->Description(), &toad);
    EXPECT_EQ(replacement->GetHero(), &w.P2());
    // Only line and side are compared with the old location. The target stood at index 1 behind
    // the other minion, and the replacement has moved to index 0 by now.
    EXPECT_EQ(replacement->Location().Position, where.Position);
    EXPECT_EQ(replacement->Location().Side, where.Side);
    EXPECT_TRUE(replacement->HasStatus(Card::Status::Taunt));
    EXPECT_EQ(replacement->Location().Index, 0); // the position update put the taunt first
    EXPECT_EQ(target.Location().Position, CardPosition::Graveyard);
    // The card reaches the graveyard without being marked as dying, which is why no death effects
    // follow.
    EXPECT_FALSE(target.isDieing);
    EXPECT_EQ(target.bonusAttack, 0); // its death slot never ran

    Card& immune = w.Minion(w.P2(), CardPosition::TableLeft, 1, 1);
    immune.AddStatus(Card::Status::MagicImmune);
    EXPECT_FALSE(hex->CanApplyTo(immune, source));
}

TEST(HexKind, KeepsTheExactSlotIndex)
{
    KindsWorld w;
    w.Describe(1, 2);
    auto hex = w.Make<Hex>();
    hex->SetHexCardDescription(w.descriptions.back());
    Card& source = w.Minion(w.P1(), CardPosition::TableLeft, 1, 1);
    // Takes index 0, so the target stands at index 1 and a replacement placed at the front would
    // be noticed.
    w.Minion(w.P2(), CardPosition::TableLeft, 1, 1);
    Card& target = w.Minion(w.P2(), CardPosition::TableLeft, 1, 1);
    std::vector<GameEntity*> targets{&target};
    // The queue has not run yet, so the replacement is still where the kind put it; once it runs,
    // a taunting card may move to the front.
    auto result = hex->ApplyTo(targets, source, KindsWorld::Slot(hex)); // before any reorder
    Card* replacement = std::dynamic_pointer_cast<Hex::HexResult>(result)->GetReplacement(&target);
    EXPECT_EQ(replacement->Location(), CardLocation(CardPosition::TableLeft, CardSide::Player2,
                                                    CardType::Minion, 1));
    w.Drain();
}

TEST(SwapLineKind, AGlobalSwapOverBothLeftQuartersSwapsEachSideOnceAndKeepsIndexes)
{
    KindsWorld w;
    Card& source = w.Minion(w.P1(), CardPosition::TableLeft, 1, 1);
    Card& p1Right = w.Minion(w.P1(), CardPosition::TableRight, 1, 1);
    Card& p2Left0 = w.Minion(w.P2(), CardPosition::TableLeft, 1, 1);
    Card& p2Left1 = w.Minion(w.P2(), CardPosition::TableLeft, 1, 1);
    Card& p2Right = w.Minion(w.P2(), CardPosition::TableRight, 1, 1);
    auto swap = w.Make<SwapLineAbility>();
    const CardAbility slot = KindsWorld::Slot(swap, 0, 0, AreaOfEffect::Global);
    // All four quarters are targets, two for each side. Swapping once for each quarter would swap
    // each side twice and put the cards back, so a side must be handled once.
    w.Apply(slot, source, {w.P1().TableLeft(), w.P1().TableRight(), w.P2().TableLeft(),
                           w.P2().TableRight()});

    EXPECT_EQ(source.Location().Position, CardPosition::TableRight);
    EXPECT_EQ(source.Location().Index, 0);
    EXPECT_EQ(p1Right.Location().Position, CardPosition::TableLeft);
    EXPECT_EQ(p1Right.Location().Index, 0);
    EXPECT_EQ(p2Left0.Location().Position, CardPosition::TableRight);
    EXPECT_EQ(p2Left1.Location().Position, CardPosition::TableRight);
    // The two cards from the left line keep indexes 0 and 1 in the right line; they are not added
    // behind the card that was there, which has gone to the left.
    EXPECT_EQ(p2Left1.Location().Index, 1);
    EXPECT_EQ(p2Right.Location().Position, CardPosition::TableLeft);
    EXPECT_EQ(p2Right.Location().Index, 0);
}

TEST(SwapLineKind, ASingleCardMovesToTheEndOfTheOtherLineAndLosesTaunt)
{
    KindsWorld w;
    Card& source = w.Minion(w.P1(), CardPosition::TableLeft, 1, 1);
    for (int i = 0; i < 3; ++i)
        w.Minion(w.P2(), CardPosition::TableRight, 1, 1);
    Card& mover = w.Minion(w.P2(), CardPosition::TableLeft, 1, 1);
    mover.AddStatus(Card::Status::Taunt);
    w.Drain();
    auto swap = w.Make<SwapLineAbility>();
    EXPECT_TRUE(swap->CanApplyTo(mover, source));
    w.Apply(KindsWorld::Slot(swap), source, mover);
    EXPECT_EQ(mover.Location().Position, CardPosition::TableRight);
    // Three cards hold indexes 0 to 2, so the mover takes index 3, the last place in the line.
    EXPECT_EQ(mover.Location().Index, 3);
    EXPECT_FALSE(mover.HasStatus(Card::Status::Taunt));
    EXPECT_EQ(w.board->TableCards().back(), &mover);

    Card& stuck = w.Minion(w.P2(), CardPosition::TableLeft, 1, 1);
    EXPECT_FALSE(swap->CanApplyTo(stuck, source)); // the other line is full now
    Card& immune = w.Minion(w.P1(), CardPosition::TableRight, 1, 1);
    immune.AddStatus(Card::Status::MagicImmune);
    // The other line on this side has room, so it is the immunity that refuses the move.
    EXPECT_FALSE(swap->CanApplyTo(immune, source));
    // A quarter is accepted although its single card was refused above: exchanging whole lines
    // needs no free place.
    EXPECT_TRUE(swap->CanApplyTo(*w.P2().TableLeft(), source));
}

TEST(DrawXCardsKind, DrawsUntilTheHandIsFullOrTheDeckIsEmpty)
{
    struct Case {
        const char* name;
        int value;
        int handBefore;
        int deckBefore;
        int drawn;
    };
    // The hand limit decides the first and last rows: with 2 cards in hand only 2 of the 3 fit,
    // and with 4 in hand none do.
    const Case cases[] = {
        {"value 3, hand of 2", 3, 2, 8, 2},
        {"value 1", 1, 0, 10, 1},
        {"empty deck", 3, 0, 0, 0},
        {"full hand", 2, 4, 6, 0},
    };
    for (const Case& c : cases) {
        KindsWorld w;
        Hero& hero = w.P1();
        DeckCardList& deck = hero.Deck();
        for (int i = 0; i < c.handBefore; ++i)
            hero.AttachedHand().Add(deck.TakeNextCard(*w.board));
        // The deck starts with ten cards, and those put in the hand came from it. Extra cards are
        // taken off here, which only the empty deck row needs.
        while (deck.Count() > c.deckBefore)
            deck.TakeNextCard(*w.board);
        Card& source = w.Minion(hero, CardPosition::TableLeft, 1, 1);
        // A copy of the deck before the draw, used to check that cards are taken from the front
        // and in order.
        const std::vector<std::shared_ptr<Card>> top(deck.Cards().begin(), deck.Cards().end());
        auto result = std::dynamic_pointer_cast<DrawXCards::DrawCardsResult>(
            w.Apply(KindsWorld::Slot(w.Make<DrawXCards>(), c.value), source,
                    {&hero, w.P2().TowerLeft(), &source}));
        // Stops the test on a wrong count, since the loop below indexes the drawn cards. The tower
        // and the minion among the targets add no cards.
        ASSERT_EQ(static_cast<int>(result->Cards().size()), c.drawn) << c.name;
        EXPECT_EQ(hero.AttachedHand().Count(), c.handBefore + c.drawn) << c.name;
        for (int i = 0; i < c.drawn; ++i) {
            EXPECT_EQ(result->Cards()[static_cast<std::size_t>(i)], top[static_cast<std::size_t>(i)].get()) << c.name;
            EXPECT_EQ(result->Cards()[static_cast<std::size_t>(i)]->Location().Position, CardPosition::Hand);
        }
    }
}

TEST(DrawXCardsKind, DrawsFromTheBoardGeneratorLikeEveryOtherHost)
{
    // Two boards seeded alike shuffle alike on the draw that starts a deck cycle.
    std::vector<std::string> drawn[2];
    for (auto& names : drawn) {
        KindsWorld w;
        auto board = w.MakeBoard(true);
        // Both passes use the same seed, so a shuffle that took its numbers from anywhere but this
        // board's generator could give different orders.
        board->Random.SetSeed(4242);
        Hero& hero = *board->Player1Hero();
        Card& source = w.PutOnTable(*board, hero, w.Describe(1, 1), CardPosition::TableLeft, 0);
        auto kind = w.Make<DrawXCards>();
        std::vector<GameEntity*> targets{&hero};
        auto result = std::dynamic_pointer_cast<DrawXCards::DrawCardsResult>(
            kind->ApplyTo(targets, source, KindsWorld::Slot(kind, 4)));
        // Names are kept instead of pointers because each pass has its own world and its own
        // cards, which are gone when the pass ends.
        for (Card* card : result->Cards())
            names.push_back(card->Description()->uniqueKind);
        board->Dispose();
    }
    // Without this, two draws that gave no cards would also compare as equal.
    EXPECT_EQ(drawn[0].size(), 4u);
    EXPECT_EQ(drawn[0], drawn[1]);
}

} // namespace
} // namespace qel::test
