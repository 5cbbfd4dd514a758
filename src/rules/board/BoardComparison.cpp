/*
 * Counts the differences between two boards and words each one when a list is given. Compare walks
 * the authority's entities, looks up each counterpart by network id and hands the pair to
 * CompareEntity, which branches on the authority entity's kind; the turn and board-wide values
 * follow. One Checks object goes through the helpers by reference, so the failure count and
 * message list build up across the whole pass in the order the checks run. Debug checks run in
 * both depths, and the strict ones are added around them.
 */
#include "rules/board/BoardComparison.h"

#include "rules/actions/ActionsQueue.h"
#include "rules/board/Board.h"
#include "rules/board/Hero.h"
#include "rules/board/ManaPool.h"
#include "rules/board/Tower.h"
#include "rules/board/Turn.h"
#include "rules/cards/AurasManager.h"
#include "rules/cards/Card.h"
#include "rules/cards/CardDescription.h"
#include "rules/cards/DeckCardList.h"
#include "rules/cards/HandCardList.h"

#include <algorithm>
#include <sstream>
#include <string_view>

namespace qel {
namespace {

// An entity's network id, "-" for none; a view, since the checks run on every entity.
std::string_view IdOf(const GameEntity* entity) {
    // The view points into the entity's own id string, so it must not outlive the entity. Two
    // absent entities both give "-" and compare equal, while one absent against one present is a
    // difference.
    return entity != nullptr ? std::string_view(entity->NetworkId()) : std::string_view("-");
}

std::string Pair(int a, int b) { return std::to_string(a) + "/" + std::to_string(b); }

// Collects the differences; a message is only put together for a failed check, since
// comparisons run after every move.
class Checks {
public:
    explicit Checks(std::vector<std::string>* differences) : _differences(differences) {}

    // The message is a callable, so its text costs nothing when the condition holds. A failure is
    // counted even when no list was given, which lets a caller ask for the number alone.
    template <class Message>
    void operator()(bool condition, const Message& message) {
        if (condition) return;
        ++_failures;
        if (_differences != nullptr) _differences->push_back(message());
    }

    // `id what: a vs b` when a != b.
    template <class A, class B>
    void Equal(const A& a, const B& b, const std::string& id, const char* what) {
        (*this)(a == b, [&] {
            // With id "7", what "cost" and values 2 and 3 the text is "7 cost: 2 vs 3"; with an
            // empty id it starts at "cost". The value from the board under test comes first.
            std::ostringstream text;
            if (!id.empty()) text << id << ' ';
            text << what << ": " << a << " vs " << b;
            return text.str();
        });
    }

    int Failures() const { return _failures; }

private:
    // May be null, and is not owned; texts are appended after whatever the caller's list already
    // holds.
    std::vector<std::string>* _differences;
    int _failures = 0;
};

// Description() is compared as a pointer, so both decks must refer to the same description object;
// equal contents in two objects would count as a difference.
void CompareDeckCards(const DeckCardList& d1, const DeckCardList& d2, Checks& check) {
    // Stops at the shorter deck and reports no length difference itself. In a strict comparison,
    // the deck check in StrictHero catches unequal lengths.
    const auto count = std::min(d1.Cards().size(), d2.Cards().size());
    for (std::size_t i = 0; i < count; ++i) {
        const Card& c1 = *d1.Cards()[i];
        const Card& c2 = *d2.Cards()[i];
        check(c1.Description() == c2.Description(),
              [&] { return "Different deck card " + std::to_string(i) + " " + c1.ToString() + " " + c2.ToString(); });
    }
}

// Two card lists hold the same cards in the same order, by `key` of each card.
template <class List, class Key>
bool SameCards(const List& a, const List& b, Key key) {
    // The four-iterator form also returns false for lists of different lengths, so a shorter
    // second list is not read past its end.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&](const auto& x, const auto& y) { return key(*x) == key(*y); });
}

template <class List, class Key>
std::string Joined(const List& list, Key key) {
    // Each key is followed by a space, which is why callers append "vs " without a leading one:
    // keys a, b against a, c read "a b vs a c ".
    std::string text;
    for (const auto& card : list) text += key(*card) + " ";
    return text;
}

// Used for hands, where two copies of the same kind still count as different cards if their order
// is swapped.
const std::string& IdKey(const Card& card) { return card.NetworkId(); }
// Used for decks, where copies of one kind are interchangeable and only the sequence of kinds
// matters.
const std::string& KindKey(const Card& card) { return card.Description()->UniqueKind(); }

// Current health, attack and position are absent here because CompareEntity has already checked
// them before calling this.
void StrictCard(const Card& c1, const Card& c2, const std::string& id, Checks& check) {
    check.Equal(c1.Description()->UniqueKind(), c2.Description()->UniqueKind(), id, "card");
    check.Equal(c1.CurrentMaxHealth(), c2.CurrentMaxHealth(), id, "max health");
    check.Equal(c1.ManaCost(), c2.ManaCost(), id, "cost");
    check.Equal(static_cast<int>(c1.statuses), static_cast<int>(c2.statuses), id, "statuses");
    check.Equal(c1.isDieing, c2.isDieing, id, "dying");
    check.Equal(c1.isSummon, c2.isSummon, id, "summon");
    check.Equal(c1.actionsInRound, c2.actionsInRound, id, "actions");
    check.Equal(c1.maxActionsInRound, c2.maxActionsInRound, id, "max actions");
}

// Hero health is left to CompareEntity. The hand and deck checks each add at most one difference,
// however many cards differ, and their text lists both sides in full.
void StrictHero(const Hero& h1, const Hero& h2, const std::string& id, Checks& check) {
    check.Equal(h1.MaxHealth, h2.MaxHealth, id, "hero max health");
    check.Equal(h1.Attack, h2.Attack, id, "hero attack");
    check.Equal(h1.GetManaPool().CurrentMana(), h2.GetManaPool().CurrentMana(), id, "mana");
    check.Equal(h1.GetManaPool().MaximumMana(), h2.GetManaPool().MaximumMana(), id, "max mana");
    const auto& hand1 = h1.AttachedHand().Cards();
    const auto& hand2 = h2.AttachedHand().Cards();
    check(SameCards(hand1, hand2, IdKey), [&] {
        return id + " hand: " + Joined(hand1, IdKey) + "vs " + Joined(hand2, IdKey);
    });
    const auto& deck1 = h1.Deck().Cards();
    const auto& deck2 = h2.Deck().Cards();
    check(SameCards(deck1, deck2, KindKey), [&] {
        return id + " deck: " + Joined(deck1, KindKey) + "vs " + Joined(deck2, KindKey);
    });
    check.Equal(h1.Deck().TakeCounter(), h2.Deck().TakeCounter(), id, "deck takes");
    check.Equal(h1.Deck().ShuffleAfterMulligan(), h2.Deck().ShuffleAfterMulligan(), id, "deck shuffle flag");
    check.Equal(h1.AttachedHand().MulliganCount(), h2.AttachedHand().MulliganCount(), id, "mulligans");
    check.Equal(h1.AttachedHand().IsMulliganCompleted(), h2.AttachedHand().IsMulliganCompleted(), id,
                "mulligan done");
    const auto& a1 = h1.GetAurasManager()->Auras();
    const auto& a2 = h2.GetAurasManager()->Auras();
    check.Equal(a1.size(), a2.size(), id, "aura count");
    // Pairs auras by index over the shorter list. With 3 against 2 auras, the count gives one
    // difference and two pairs are still compared, so an aura missing at the front shifts the
    // pairs and can add more differences.
    for (std::size_t i = 0; i < std::min(a1.size(), a2.size()); ++i) {
        check.Equal(static_cast<int>(a1[i].GetAuraType()), static_cast<int>(a2[i].GetAuraType()), id, "aura type");
        check.Equal(a1[i].Value(), a2[i].Value(), id, "aura value");
        check.Equal(IdOf(a1[i].Target()), IdOf(a2[i].Target()), id, "aura carrier");
    }
}

// One entity of the authority against its counterpart (null = none) on the board under test.
void CompareEntity(const GameEntity* e1, const GameEntity& e2, bool strict, Checks& check) {
    // Taken from the authority's entity, since e1 may be null.
    const std::string& id = e2.NetworkId();
    auto missing = [&] { return "Can't find client entity for serverEntity " + e2.ToString(); };
    // A null counterpart is passed over here and reported by the switch below, so a missing entity
    // counts once and not once per value.
    if (strict && e1 != nullptr) {
        check.Equal(e1->TypeName(), e2.TypeName(), id, "type");
        check.Equal(IdOf(e1->GetHero()), IdOf(e2.GetHero()), id, "owner");
        check.Equal(static_cast<int>(e1->Location().Position), static_cast<int>(e2.Location().Position), id,
                    "position");
        check.Equal(e1->Location().Index, e2.Location().Index, id, "index");
        check.Equal(static_cast<int>(e1->Location().Type), static_cast<int>(e2.Location().Type), id,
                    "location type");
    }
    // The authority's kind picks the branch, which makes the static_cast of e2 match its real
    // class. The counterpart goes through EntityAs instead, since the same id may belong to
    // another kind there; that is reported as missing and ends the comparison of this entity.
    switch (e2.Kind()) {
        case EntityKind::Hero: {
            const auto& hero2 = static_cast<const Hero&>(e2);
            const Hero* hero1 = EntityAs<Hero>(e1);
            check(hero1 != nullptr, missing);
            if (hero1 == nullptr) return;
            check(hero1->Health == hero2.Health, [&] {
                return "Different Hero Health " + std::to_string(hero1->Health) + " " + std::to_string(hero2.Health);
            });
            if (strict) StrictHero(*hero1, hero2, id, check);
            return;
        }
        case EntityKind::Tower: {
            const auto& tower2 = static_cast<const Tower&>(e2);
            const Tower* tower1 = EntityAs<Tower>(e1);
            check(tower1 != nullptr, missing);
            if (tower1 == nullptr) return;
            check(tower1->Health == tower2.Health, [&] {
                return "Different Tower Health " + std::to_string(tower1->Health) + " " +
                       std::to_string(tower2.Health);
            });
            if (strict) {
                check.Equal(tower1->MaxHealth, tower2.MaxHealth, id, "tower max health");
                check.Equal(tower1->Destroyed, tower2.Destroyed, id, "tower destroyed");
            }
            return;
        }
        case EntityKind::Card: {
            const auto& card2 = static_cast<const Card&>(e2);
            const Card* card1 = EntityAs<Card>(e1);
            check(card1 != nullptr, [&] { return "Can't find client card for serverCard " + card2.ToString(); });
            if (card1 == nullptr) return;
            // Health and attack share one check, so a card that differs in both still adds one
            // difference.
            check(card1->CurrentHealth() == card2.CurrentHealth() && card1->CurrentAttack() == card2.CurrentAttack(),
                  [&] {
                      // Each pair is one stat on both boards, not attack and health of one card:
                      // health 5 against 4 with attack 2 on both gives "Different Stats 5/4 2/2".
                      return "Different Stats " + Pair(card1->CurrentHealth(), card2.CurrentHealth()) + " " +
                             Pair(card1->CurrentAttack(), card2.CurrentAttack());
                  });
            const CardPosition p1 = card1->Location().Position;
            const CardPosition p2 = card2.Location().Position;
            // In a strict comparison the position was also checked above, so a card in the wrong
            // position adds two differences.
            check(p1 == p2, [&] {
                return "Different positions " + std::string(ToString(p1)) + " " + std::string(ToString(p2));
            });
            if (strict) StrictCard(*card1, card2, id, check);
            return;
        }
        // Only the presence of a counterpart is checked here; strict mode has already compared
        // type, owner and location.
        case EntityKind::TableEntity:
            check(e1 != nullptr, missing);
            return;
    }
}

}  // namespace

int BoardComparison::Compare(const Board& underTest, const Board& authority, Options options,
                             std::vector<std::string>* differences) {
    Checks check(differences);
    const bool strict = options.depth == Depth::Strict;
    const std::string none;

    const auto& mine = underTest.Entities();
    const auto& theirs = authority.Entities();
    if (strict) {
        // The entity loop below visits only the authority's entities, so this count and the order
        // check are what expose an extra entity on the board under test. The debug depth does not
        // notice one.
        check.Equal(mine.size(), theirs.size(), none, "entity count");
        // The index stands in for the id in the text. One entity missing early shifts the later
        // ones, so a single cause can give many differences here.
        for (std::size_t i = 0; i < std::min(mine.size(), theirs.size()); ++i)
            check.Equal(mine[i]->NetworkId(), theirs[i]->NetworkId(), std::to_string(i), "registration order");
    }
    for (const GameEntity* e2 : theirs) CompareEntity(underTest.FindByNetId(e2->NetworkId()), *e2, strict, check);

    const Turn& t1 = underTest.GetTurn();
    const Turn& t2 = authority.GetTurn();
    // Without a first hero on both boards there are no decks to pair. When only one board has one,
    // the strict "first hero" check reports it.
    if (t1.FirstHero() != nullptr && t2.FirstHero() != nullptr)
        CompareDeckCards(t1.FirstHero()->Deck(), t2.FirstHero()->Deck(), check);

    check(t1.TurnNumber() == t2.TurnNumber(), [] { return std::string("Different Turn Number"); });
    const bool endedAtRoundStart = authority.IsCompleted() && t2.Status() == Turn::TurnStatus::Ended;
    // The exemption needs both conditions: a replay of a battle still running, or of one that
    // completed with another turn status, is still held to the status.
    const bool statusKnown = !(options.replayed && endedAtRoundStart);
    if (statusKnown) check(t1.Status() == t2.Status(), [] { return std::string("Different Turn Status"); });
    if (!strict) return check.Failures();

    const auto& table1 = underTest.TableCards();
    const auto& table2 = authority.TableCards();
    // Compares network ids because each board has its own Card objects, so the pointers would
    // differ even for matching tables.
    check(std::equal(table1.begin(), table1.end(), table2.begin(), table2.end(),
                     [](const Card* a, const Card* b) { return a->NetworkId() == b->NetworkId(); }),
          [&] {
              std::string a, b;
              for (const Card* c : table1) a += c->NetworkId() + " ";
              for (const Card* c : table2) b += c->NetworkId() + " ";
              return "table order: " + a + "vs " + b;
          });
    check.Equal(t1.CurrentRound(), t2.CurrentRound(), none, "round");
    check.Equal(IdOf(t1.FirstHero()), IdOf(t2.FirstHero()), none, "first hero");
    if (statusKnown) check.Equal(IdOf(t1.CurrentHero()), IdOf(t2.CurrentHero()), none, "current hero");
    // Skipped for every replay, unlike the status and current hero, which are skipped only when
    // the battle ended at a round start.
    if (!options.replayed) check.Equal(t1.MovesCount(), t2.MovesCount(), none, "moves");
    check.Equal(underTest.IsCompleted(), authority.IsCompleted(), none, "completed");
    check.Equal(IdOf(underTest.Winner()), IdOf(authority.Winner()), none, "winner");
    check.Equal(static_cast<int>(underTest.CompleteReason()), static_cast<int>(authority.CompleteReason()), none,
                "reason");
    check.Equal(underTest.Random.seed, authority.Random.seed, none, "generator state");
    // Looks at the board under test alone; the authority's queue is not examined.
    check(underTest.BattleQueue.IsEmpty(), [] { return std::string("queue not drained"); });
    return check.Failures();
}

// Returns 0 for decks of 30 and 28 cards whose first 28 match, and for an empty deck against any
// other.
int BoardComparison::CompareDecks(const DeckCardList& d1, const DeckCardList& d2,
                                  std::vector<std::string>* differences) {
    Checks check(differences);
    CompareDeckCards(d1, d2, check);
    return check.Failures();
}

}  // namespace qel
