#include "rules/board/DebugCmpBoards.h"

#include "rules/board/Board.h"
#include "rules/cards/Card.h"
#include "rules/cards/CardDescription.h"
#include "rules/cards/DeckCardList.h"
#include "rules/board/Hero.h"
#include "rules/board/Tower.h"
#include "rules/board/Turn.h"

#include <algorithm>

namespace qel {
namespace {

class Checks {
public:
    explicit Checks(std::vector<std::string>* differences) : _differences(differences) {}

    // The message is only built for a failed check: comparisons run after every move.
    template <class Message>
    void operator()(bool condition, const Message& message) {
        if (condition) {
            DebugCmpBoards::Assert(true, std::string());
            return;
        }
        const std::string text = message();
        DebugCmpBoards::Assert(false, text);
        ++_failures;
        if (_differences != nullptr) _differences->push_back(text);
    }

    int Failures() const { return _failures; }

private:
    std::vector<std::string>* _differences;
    int _failures = 0;
};

std::string Pair(int a, int b) { return std::to_string(a) + "/" + std::to_string(b); }

std::string Missing(const GameEntity& entity) {
    return "Can't find client entity for serverEntity " + entity.ToString();
}

// Position by position over the positions both decks hold.
void CompareDecks(const DeckCardList& d1, const DeckCardList& d2, Checks& check) {
    const auto count = std::min(d1.Cards().size(), d2.Cards().size());
    for (std::size_t i = 0; i < count; ++i) {
        const Card& c1 = *d1.Cards()[i];
        const Card& c2 = *d2.Cards()[i];
        check(c1.Description() == c2.Description(),
              [&] { return "Different deck card " + std::to_string(i) + " " + c1.ToString() + " " + c2.ToString(); });
    }
}

}  // namespace

int DebugCmpBoards::CmpBoards(const Board& b1, const Board& b2, std::vector<std::string>* differences) {
    Checks check(differences);
    for (const GameEntity* e2 : b2.Entities()) {
        const GameEntity* e1 = b1.FindByNetId(e2->NetworkId());
        if (const auto* hero2 = dynamic_cast<const Hero*>(e2)) {
            const auto* hero1 = dynamic_cast<const Hero*>(e1);
            check(hero1 != nullptr, [&] { return Missing(*e2); });
            if (hero1 != nullptr) {
                check(hero1->Health == hero2->Health, [&] {
                    return "Different Hero Health " + std::to_string(hero1->Health) + " " +
                           std::to_string(hero2->Health);
                });
            }
        } else if (const auto* tower2 = dynamic_cast<const Tower*>(e2)) {
            const auto* tower1 = dynamic_cast<const Tower*>(e1);
            check(tower1 != nullptr, [&] { return Missing(*e2); });
            if (tower1 != nullptr) {
                check(tower1->Health == tower2->Health, [&] {
                    return "Different Tower Health " + std::to_string(tower1->Health) + " " +
                           std::to_string(tower2->Health);
                });
            }
        } else if (const auto* card2 = dynamic_cast<const Card*>(e2)) {
            const auto* card1 = dynamic_cast<const Card*>(e1);
            check(card1 != nullptr, [&] { return "Can't find client card for serverCard " + card2->ToString(); });
            if (card1 != nullptr) {
                check(card1->CurrentHealth() == card2->CurrentHealth() &&
                          card1->CurrentAttack() == card2->CurrentAttack(),
                      [&] {
                          return "Different Stats " + Pair(card1->CurrentHealth(), card2->CurrentHealth()) + " " +
                                 Pair(card1->CurrentAttack(), card2->CurrentAttack());
                      });
                const CardPosition p1 = card1->Location().Position;
                const CardPosition p2 = card2->Location().Position;
                check(p1 == p2, [&] {
                    return "Different positions " + std::string(ToString(p1)) + " " + std::string(ToString(p2));
                });
            }
        } else {
            check(e1 != nullptr, [&] { return Missing(*e2); });
        }
    }

    const Hero* first1 = b1.GetTurn().FirstHero();
    const Hero* first2 = b2.GetTurn().FirstHero();
    if (first1 != nullptr && first2 != nullptr) {
        CompareDecks(first1->Deck(), first2->Deck(), check);
    }

    check(b1.GetTurn().TurnNumber() == b2.GetTurn().TurnNumber(), [&] { return "Different Turn Number"; });
    check(b1.GetTurn().Status() == b2.GetTurn().Status(), [&] { return "Different Turn Status"; });
    return check.Failures();
}

int DebugCmpBoards::CmpDecks(const DeckCardList& d1, const DeckCardList& d2, std::vector<std::string>* differences) {
    Checks check(differences);
    CompareDecks(d1, d2, check);
    return check.Failures();
}

void DebugCmpBoards::Assert(bool, const std::string&) {}

}  // namespace qel
