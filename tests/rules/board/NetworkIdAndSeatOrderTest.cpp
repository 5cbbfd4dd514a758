/*
 * Checks how entities get their network ids and are found by them, that a server and a client
 * seated second build matching boards, and how locations match and entities take damage. An id
 * reads seat, class, index, and the index counts the entities of one seat in the order they
 * register, so the order of calls such as Init and RegisterEntity decides the names. Lookups are
 * compared by pointer, which shows that the very entity was found. The seat tests give both hosts
 * the same decks and environment, but swap which player is Player1.
 */
#include "rules/CoreTestSupport.h"

#include "rules/board/BoardHelper.h"
#include "rules/board/BoardStateStack.h"
#include "rules/board/CardLocation.h"
#include "rules/cards/HandCardList.h"
#include "rules/board/Hero.h"
#include "rules/board/TableEntity.h"
#include "rules/board/Tower.h"
#include "rules/board/Turn.h"

#include <gtest/gtest.h>

#include <functional>

namespace qel {
namespace {

// Keeps registration order, so comparing two results checks the order as well as the names.
// Reading the ids is itself a step that one test below relies on.
std::vector<std::string> Ids(const Board& board)
{
    std::vector<std::string> ids;
    for (const GameEntity* e : board.Entities())
        ids.push_back(e->NetworkId());
    return ids;
}

TEST(NetworkIdTest, ServerBoardNamesBothSidesInRegistrationOrder)
{
    test::CoreWorld world;
    auto board = world.MakeBoard();
    // The index runs on across classes within a seat: hero 0, towers 1 and 2, table entities 3 and
    // 4. The second seat starts at 0 again.
    const std::vector<std::string> expected = {"1_Hero_0", "1_Tower_1", "1_Tower_2", "1_TableEntity_3", "1_TableEntity_4",
                                               "2_Hero_0", "2_Tower_1", "2_Tower_2", "2_TableEntity_3", "2_TableEntity_4"};
    EXPECT_EQ(Ids(*board), expected);
    EXPECT_EQ(board->FindByNetId("1_Tower_1"), board->Player1Hero()->TowerLeft());
    EXPECT_EQ(board->FindByNetId("2_TableEntity_4"), board->Player2Hero()->TableRight());
    EXPECT_EQ(board->FindByNetId(""), nullptr);
    EXPECT_EQ(board->FindByNetId("3_Hero_0"), nullptr);
    // No tower stands at the hand position, and a wildcard side does not name a single tower, so
    // both give null.
    EXPECT_EQ(board->GetTower(CardPosition::Hand, CardSide::Player1), nullptr);
    EXPECT_EQ(board->GetTower(CardPosition::TableLeft, CardSide::Any), nullptr);
    EXPECT_EQ(board->GetHero("p2"), board->Player2Hero());
    EXPECT_EQ(board->GetHero("nobody"), nullptr);
    EXPECT_EQ(board->Player1Hero()->Location(),
              CardLocation(CardPosition::HeroCastle, CardSide::Player1, CardType::Hero, CardLocation::CASTLE_INDEX));
}

TEST(NetworkIdTest, CardsContinueAtFiveInTheOrderTheyEnterTheBoard)
{
    test::CoreWorld world;
    auto board = world.MakeBoard();
    board->GetTurn().Init(*board->Player1Hero());
    const auto& hand1 = board->Player1Hero()->AttachedHand().Cards();
    const auto& hand2 = board->Player2Hero()->AttachedHand().Cards();
    ASSERT_EQ(hand1.size(), 4u);
    ASSERT_EQ(hand2.size(), 4u);
    // Each seat has used 0 to 4 for its fixed entities, so its first card gets 5, and dealing to
    // one hand does not move the other's index.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(hand1[static_cast<std::size_t>(i)]->NetworkId(), "1_Card_" + std::to_string(5 + i));
        EXPECT_EQ(hand2[static_cast<std::size_t>(i)]->NetworkId(), "2_Card_" + std::to_string(5 + i));
        EXPECT_EQ(hand1[static_cast<std::size_t>(i)]->Location().Index, i);
    }
    EXPECT_TRUE(hand1[0]->HasStatus(Card::Status::HiddenFromOpponent));
}

// Lookups take the id's text as given: only the exact id of a registered entity finds it.
TEST(NetworkIdTest, OnlyTheExactIdOfARegisteredEntityFindsIt)
{
    test::CoreWorld world;
    auto board = world.MakeBoard();
    board->GetTurn().Init(*board->Player1Hero());
    // The third card of the hand, so its index is 5 + 2 = 7.
    Card* card = board->Player2Hero()->AttachedHand().Cards()[2].get();
    struct Case {
        const char* id;
        const GameEntity* found;
    };
    // The misses stay close to real ids. 2_Card_07 would equal 2_Card_7 if only the number were
    // compared, 2_Tower_7 has a used index under the wrong class, and 99999999999 does not fit a
    // 32-bit integer.
    const Case cases[] = {
        {"1_Hero_0", board->Player1Hero()},
        {"2_Card_7", card},
        {"2_TableEntity_4", board->Player2Hero()->TableRight()},
        {"1_Card_8", board->Player1Hero()->AttachedHand().Cards()[3].get()},
        {"1_Card_9", nullptr},        // no such index yet
        {"2_Tower_7", nullptr},       // index of a card, class of a tower
        {"2_Card_07", nullptr},       // the same index written otherwise
        {"2_Card_7 ", nullptr},
        {"2_Card_", nullptr},
        {"2__7", nullptr},
        {"0_Hero_0", nullptr},
        {"1_Hero_0_0", nullptr},
        {"1_Hero_99999999999", nullptr},
        {"Hero", nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(board->FindByNetId(c.id), c.found) << c.id;
}

// An entity named elsewhere (here another board's card) keeps its id; under an id used twice
// the later registration is found, also once a snapshot restore rebuilt the lookup.
TEST(NetworkIdTest, UnderAnIdUsedTwiceTheLaterRegistrationIsFound)
{
    test::CoreWorld world;
    // Declared before the second board and so destroyed after it, which keeps the foreign card
    // alive as long as that board may refer to it.
    auto other = world.MakeBoard();
    Card& foreign = world.PutOnTable(*other, *other->Player1Hero(), *world.TenCards()[0], CardPosition::TableLeft, 0);
    ASSERT_EQ(foreign.NetworkId(), "1_Card_5");
    auto board = world.MakeBoard();
    board->RegisterEntity(foreign);
    EXPECT_EQ(foreign.NetworkId(), "1_Card_5");
    EXPECT_EQ(board->FindByNetId("1_Card_5"), &foreign);
    EXPECT_EQ(board->FindByNetId("2_Tower_2"), board->Player2Hero()->TowerRight());

    BoardStateStack stack(*board);
    // Saved while the foreign card is the only one called 1_Card_5; the last pop must return to
    // this.
    stack.PushState();
    board->GetTurn().Init(*board->Player1Hero());  // its own 1_Card_5 comes later
    Card* own = board->Player1Hero()->AttachedHand().Cards()[0].get();
    ASSERT_EQ(own->NetworkId(), "1_Card_5");
    EXPECT_EQ(board->FindByNetId("1_Card_5"), own);
    // The inner push and pop rebuilds the lookup while both cards share the id. The later one must
    // still win, so the rebuild has to respect registration order.
    stack.PushState();
    stack.PopState();
    EXPECT_EQ(board->FindByNetId("1_Card_5"), own);
    EXPECT_EQ(board->FindByNetId("1_Card_6"), board->Player1Hero()->AttachedHand().Cards()[1].get());
    EXPECT_EQ(board->FindByNetId("2_Card_8"), board->Player2Hero()->AttachedHand().Cards()[3].get());
    stack.PopState();
    // The board's own cards registered after the outer push, so they are gone: the foreign card
    // answers again and 1_Card_6 finds nothing.
    EXPECT_EQ(board->FindByNetId("1_Card_5"), &foreign);
    EXPECT_EQ(board->FindByNetId("1_Card_6"), nullptr);
    EXPECT_EQ(board->FindByNetId("1_Hero_0"), board->Player1Hero());
}

// An id is written out when first asked for: it reads the same and finds its entity whatever
// came first (a lookup, a snapshot restore, a snapshot restored over ids read since it was saved).
TEST(NetworkIdTest, AnIdReadsTheSameWheneverItIsFirstAskedFor)
{
    test::CoreWorld world;
    // A first reading happens once in a board's life, so each case starts from a board whose ids
    // have not been asked for.
    const auto freshBoard = [&world] {
        auto board = world.MakeBoard();
        board->GetTurn().Init(*board->Player1Hero());
        return board;
    };
    const std::vector<std::string> expected = Ids(*freshBoard());
    // Five fixed entities and four hand cards for each of two seats.
    ASSERT_EQ(expected.size(), 18u);
    struct Case {
        const char* name;
        std::function<void(Board&)> first;
    };
    const Case cases[] = {
        {"nothing", [](Board&) {}},
        {"lookups, last id first",
         [&expected](Board& board) {
             // Backwards, so that a lookup cannot depend on earlier entities having been asked for
             // first.
             for (auto it = expected.rbegin(); it != expected.rend(); ++it)
                 EXPECT_NE(board.FindByNetId(*it), nullptr) << *it;
         }},
        {"a restore",
         [](Board& board) {
             BoardStateStack stack(board);
             stack.PushState();
             stack.PopState();
         }},
        {"a restore over ids read since the save",
         [](Board& board) {
             BoardStateStack stack(board);
             stack.PushState();
             // The size check is there to make the read happen between save and restore; the
             // restore then meets ids that were unwritten when it was saved.
             EXPECT_EQ(Ids(board).size(), 18u);
             stack.PopState();
         }},
    };
    for (const Case& c : cases) {
        auto board = freshBoard();
        c.first(*board);
        EXPECT_EQ(Ids(*board), expected) << c.name;
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(board->FindByNetId(expected[i]), board->Entities()[i]) << c.name << " " << expected[i];
        // The qualified call skips any override in Card and takes the base text, which contains
        // the id.
        EXPECT_EQ(board->Player2Hero()->AttachedHand().Cards()[1]->GameEntity::ToString(),
                  "(Card NetworkId=2_Card_6)")
            << c.name;
    }
}

// The client of the server's second seat shows itself as Player1, yet every entity keeps the
// server's id and the entity list keeps the server's order.
TEST(SeatOrderTest, ClientOfSecondSeatRegistersLikeTheServer)
{
    test::CoreWorld world;
    const int seed = 4242;
    GameEnvironment serverEnv = world.Env();
    serverEnv.needCardShuffle = true;
    std::vector<const CardDescription*> deckA = world.TenCards();
    // The reverse of the first deck, so that handing a player the wrong deck would show in the
    // card descriptions.
    std::vector<const CardDescription*> deckB(deckA.rbegin(), deckA.rend());

    Board server(serverEnv, world.MakePlayer("A", deckA), world.MakePlayer("B", deckB));
    // Seeded before Init, because dealing already shuffles; a later seed would leave the server's
    // hands different from the client's.
    server.Random.SetSeed(seed);
    server.GetTurn().Init(*server.Player1Hero());  // seat 0 moves first

    // Seat 1's client: local player B is its Player1.
    auto client = BoardHelper::InitializeBoard("client", serverEnv, world.MakePlayer("B", deckB),
                                               world.MakePlayer("A", deckA), seed, 1, false);

    // The number in front is the server's seat, not the local side: B is Player1 here and still
    // keeps 2.
    EXPECT_EQ(client->Player1Hero()->NetworkId(), "2_Hero_0");
    EXPECT_EQ(client->Player2Hero()->NetworkId(), "1_Hero_0");
    EXPECT_EQ(client->SeatHero(0), client->Player2Hero());
    EXPECT_EQ(server.SeatHero(0), server.Player1Hero());
    EXPECT_EQ(Ids(*client), Ids(server));

    // Players are matched by id, since Player1 on one host is Player2 on the other.
    for (const char* player : {"A", "B"}) {
        const auto& a = server.GetHero(player)->AttachedHand().Cards();
        const auto& b = client->GetHero(player)->AttachedHand().Cards();
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i]->NetworkId(), b[i]->NetworkId());
            EXPECT_EQ(a[i]->Description(), b[i]->Description());
        }
    }
    // Both hosts must have used the generator equally often, or their next shuffle would differ.
    EXPECT_EQ(server.Random.seed, client->Random.seed);
}

TEST(SeatOrderTest, BothHeroesDownGoesToSeatOneOnEveryHost)
{
    test::CoreWorld world;
    Board server(world.Env(), world.MakePlayer("A"), world.MakePlayer("B"));
    auto client = BoardHelper::InitializeBoard("client", world.Env(), world.MakePlayer("B"), world.MakePlayer("A"), 7,
                                               1, false);
    for (Board* board : {&server, client.get()}) {
        // Player1 is A on the server and B on the client, so the healthier hero differs between
        // the hosts. The winner is B on both, which means that the seat decides and not the
        // health.
        board->Player1Hero()->Health = 0;
        board->Player2Hero()->Health = -3;
        // Health was set directly, with no damage call, so the check has to be made by hand.
        board->CheckGameEnd();
        ASSERT_TRUE(board->IsCompleted());
        EXPECT_EQ(board->Winner()->GetPlayerData().Id(), "B");
    }
}

TEST(SeatOrderTest, APlayerIdBothSeatsShareNamesSeatZeroOnEveryHost)
{
    test::CoreWorld world;
    Board server(world.Env(), world.MakePlayer("same"), world.MakePlayer("same"));
    auto client = BoardHelper::InitializeBoard("client", world.Env(), world.MakePlayer("same"),
                                               world.MakePlayer("same"), 7, 1, false);
    // On the client seat 0 is Player2, so a search that tried Player1 first would return 2_Hero_0
    // there.
    EXPECT_EQ(server.GetHero("same")->NetworkId(), "1_Hero_0");
    EXPECT_EQ(client->GetHero("same")->NetworkId(), "1_Hero_0");
}

TEST(CardLocationTest, WildcardsAndHash)
{
    const CardLocation left(CardPosition::TableLeft, CardSide::Player1, CardType::Minion, 2);
    struct Case {
        CardPosition query;
        bool matches;
    };
    const Case cases[] = {{CardPosition::TableAny, true},
                          {CardPosition::TableLeft, true},
                          {CardPosition::Any, true},
                          {CardPosition::TableRight, false},
                          {CardPosition::Hand, false}};
    for (const Case& c : cases)
        EXPECT_EQ(left.CheckPosition(c.query), c.matches) << ToString(c.query);
    // A wildcard also works when the location itself holds it: TableAny matches a query for
    // TableRight, but not one for a place off the table.
    const CardLocation anyLine(CardPosition::TableAny, CardSide::Any, CardType::Any);
    EXPECT_TRUE(anyLine.CheckPosition(CardPosition::TableAny));
    EXPECT_TRUE(anyLine.CheckPosition(CardPosition::TableRight));
    EXPECT_FALSE(anyLine.CheckPosition(CardPosition::HeroCastle));
    EXPECT_TRUE(left.CheckSide(CardSide::Any));
    EXPECT_FALSE(left.CheckSide(CardSide::Player2));
    EXPECT_TRUE(left.CheckType(CardType::Any));

    // Position fills the ones, side the tens, type the hundreds and index the thousands: 2 + 20 +
    // 200 + 3000 = 3222.
    EXPECT_EQ(CardLocation(CardPosition::TableRight, CardSide::Player2, CardType::Minion, 3).GetHashCode(), 3222);
    // A location given without an index has -1, which puts -1000 into the sum and makes the result
    // -790.
    EXPECT_EQ(CardLocation(CardPosition::Hand, CardSide::Player1, CardType::Minion).GetHashCode(), 0 + 10 + 200 - 1000);
    EXPECT_EQ(left.ToString(), "TableLeft Player1 2");
    // The default location has index 0, unlike one built from three arguments.
    EXPECT_EQ(CardLocation(), CardLocation(CardPosition::Undetermined, CardSide::Any, CardType::Hero, 0));
    EXPECT_EQ(CardLocation::GetOppositePosition(CardPosition::TableLeft), CardPosition::TableRight);
    EXPECT_EQ(CardLocation::GetOppositePosition(CardPosition::Hand), CardPosition::Hand);
    EXPECT_EQ(CardLocation::GetOppositeSide(CardSide::Any), CardSide::Any);
}

TEST(EntityTest, HeroTowerAndTableDamage)
{
    test::CoreWorld world;
    auto board = world.MakeBoard();
    Hero& hero = *board->Player1Hero();
    // The hit reports the full 5 although only 3 health was left, and health goes below zero
    // instead of stopping there. The same call ends the game, with no separate check.
    hero.Health = 3;
    EXPECT_EQ(hero.ReceiveDamage(5, DamageType::Minion), 5);
    EXPECT_EQ(hero.Health, -2);
    EXPECT_TRUE(board->IsCompleted());
    EXPECT_EQ(board->Winner(), board->Player2Hero());

    Hero& other = *board->Player2Hero();
    other.Health = 24;
    // Healing stops at 25, so 24 + 5 does not reach 29.
    other.Heal(5);
    EXPECT_EQ(other.Health, 25);

    Tower& tower = *other.TowerLeft();
    tower.Health = 2;
    EXPECT_EQ(tower.ReceiveDamage(2, DamageType::Minion), 2);
    EXPECT_TRUE(tower.Destroyed);
    // A destroyed tower stays as it is: further damage counts as 0 and healing is refused.
    EXPECT_EQ(tower.ReceiveDamage(4, DamageType::Minion), 0);
    EXPECT_EQ(tower.Health, 0);
    EXPECT_FALSE(tower.Heal(3));
    // Returns the 5 it was given while the health stays at 0, so the result does not tell whether
    // the tower changed.
    EXPECT_EQ(tower.ForceUpdateHealth(5), 5);
    EXPECT_EQ(tower.Health, 0);

    // A table entity has no health to lose, so damage and a forced value throw instead of being
    // ignored.
    EXPECT_THROW(other.TableLeft()->ReceiveDamage(1, DamageType::Minion), std::logic_error);
    EXPECT_THROW(other.TableLeft()->ForceUpdateHealth(1), std::logic_error);
    EXPECT_EQ(other.ToString(), "(Hero Side=Player2 NetworkId=2_Hero_0)");
}

TEST(EntityTest, HeroNeedsADeck)
{
    test::CoreWorld world;
    // A default PlayerData carries no deck. The Board constructor throws, so no board without a
    // deck comes into being.
    PlayerData noDeck;
    EXPECT_THROW(Board(world.Env(), noDeck, world.MakePlayer("p2")), std::invalid_argument);
}

}  // namespace
}  // namespace qel
