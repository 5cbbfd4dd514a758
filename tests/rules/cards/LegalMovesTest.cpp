// The legal-move query against the rules' own answers, on states of random battles.

#include "rules/CardSetTestSupport.h"
#include "rules/board/Hero.h"
#include "rules/board/Turn.h"
#include "rules/abilities/CardAbility.h"
#include "rules/cards/AvailableCards.h"
#include "rules/cards/Card.h"
#include "rules/cards/CardDescription.h"
#include "rules/cards/CardList.h"
#include "rules/cards/HandCardList.h"
#include "rules/cards/LegalMoves.h"
#include "rules/cards/PlayCard.h"
#include "rules/simulation/LocalBattle.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace qel::test {
namespace {

using Play = LegalMoves::Play;

bool SamePlay(const Play& a, const Play& b) {
    return a.card == b.card && a.target == b.target && a.anyTarget == b.anyTarget;
}

// The plays as the rules give them, card by card in hand order, then target by target in the
// candidates' order; a card that aims at nothing once, for any place.
std::vector<Play> PlaysByTheRules(Hero& hero, const std::vector<GameEntity*>& candidates) {
    std::vector<Play> plays;
    for (const auto& held : hero.AttachedHand().Cards()) {
        Card& card = *held;
        if (!PlayCard::CanPlay(card).IsNull()) continue;
        const CardAbility* aim = PlayCard::FindAbilityForTargeting(card);
        if (aim == nullptr || !aim->IsRequireSelection()) {
            if (PlayCard::CanPlayAt(card, nullptr).IsNull()) plays.push_back({&card, nullptr, true});
            continue;
        }
        for (GameEntity* target : candidates)
            if (PlayCard::CanPlayAt(card, target).IsNull()) plays.push_back({&card, target, false});
    }
    return plays;
}

// Walks 40 random battles of the playable cards (decks drawn from `deckSeed + battle`), up to
// 400 moves each, and hands `visit` every state in which a hero's turn is in progress, with a
// query made for that battle; stops at the first fatal failure.
template <class Visit>
void ForEachTurnState(std::uint32_t deckSeed, Visit visit) {
    std::vector<std::string> pool;
    const auto playable = AvailableCards::GetPlayableCards();
    for (const auto& card : playable->Cards()) pool.push_back(card->Description()->UniqueKind());
    ASSERT_FALSE(pool.empty());
    BattleHost host;
    for (std::uint32_t battle = 1; battle <= 40; ++battle) {
        std::mt19937 random(deckSeed + battle);
        const auto deck0 = RandomDeck(random, pool);
        const auto deck1 = RandomDeck(random, pool);
        LocalAuthority authority(host, deck0, deck1, static_cast<int>(battle), static_cast<int>(battle % 2));
        RandomMoveDriver driver(authority, battle);
        LegalMoves legal;
        for (int moves = 0; moves < 400; ++moves) {
            Board& board = authority.GetBoard();
            Hero* hero = board.GetTurn().CurrentHero();
            if (board.GetTurn().Status() == Turn::TurnStatus::InProgress && hero != nullptr) {
                visit(legal, board, *hero, battle, moves);
                if (::testing::Test::HasFatalFailure()) return;
            }
            if (!driver.Step()) break;
        }
    }
}

// Every (hand card, target) pair of the current hero, every board entity and no target tried:
// the query lists the pair exactly when the rules accept both the card and the target.
TEST(LegalMovesTest, ListsExactlyThePlaysTheRulesAccept) {
    AuthoredCardSet cards;
    long states = 0;
    long listed = 0;
    ForEachTurnState(0, [&](LegalMoves& legal, Board& board, Hero& hero, std::uint32_t battle, int moves) {
        ++states;
        legal.Find(hero, board.Entities());
        listed += static_cast<long>(legal.Plays().size());
        std::vector<GameEntity*> candidates(board.Entities().begin(), board.Entities().end());
        candidates.push_back(nullptr);
        for (const auto& card : hero.AttachedHand().Cards()) {
            for (GameEntity* target : candidates) {
                const bool accepted =
                    PlayCard::CanPlay(*card).IsNull() && PlayCard::CanPlayAt(*card, target).IsNull();
                const bool aims = PlayCard::FindAbilityForTargeting(*card) != nullptr &&
                                  PlayCard::FindAbilityForTargeting(*card)->IsRequireSelection();
                // A card that aims at nothing is listed once, for whichever place.
                const bool expected = aims ? accepted : accepted && !PlayCard::CanPlayAt(*card, nullptr);
                ASSERT_EQ(legal.Allows(*card, target), expected)
                    << "battle " << battle << " move " << moves << " card " << card->NetworkId() << " target "
                    << (target != nullptr ? target->NetworkId() : std::string("none"));
            }
        }
    });
    EXPECT_GT(states, 100);
    EXPECT_GT(listed, states);
}

// The list itself, in order, for the board's entities as given and for the same candidates
// backwards with "no target" among them: the random driver draws a play by its place in the
// list, so the order is part of the answer. The search stopped at the first card with a play
// holds exactly that card's plays, and finished it holds the whole list again.
TEST(LegalMovesTest, ListsThePlaysInHandOrderThenInTheCandidatesOrder) {
    AuthoredCardSet cards;
    long aimed = 0;
    ForEachTurnState(1000, [&](LegalMoves& legal, Board& board, Hero& hero, std::uint32_t battle, int moves) {
        std::vector<GameEntity*> forwards(board.Entities().begin(), board.Entities().end());
        std::vector<GameEntity*> backwards(forwards.rbegin(), forwards.rend());
        backwards.insert(backwards.begin() + static_cast<long>(backwards.size() / 2), nullptr);
        for (const auto* candidates : {&forwards, &backwards}) {
            const std::vector<Play> expected = PlaysByTheRules(hero, *candidates);
            std::size_t firstCardPlays = 0;
            while (firstCardPlays < expected.size() && expected[firstCardPlays].card == expected.front().card)
                ++firstCardPlays;
            const auto listsTheFirst = [&](std::size_t count, const char* search) {
                ASSERT_EQ(legal.Plays().size(), count) << search << " battle " << battle << " move " << moves;
                for (std::size_t i = 0; i < count; ++i)
                    ASSERT_TRUE(SamePlay(legal.Plays()[i], expected[i]))
                        << search << " battle " << battle << " move " << moves << " play " << i;
            };
            legal.Find(hero, *candidates);
            listsTheFirst(expected.size(), "whole");
            ASSERT_EQ(legal.FindFirst(hero, *candidates), !expected.empty()) << "battle " << battle << " move " << moves;
            listsTheFirst(firstCardPlays, "stopped");
            legal.FinishFind();
            listsTheFirst(expected.size(), "finished");
            for (const Play& play : expected) aimed += play.target != nullptr;
        }
    });
    EXPECT_GT(aimed, 100);
}

} // namespace
} // namespace qel::test
