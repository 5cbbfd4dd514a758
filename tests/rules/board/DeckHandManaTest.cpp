/*
 * Follows cards from catalogue to deck to hand, and mana from round to round, checking order,
 * counts and refusals. Where shuffling is off, the ten test cards leave the deck in a known order,
 * which Kinds turns into a short string of letters. Where it is on, a plain list and a second
 * generator with the same seed replay the steps and must agree with the deck. Turn.Init deals the
 * opening hands, and Turn.Start refills a hand and adds mana, so tests call them in that order.
 * The catalogue and the inventory are reached through process-wide state, so tests that depend on
 * special contents install their own.
 */
#include "rules/CoreTestSupport.h"

#include "foundation/data/DataObjectDatabase.h"

#include "foundation/core/GameContext.h"
#include "foundation/core/QELRandom.h"
#include "rules/presentation/IInventoryContext.h"
#include "rules/cards/AvailableCards.h"
#include "rules/cards/DeckCardList.h"
#include "rules/cards/HandCardList.h"
#include "rules/board/Hero.h"
#include "rules/board/ManaPool.h"
#include "rules/board/Turn.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qel {
namespace {

// Cuts the first two characters off each kind and joins the rest, so c_a, c_b, c_c reads "abc". A
// kind shorter than two characters would make substr throw.
std::string Kinds(const CardList& list)
{
    std::string text;
    for (const auto& card : list.Cards())
        text += card->Description()->UniqueKind().substr(2);
    return text;
}

TEST(DeckTest, MulliganExampleWithShufflingOff)
{
    test::CoreWorld world;
    auto board = world.MakeBoard(false);
    Hero& hero = *board->Player1Hero();
    board->GetTurn().Init(hero);
    HandCardList& hand = hero.AttachedHand();
    // Init deals from the top of the deck, four cards to the hand, and the other six stay in
    // order.
    EXPECT_EQ(Kinds(hand), "abcd");
    EXPECT_EQ(Kinds(hero.Deck()), "efghij");

    // The top deck card takes the slot of the card given away, and that card's kind goes to the
    // bottom: swapping b for e turns abcd into aecd and efghij into fghijb.
    Card* b = hand.Cards()[1].get();
    const std::string oldId = b->NetworkId();
    EXPECT_TRUE(hand.Mulligan(hero, b));
    EXPECT_EQ(Kinds(hand), "aecd");
    EXPECT_EQ(Kinds(hero.Deck()), "fghijb");
    EXPECT_EQ(b->Location().Position, CardPosition::Graveyard);
    EXPECT_NE(hand.Cards()[1]->NetworkId(), oldId);
    EXPECT_EQ(hand.Cards()[1]->Location().Index, 1);
    // The mulligan only marks the deck. The order above shows that nothing has been shuffled yet;
    // the mark takes effect at a later take.
    EXPECT_TRUE(hero.Deck().ShuffleAfterMulligan());
    EXPECT_EQ(hero.Deck().TakeCounter(), 4);  // mulligans do not count

    // The second swap completes the mulligan. From here a further card and a null are both
    // refused, and the count stays at 2.
    EXPECT_TRUE(hand.Mulligan(hero, hand.Cards()[0].get()));
    EXPECT_TRUE(hand.IsMulliganCompleted());
    const std::string before = Kinds(hand);
    EXPECT_FALSE(hand.Mulligan(hero, hand.Cards()[0].get()));
    EXPECT_FALSE(hand.Mulligan(hero, nullptr));
    EXPECT_EQ(Kinds(hand), before);
    EXPECT_EQ(hand.MulliganCount(), 2);
}

TEST(DeckTest, MulliganRefusals)
{
    test::CoreWorld world;
    auto board = world.MakeBoard(false);
    Hero& hero = *board->Player1Hero();
    board->GetTurn().Init(hero);
    HandCardList& hand = hero.AttachedHand();
    // A card from the other player's hand is refused without ending the mulligan, which is why the
    // null that follows is still accepted.
    Card* foreign = board->Player2Hero()->AttachedHand().Cards()[0].get();
    EXPECT_FALSE(hand.Mulligan(hero, foreign));
    EXPECT_TRUE(hand.Mulligan(hero, nullptr));  // finishing with no swap
    EXPECT_TRUE(hand.IsMulliganCompleted());
    EXPECT_EQ(hand.MulliganCount(), 0);

    // A deck that has nothing left to give keeps the hand as it is.
    std::vector<const CardDescription*> four = world.TenCards();
    // Four cards are just enough for the opening hand, so Init empties the deck and a swap finds
    // no replacement.
    four.resize(4);
    Board tiny(world.Env(), world.MakePlayer("x", four), world.MakePlayer("y", four));
    tiny.GetTurn().Init(*tiny.Player1Hero());
    Hero& x = *tiny.Player1Hero();
    ASSERT_TRUE(x.Deck().IsEmpty());
    EXPECT_FALSE(x.AttachedHand().Mulligan(x, x.AttachedHand().Cards()[0].get()));
    EXPECT_EQ(x.AttachedHand().Count(), 4);
}

// The draw shuffles with the board's generator: the whole deck at takes 0, 10, 20 and the top
// six after a mulligan, that one first when both apply. A model list replays the same steps.
TEST(DeckTest, ShufflesHappenAtTheSpecifiedTakes)
{
    test::CoreWorld world;
    auto board = world.MakeBoard(true);
    board->Random.SetSeed(99);
    DeckCardList& deck = board->Player1Hero()->Deck();

    std::vector<const CardDescription*> model = world.TenCards();
    // Equal seeds give equal results only while both sides ask for the same shuffles in the same
    // order, so each change to how the deck draws has to be repeated in the two lambdas below.
    QELRandom mirror;
    mirror.SetSeed(99);
    bool marked = false;
    int takes = 0;
    auto take = [&] {
        // The mark is used up by the next take. Its shuffle runs before the whole-deck one; the
        // other way round, the generator's numbers would fall on different cards and the lists
        // would part.
        if (marked)
            mirror.ReorderListRandomly(model, 0, 6);
        marked = false;
        // The count is tested before it is raised, so takes 0, 10 and 20 here are the 1st, 11th
        // and 21st draws.
        if (takes++ % 10 == 0)
            mirror.ReorderListRandomly(model, 0, -1);
        const CardDescription* expected = model.front();
        model.erase(model.begin());
        const auto card = deck.TakeNextCard(*board);
        // A failure here leaves only the lambda, not the test, so later takes still run and may
        // report further differences.
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->Description(), expected) << "take " << takes;
        // One card out and one in keeps deck and model at ten cards, which lets the test make 21
        // takes without running dry.
        deck.Add(std::make_shared<Card>(*expected));  // a played copy comes back
        model.push_back(expected);
    };
    // No generator is involved here: the top card comes off, the given one goes to the bottom, and
    // only the mark reaches the next take. Both sides are therefore compared by their unshuffled
    // front.
    auto mulligan = [&] {
        const CardDescription* fresh = model.back();
        const auto top = deck.Mulligan(*board, std::make_shared<Card>(*fresh));
        EXPECT_EQ(top->Description(), model.front());
        model.erase(model.begin());
        model.push_back(fresh);
        marked = true;
    };
    // Covers counts 0 to 11, with a whole-deck shuffle at 0 and at 10.
    for (int i = 0; i < 12; ++i)
        take();
    mulligan();
    take();  // top-six shuffle only
    // Counts 13 to 19, which brings the next take to 20, where the mark and the whole-deck shuffle
    // meet.
    for (int i = 0; i < 7; ++i)
        take();
    mulligan();
    take();  // the 21st take: top six first, then the whole deck
    EXPECT_EQ(deck.TakeCounter(), 21);
    EXPECT_EQ(deck.CardDescriptions(), model);
    // An equal final seed shows that the deck asked the generator for no more and no fewer numbers
    // than the model did.
    EXPECT_EQ(board->Random.seed, mirror.seed);
}

TEST(DeckTest, ShufflingOffStillCountsTakes)
{
    test::CoreWorld world;
    auto board = world.MakeBoard(false);
    DeckCardList& deck = board->Player1Hero()->Deck();
    const auto seed = board->Random.seed;
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(deck.TakeNextCard(*board)->Description(), world.TenCards()[static_cast<std::size_t>(i)]);
    // The eleventh take finds the deck empty. It returns null and is not counted, so the counter
    // stays at 10.
    EXPECT_EQ(deck.TakeNextCard(*board), nullptr);
    EXPECT_EQ(deck.TakeCounter(), 10);
    EXPECT_EQ(board->Random.seed, seed);
}

TEST(DeckTest, FullListRefusesAndReturnedCopiesAreCounted)
{
    test::CoreWorld world;
    DeckCardList deck(world.TenCards());
    EXPECT_EQ(deck.Count(), 10);
    // A deck of ten is full: Add reports the refusal through its return value and leaves the list
    // as it was.
    const GameError error = deck.Add(std::make_shared<Card>(*world.TenCards()[0]));
    EXPECT_EQ(error.Code(), "SetupError::MaxCardsError");
    EXPECT_EQ(deck.Count(), 10);

    DeckCardList other;
    other.ReturnToBottom(std::make_shared<Card>(*world.TenCards()[2]));
    other.ReturnToBottom(std::make_shared<Card>(*world.TenCards()[2]));
    Card probe(*world.TenCards()[2]);
    EXPECT_EQ(other.GetUseCount(probe), 2);
    // Brings over the use counts along with the cards, and replaces the ten cards held before with
    // the two.
    deck.SetDeckFrom(other);
    EXPECT_EQ(deck.GetUseCount(probe), 2);
    EXPECT_EQ(deck.Count(), 2);
    deck.Clear();
    EXPECT_EQ(deck.GetUseCount(probe), 0);
}

// Counts go by the description's kind: two descriptions of one kind share a count, and a
// copied deck counts on by itself.
TEST(DeckTest, PlayedCopiesAreCountedByKind)
{
    test::CoreWorld world;
    const CardDescription& first = world.MakeDescription("c_twice", 1, 1, 1);
    const CardDescription& second = world.MakeDescription("c_twice", 2, 2, 2);
    DeckCardList deck;
    // A card that enters through Add is not counted as used. This kind is added once and returned
    // once, so its count below is 1, not 2.
    deck.Add(std::make_shared<Card>(*world.TenCards()[4]));
    deck.ReturnToBottom(std::make_shared<Card>(first));
    deck.ReturnToBottom(std::make_shared<Card>(second));
    deck.ReturnToBottom(std::make_shared<Card>(*world.TenCards()[4]));
    DeckCardList copy;
    // Copied before the extra return, so the copy goes on to 3 for the shared kind while the first
    // deck stays at 2.
    copy.SetDeckFrom(deck);
    copy.ReturnToBottom(std::make_shared<Card>(first));
    struct Case {
        const CardDescription* probe;
        int inDeck;
        int inCopy;
    };
    const Case cases[] = {{&first, 2, 3}, {&second, 2, 3}, {world.TenCards()[4], 1, 1}, {world.TenCards()[5], 0, 0}};
    for (const Case& c : cases) {
        const Card probe(*c.probe);
        EXPECT_EQ(deck.GetUseCount(probe), c.inDeck) << c.probe->UniqueKind();
        EXPECT_EQ(copy.GetUseCount(probe), c.inCopy) << c.probe->UniqueKind();
    }
}

// A list set from another holds exactly the other's cards in order, nulls left out, whatever
// it held before (also when set from its own cards).
TEST(DeckTest, SettingCardsGivesExactlyTheOtherListsCards)
{
    test::CoreWorld world;
    std::vector<CardList::CardPtr> pool;
    for (int i = 0; i < 5; ++i)
        pool.push_back(std::make_shared<Card>(*world.TenCards()[static_cast<std::size_t>(i)]));
    const auto a = pool[0], b = pool[1], c = pool[2], d = pool[3], e = pool[4];
    struct Case {
        std::vector<CardList::CardPtr> before;
        std::vector<CardList::CardPtr> given;
        std::vector<CardList::CardPtr> after;
    };
    // Cases cover an equal list, a card dropped from the middle, growth at the end, a new order
    // with a null inside, an empty start and an empty result. The comparison is by pointer, so
    // equal copies of the cards would not do.
    const Case cases[] = {
        {{a, b, c}, {a, b, c}, {a, b, c}},
        {{a, b, c}, {a, c}, {a, c}},
        {{a, b}, {a, b, c, d}, {a, b, c, d}},
        {{a, b, c}, {c, nullptr, a, d, e}, {c, a, d, e}},
        {{}, {nullptr, b}, {b}},
        {{a, b}, {}, {}},
    };
    for (const Case& test : cases) {
        CardList list(test.before);
        list.SetCardsFrom(test.given);
        EXPECT_EQ(list.Cards(), test.after);
        // Cards() refers to the list's own vector, so an implementation that emptied the list
        // before reading the argument would lose everything here.
        list.SetCardsFrom(list.Cards());
        EXPECT_EQ(list.Cards(), test.after);
    }
}

TEST(DeckTest, ValidDeckHasTenOwnedCards)
{
    // Owns one of each kind except c_j. The remaining members exist to satisfy the interface and
    // give empty answers.
    struct Inventory final : IInventoryContext {
        int GetCount(const DataObject& item) const override { return GetCount(item.UniqueKind()); }
        int GetCount(std::string_view id) const override { return id == "c_j" ? 0 : 1; }
        GameItemsCount HasEnough(std::span<const GameItemCount>) const override { return {}; }
        GameItemsCount HasEnough(const GameItemsCount&) const override { return {}; }
        void Reload() override {}
        bool Ready() const override { return true; }
        std::map<std::string, int> ToDictionary() const override { return {}; }
        std::optional<std::chrono::sys_seconds> GetAcquiredDate(std::string_view) const override { return {}; }
    };
    test::CoreWorld world;
    GameContext::Instance().Add<IInventoryContext>(std::make_shared<Inventory>());
    std::vector<const CardDescription*> cards = world.TenCards();
    EXPECT_FALSE(DeckCardList::IsDeckValid(cards));  // c_j is not owned
    // Replaces the missing c_j with a second c_a. The deck becomes valid although the inventory
    // reports one c_a, so ownership is not counted per copy.
    cards.back() = cards.front();
    EXPECT_TRUE(DeckCardList::IsDeckValid(cards));
    cards.pop_back();
    EXPECT_FALSE(DeckCardList::IsDeckValid(cards));
    // Drops the instance that holds the test inventory, so that later tests do not find it.
    GameContext::SetInstance(nullptr);
}

TEST(HandTest, TurnStartRefillsToFour)
{
    test::CoreWorld world;
    auto board = world.MakeBoard(false);
    Hero& first = *board->Player1Hero();
    Turn& turn = board->GetTurn();
    turn.Init(first);
    HandCardList& hand = first.AttachedHand();
    // The higher index goes first, since removing slot 0 would shift the others. What remains is b
    // and c, and the start of the turn adds e and f.
    hand.Remove(hand.Cards()[3].get());
    hand.Remove(hand.Cards()[0].get());
    std::vector<std::vector<Card*>> seen;
    board->Events.TurnStart.Subscribe([&seen](const std::vector<Card*>& cards) { seen.push_back(cards); });
    const auto drawn = turn.Start();
    ASSERT_TRUE(drawn.has_value());
    ASSERT_EQ(drawn->size(), 2u);
    EXPECT_EQ(hand.Count(), 4);
    EXPECT_EQ(Kinds(hand), "bcef");
    // Exactly one event, carrying the same cards in the same order as the value that Start
    // returned.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], *drawn);
    EXPECT_EQ(hand.Cards()[3]->Location().Index, 3);
}

TEST(ManaTest, TableRowsSecondPlayerBonusAndBeyondTheTable)
{
    ManaPoolData data;
    for (int i = 1; i <= 10; ++i)
        data.roundGainTable.push_back({i, i, 0, 0});
    // Rounds past the last row keep using that row, so 11 and 25 gain as much as 10.
    for (int round : {10, 11, 25})
        EXPECT_EQ(data.GetGainsForRound(round).mana, 10) << round;
    EXPECT_EQ(data.GetGainsForRound(1).mana, 1);
    // There is no round 0, and an empty table has no last row to fall back on, so both throw.
    EXPECT_THROW(data.GetGainsForRound(0), std::out_of_range);
    EXPECT_THROW(ManaPoolData().GetGainsForRound(1), std::out_of_range);

    // Rows of the test table: {1,1,0,0}, {1,1,1,1}, {2,2,0,0}.
    test::CoreWorld world;
    auto board = world.MakeBoard(false);
    Hero& first = *board->Player1Hero();
    Hero& second = *board->Player2Hero();
    Turn& turn = board->GetTurn();
    turn.Init(first);
    struct Expect {
        Hero* hero;
        int current, maximum;
    };
    // Gains add up, and nothing is spent. The first mover goes 1, 1 + 1 = 2, 2 + 2 = 4, 4 + 2 = 6.
    // The second gets one more in round 2, so it goes 1, 1 + 1 + 1 = 3, 5, 7.
    const Expect steps[] = {
        {&first, 1, 1}, {&second, 1, 1},   // round 1
        {&first, 2, 2}, {&second, 3, 3},   // round 2: the second mover's bonus
        {&first, 4, 4}, {&second, 5, 5},   // round 3
        {&first, 6, 6}, {&second, 7, 7},   // round 4: beyond the table, its last row
    };
    for (const Expect& step : steps) {
        turn.Start();
        EXPECT_EQ(turn.CurrentHero(), step.hero);
        EXPECT_EQ(step.hero->GetManaPool().CurrentMana(), step.current) << turn.TurnNumber();
        EXPECT_EQ(step.hero->GetManaPool().MaximumMana(), step.maximum) << turn.TurnNumber();
        // Ending the turn passes play on, so the next Start serves the other hero, as the
        // alternating steps expect.
        turn.End();
    }
}

TEST(ManaTest, CurrentManaIsCappedAndRaisesOnlyOnChange)
{
    test::CoreWorld world;
    auto board = world.MakeBoard();
    Hero& hero = *board->Player1Hero();
    ManaPool& mana = hero.GetManaPool();
    int raised = 0;
    board->Events.ManaChanged.Subscribe([&raised](Hero* const&) { ++raised; });
    mana.SetMaximumMana(5);
    EXPECT_EQ(raised, 0);
    // The 9 is cut to the maximum of 5 and raises one event. Setting 5 again changes nothing and
    // raises none.
    mana.SetCurrentMana(9);
    EXPECT_EQ(mana.CurrentMana(), 5);
    EXPECT_EQ(raised, 1);
    mana.SetCurrentMana(5);
    EXPECT_EQ(raised, 1);
    // UseMana does not ask whether there is enough: 5 - 7 leaves -2, and below zero even a cost of
    // 0 cannot be paid.
    mana.UseMana(7);
    EXPECT_EQ(mana.CurrentMana(), -2);
    EXPECT_FALSE(mana.HaveEnoughMana(0));
}

// A lookup answers from the catalogue installed last, also when it keeps a card under a key
// that is not the card's kind.
TEST(AvailableCardsTest, LookupsFollowTheCatalogueInstalledLast)
{
    test::CoreWorld world;
    // Finds a card before the catalogue is replaced, so an answer remembered from here would show
    // up in the first case, where c_a must be gone.
    ASSERT_EQ(AvailableCards::GetCard("c_a"), world.TenCards()[0]);
    const CardDescription& renamed = world.MakeDescription("c_new", 1, 1, 1);
    struct Case {
        DataObjectDatabase::Map catalogue;
        const char* id;
        const CardDescription* found;
    };
    // The key decides, not the card's kind: the third card is found as other_key but not as c_c,
    // and one card may stand under two keys. An object that is no card gives null even though its
    // key exists.
    const Case cases[] = {
        {{}, "c_a", nullptr},
        {{{"c_new", world.descriptions.back()}}, "c_new", &renamed},
        {{{"c_new", world.descriptions.back()}}, "c_a", nullptr},
        {{{"c_b", world.descriptions[1]}, {"other_key", world.descriptions[2]}}, "c_b", world.TenCards()[1]},
        {{{"c_b", world.descriptions[1]}, {"other_key", world.descriptions[2]}}, "other_key", world.TenCards()[2]},
        {{{"c_b", world.descriptions[1]}, {"other_key", world.descriptions[2]}}, "c_c", nullptr},
        {{{"c_b", world.descriptions[1]}, {"again", world.descriptions[1]}}, "again", world.TenCards()[1]},
        {{{"mana", world.manaTable}}, "mana", nullptr},
    };
    for (const Case& c : cases) {
        DataObjectDatabase::Setup(c.catalogue);
        EXPECT_EQ(AvailableCards::GetCard(c.id), c.found) << c.id;
        EXPECT_EQ(AvailableCards::GetCard(""), nullptr);
    }
}

// Ids of every length up to a few words, some only a prefix or the last letter apart: each is
// found as itself and never as another.
TEST(AvailableCardsTest, IdsOfAnyLengthFindTheirOwnCard)
{
    test::CoreWorld world;
    const std::string letters = "abcdefghijklmnopqrstuvwx";
    std::vector<std::string> ids;
    // Length 3, for example, gives "abc" and "abZ": the first is a prefix of the longer ids, the
    // second differs from it in the last letter only.
    for (std::size_t length = 1; length <= letters.size(); ++length) {
        ids.push_back(letters.substr(0, length));
        ids.push_back(letters.substr(0, length - 1) + "Z");
    }
    std::vector<const CardDescription*> made;
    for (const std::string& id : ids)
        made.push_back(&world.MakeDescription(id, 1, 1, 1));
    world.InstallCatalogue();
    for (std::size_t i = 0; i < ids.size(); ++i)
        EXPECT_EQ(AvailableCards::GetCard(ids[i]), made[i]) << ids[i];
    // Near misses: one letter too many, a wrong last letter, a wrong first letter, and an id
    // longer than the longest one made.
    for (const char* missing : {"abcdefgh_", "abcdefghijklmnopY", "Zbcdefgh", "abcdefghijklmnopqrstuvwxy"})
        EXPECT_EQ(AvailableCards::GetCard(missing), nullptr) << missing;
}

TEST(AvailableCardsTest, PlayableCardsLeaveOutFreeAndUnobtainableCards)
{
    test::CoreWorld world;
    world.MakeDescription("free", 0, 1, 1);
    world.MakeDescription("locked", 3, 1, 1).obtainableInGame = false;
    world.InstallCatalogue();
    const auto playable = AvailableCards::GetPlayableCards();
    // Both extra cards are in the catalogue, so had either been let through, its name cut by two
    // characters would appear in this string.
    EXPECT_EQ(Kinds(*playable), "abcdefghij");
    // The descriptions alone name the same cards in the same order.
    EXPECT_EQ(AvailableCards::GetPlayableDescriptions(), playable->CardDescriptions());
    EXPECT_EQ(AvailableCards::GetCard("c_c"), world.TenCards()[2]);
    EXPECT_EQ(AvailableCards::GetCard("mana_pool"), nullptr);
    EXPECT_EQ(AvailableCards::GetCard("missing"), nullptr);
}

}  // namespace
}  // namespace qel
