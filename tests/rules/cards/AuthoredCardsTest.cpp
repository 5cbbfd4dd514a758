/*
 * Plays cards of the authored set on a real Board and checks what they do to lines, towers, heroes
 * and hands. The constructor takes the battle past the mulligan; after that Play sends a card
 * through RestoreLog, while OnTable sets one down directly, mostly to prepare the opponent's side.
 * The expected numbers come from the authored card data, so changing a card there can change a
 * result here.
 */
#include "rules/CardSetTestSupport.h"

#include "foundation/time/ClockService.h"
#include "foundation/time/FakeClock.h"
#include "rules/abilities/AbilityExecutorProvider.h"
#include "rules/cards/AvailableCards.h"
#include "rules/board/Board.h"
#include "rules/cards/Card.h"
#include "rules/cards/CardDescription.h"
#include "rules/cards/DeckCardList.h"
#include "rules/cards/HandCardList.h"
#include "rules/board/Hero.h"
#include "rules/board/ManaPool.h"
#include "rules/board/PlayerData.h"
#include "rules/protocol/RestoreLog.h"
#include "rules/board/TableEntity.h"
#include "rules/board/Tower.h"
#include "rules/board/Turn.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qel::test {
namespace {

// A battle of the authored set in player 1's first turn, with helpers that put chosen cards
// in the hand or on the table and play them through the authority's rules.
class AuthoredCardsTest : public ::testing::Test {
protected:
    AuthoredCardsTest()
    {
        GameEnvironment env(&clockService, NetworkIdProvider(), &provider);
        // With timer events and shuffling off, neither the clock nor chance has a part in the
        // outcome.
        env.needTimerEvents = false;
        env.needCardShuffle = false;
        board = std::make_unique<Board>(env, Player("p1"), Player("p2"));
        board->GetTurn().Init(Me());
        // No test calls Turn::Start. Applying the mulligan of both heroes is what brings the
        // battle into its first turn.
        RestoreLog::ApplyMulligan(*board, Me().NetworkId(), "");
        RestoreLog::ApplyMulligan(*board, Them().NetworkId(), "");
        // Enough mana that the price of a card does not decide whether Play succeeds, even for
        // tests that play two.
        Me().GetManaPool().SetMaximumMana(30);
        Me().GetManaPool().SetCurrentMana(30);
    }
    // The body runs before the members are destroyed, so the board is disposed while the clock
    // service and the provider it was given pointers to still exist.
    ~AuthoredCardsTest() override { board->Dispose(); }

    static PlayerData Player(const std::string& id)
    {
        // Ten copies of one card, so whichever are drawn, the starting hand holds the same known
        // minions.
        std::vector<const CardDescription*> deck(10, AvailableCards::GetCard("c01_shield_maiden"));
        PlayerData data;
        data.SetId(id);
        data.SetDeck(std::make_shared<DeckCardList>(deck));
        return data;
    }

    Hero& Me() const { return *board->Player1Hero(); }
    Hero& Them() const { return *board->Player2Hero(); }

    // Replaces the first hand card by a card of `id` and plays it at `target`.
    Card& Play(const std::string& id, GameEntity* target)
    {
        HandCardList& hand = Me().AttachedHand();
        // A card leaves first so that the new one finds room and the hand keeps its size.
        hand.Remove(hand.Cards().front().get());
        auto card = std::make_shared<Card>(*AvailableCards::GetCard(id));
        // Taken before the pointer is moved into the hand, because the play and the caller still
        // need the card.
        Card& played = *card;
        // Add returns an error that converts to false on success. It has to come before the play,
        // which names the card by its NetworkId, and a newly made card has none.
        EXPECT_FALSE(hand.Add(std::move(card)));
        const GameError error = RestoreLog::ApplyPlayCard(
            *board, played.NetworkId(), target != nullptr ? target->NetworkId() : std::string());
        EXPECT_FALSE(error) << id << ": " << error.Code();
        return played;
    }

    Card& OnTable(Hero& hero, const std::string& id, CardPosition line)
    {
        auto card = std::make_shared<Card>(*AvailableCards::GetCard(id));
        // The number of cards already in the line is the next free index: 0 for the first card, 1
        // for the second. This keeps the cards in the order of the calls.
        const int index = static_cast<int>(board->GetTableCards(line, hero.Side(), false, false).size());
        card->Init(&hero, CardLocation(line, hero.Side(), CardType::Minion, index));
        // The card skips the hand and its mana cost, so the event that announces a card on the
        // table is raised by hand.
        board->Events.CardInvoked.Dispatch(card.get());
        return *card;
    }

    std::vector<std::string> Line(const Hero& hero, CardPosition line) const
    {
        std::vector<std::string> ids;
        // The first flag is false, so dying cards are left out and the list shows only those still
        // standing.
        for (const Card* card : board->GetTableCards(line, hero.Side(), false, true))
            ids.push_back(card->Description()->uniqueKind);
        return ids;
    }

    static std::vector<int> HandHealth(Hero& hero)
    {
        // A copy of the numbers, not of the cards, so a list taken before a spell can be compared
        // with one taken after it.
        std::vector<int> health;
        for (const auto& card : hero.AttachedHand().Cards())
            health.push_back(card->health);
        return health;
    }

    // Members are built downwards and destroyed upwards. The board comes last because its
    // environment points at the clock service and the provider, which must outlive it.
    AuthoredCardSet set;
    FakeClock clock;
    ClockService clockService{clock, ClockService::Threading::Manual};
    AbilityExecutorProvider provider;
    std::unique_ptr<Board> board;
};

TEST_F(AuthoredCardsTest, LoneRangerIsStrongerAloneInItsLine)
{
    const Card& alone = Play("c17_lone_ranger", Me().TableLeft());
    EXPECT_EQ(alone.bonusAttack, 2);
    const Card& second = Play("c17_lone_ranger", Me().TableLeft());
    // The bonus depends on the line at the moment of play: the first ranger finds it empty and
    // gets 2, the second finds a neighbour and gets 0.
    EXPECT_EQ(second.bonusAttack, 0);
}

TEST_F(AuthoredCardsTest, StoneWardenTauntsAndNeverAttacks)
{
    const Card& warden = Play("c02_stone_warden", Me().TableRight());
    EXPECT_TRUE(warden.HasStatus(Card::Status::Taunt | Card::Status::CantAttackPlayer |
                                 Card::Status::CantAttackMinion));
    EXPECT_TRUE(warden.Description()->IsDefender());
    // A tower starts with 15 health, so an unchanged 15 shows that the warden did not strike on
    // being played.
    EXPECT_EQ(Them().TowerRight()->Health, 15);
}

TEST_F(AuthoredCardsTest, WolfCallerSummonsAWolfThatAttacksAtOnce)
{
    Play("c05_wolf_caller", Me().TableLeft());
    EXPECT_EQ(Line(Me(), CardPosition::TableLeft),
              (std::vector<std::string>{"c05_wolf_caller", "t01_wolf"}));
    // Nobody defends the line, so the caller and its wolf each take 2 from the tower's 15.
    EXPECT_EQ(Them().TowerLeft()->Health, 15 - 2 - 2);
}

TEST_F(AuthoredCardsTest, LeafStormHitsEveryEnemyMinionAndGrowsATauntingSaplingInEachLine)
{
    Card& weak = OnTable(Them(), "t02_skeleton", CardPosition::TableRight);
    Card& sturdy = OnTable(Them(), "c02_stone_warden", CardPosition::TableLeft);
    const std::vector<int> handHealth = HandHealth(Them());
    Play("s01_leaf_storm", nullptr);
    EXPECT_EQ(weak.Location().Position, CardPosition::Graveyard);
    EXPECT_EQ(sturdy.health, 6);
    EXPECT_EQ(HandHealth(Them()), handHealth) << "minions in the hand are not in play";
    for (CardPosition line : {CardPosition::TableLeft, CardPosition::TableRight}) {
        // An ASSERT, because the next line reads element 0, which an empty line would not have.
        ASSERT_EQ(Line(Me(), line), std::vector<std::string>{"t04_sapling"});
        EXPECT_TRUE(board->GetTableCards(line, Me().Side(), false, false)[0]->HasStatus(Card::Status::Taunt));
    }
}

TEST_F(AuthoredCardsTest, BombSwarmHitsTheWholeEnemySide)
{
    Card& enemy = OnTable(Them(), "c06_berserker", CardPosition::TableLeft);
    const std::vector<int> handHealth = HandHealth(Them());
    Play("s02_bomb_swarm", nullptr);
    EXPECT_EQ(enemy.health, 3);
    EXPECT_EQ(HandHealth(Them()), handHealth) << "minions in the hand are not in play";
    // Each target loses 2: both towers go from 15 to 13 and the hero from 25 to 23, while the
    // caster's own hero keeps 25.
    EXPECT_EQ(Them().TowerLeft()->Health, 13);
    EXPECT_EQ(Them().TowerRight()->Health, 13);
    EXPECT_EQ(Them().Health, 23);
    EXPECT_EQ(Me().Health, 25);
}

TEST_F(AuthoredCardsTest, BogCurseHexesOnlyTheStrongMinionsOfALine)
{
    OnTable(Them(), "c04_siege_ram", CardPosition::TableLeft);      // attack 4
    OnTable(Them(), "c01_shield_maiden", CardPosition::TableLeft);  // attack 2
    Play("s07_bog_curse", Them().TableLeft());
    // The toad stands first, where the ram was, so the hex changes a minion in its place and does
    // not move it to the end of the line.
    EXPECT_EQ(Line(Them(), CardPosition::TableLeft),
              (std::vector<std::string>{"t03_bog_toad", "c01_shield_maiden"}));
}

TEST_F(AuthoredCardsTest, PlagueBringerWeakensOnlyTheHealthyMinionsAcross)
{
    Card& healthy = OnTable(Them(), "c12_banner_bearer", CardPosition::TableRight);  // 5 health
    Card& frail = OnTable(Them(), "c19_bone_collector", CardPosition::TableRight);   // 2 health
    Card& other = OnTable(Them(), "c06_berserker", CardPosition::TableLeft);
    Play("c18_plague_bringer", Me().TableRight());
    EXPECT_TRUE(healthy.HasStatus(Card::Status::WeakenHealth));
    // The two refusals have different reasons: this one faces the bringer but has too little
    // health, while the berserker stands in the other line.
    EXPECT_FALSE(frail.HasStatus(Card::Status::WeakenHealth));
    EXPECT_FALSE(other.HasStatus(Card::Status::WeakenHealth));
}

TEST_F(AuthoredCardsTest, BoneCollectorLeavesTwoSkeletonsBehind)
{
    Card& collector = OnTable(Them(), "c19_bone_collector", CardPosition::TableLeft);
    Play("s03_firebolt", Them().TableLeft());
    EXPECT_EQ(collector.Location().Position, CardPosition::Graveyard);
    // The skeletons come from the collector's death, so they appear in the line where it stood,
    // and the collector itself is no longer listed.
    EXPECT_EQ(Line(Them(), CardPosition::TableLeft),
              (std::vector<std::string>{"t02_skeleton", "t02_skeleton"}));
}

TEST_F(AuthoredCardsTest, RampartArcherAnswersDamageToItsTower)
{
    Card& archer = OnTable(Them(), "c20_rampart_archer", CardPosition::TableRight);
    Card& archersNeighbour = OnTable(Them(), "c19_bone_collector", CardPosition::TableLeft);
    // The ram ignores the archer and hits the tower behind it; the archer strikes back at
    // every minion of the line facing it.
    const Card& ram = Play("c04_siege_ram", Me().TableRight());
    // The ram's attack is 4, so the tower falls from 15 to 11.
    EXPECT_EQ(Them().TowerRight()->Health, 11);
    EXPECT_EQ(ram.health, 5 - 2 - 1);
    EXPECT_EQ(archer.health, 4);
    // It stands in the left line, so neither the ram nor the archer's answer reaches it and it
    // keeps its 2 health.
    EXPECT_EQ(archersNeighbour.health, 2);
}

TEST_F(AuthoredCardsTest, ArcaneScholarMakesTheHandCheaper)
{
    Play("c13_arcane_scholar", Me().TableLeft());
    // Comparing with the description avoids fixed prices and shows that the reduction leaves the
    // description alone. It needs hand cards that cost at least 1, since ManaCost does not go
    // below 0.
    for (const auto& card : Me().AttachedHand().Cards())
        EXPECT_EQ(card->ManaCost(), card->Description()->manaCost - 1) << card->ToString();
}

} // namespace
} // namespace qel::test
