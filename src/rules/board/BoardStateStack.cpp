/*
 * Takes nested snapshots of a board and puts them back, last pushed first. PushState fills a
 * pooled BoardState from the board, and PopState writes it back, empties it and returns it to the
 * pool. Cards are saved as field copies and written into the same live objects, while heroes and
 * towers are saved as plain values through the two HeroStates.
 */
#include "rules/board/BoardStateStack.h"

#include "foundation/async/ObjectPool.h"
#include "rules/cards/AurasManager.h"
#include "rules/board/Board.h"
#include "rules/cards/Card.h"
#include "rules/cards/CardBlocks.h"
#include "rules/cards/CardDescription.h"
#include "rules/cards/DeckCardList.h"
#include "rules/cards/HandCardList.h"
#include "rules/board/Hero.h"
#include "rules/board/ManaPool.h"
#include "rules/board/Tower.h"

namespace qel {

namespace {

ObjectPool<std::unique_ptr<BoardStateStack::BoardState>>& StatesPool()
{
    // One pool serves all stacks, so a state is released before it goes back and carries no
    // pointers to its former board.
    static ObjectPool<std::unique_ptr<BoardStateStack::BoardState>> pool(
        [] { return std::make_unique<BoardStateStack::BoardState>(); });
    return pool;
}

// Reuses the copy already in `slot` when there is one.
void SaveFields(const Card& live, std::shared_ptr<Card>& slot)
{
    if (slot == nullptr)
        slot = MakeCard(*live.Description());
    live.CopyTo(*slot);
}

}  // namespace

BoardStateStack::HeroState::HeroState() : PlayerDeck(std::make_unique<DeckCardList>()) {}
BoardStateStack::HeroState::~HeroState() = default;

void BoardStateStack::HeroState::Fill(const Hero& hero)
{
    Hp = hero.Health;
    Mana = hero.GetManaPool().CurrentMana();
    MaxMana = hero.GetManaPool().MaximumMana();
    TowerLeftHp = hero.TowerLeft()->Health;
    TowerRightHp = hero.TowerRight()->Health;
    PlayerHand = hero.AttachedHand().Cards();
    PlayerAuras = hero.GetAurasManager() != nullptr ? hero.GetAurasManager()->Auras() : std::vector<Aura>();
    PlayerDeck->SetDeckFrom(hero.Deck());
    const auto& deckCards = PlayerDeck->Cards();
    // Slot i belongs to deck card i. Release leaves these copies in place, so a reused state need
    // not make them again.
    PlayerDeckState.resize(deckCards.size());
    for (std::size_t i = 0; i < deckCards.size(); ++i)
        SaveFields(*deckCards[i], PlayerDeckState[i]);
}

void BoardStateStack::HeroState::Restore(Hero& hero) const
{
    hero.Health = Hp;
    ManaPool& mana = hero.GetManaPool();
    mana.SetMaximumMana(MaxMana);
    mana.SetCurrentMana(Mana);
    hero.TowerLeft()->Health = TowerLeftHp;
    // The flag is not saved but derived from health: 0 gives destroyed, 12 gives standing.
    hero.TowerLeft()->Destroyed = TowerLeftHp <= 0;
    hero.TowerRight()->Health = TowerRightHp;
    hero.TowerRight()->Destroyed = TowerRightHp <= 0;
    hero.AttachedHand().SetCardsFrom(PlayerHand);
    if (AurasManager* auras = hero.GetAurasManager())
        auras->SetAurasFrom(PlayerAuras);
    hero.Deck().SetDeckFrom(*PlayerDeck);
    const auto& deckCards = hero.Deck().Cards();
    for (std::size_t i = 0; i < deckCards.size() && i < PlayerDeckState.size(); ++i)
        PlayerDeckState[i]->CopyTo(*deckCards[i]);
}

void BoardStateStack::HeroState::Release()
{
    PlayerDeck->Clear();
    PlayerHand.clear();
    PlayerAuras.clear();
}

void BoardStateStack::BoardState::Release()
{
    board = nullptr;
    Entities.clear();
    TableCards.clear();
    H1State.Release();
    H2State.Release();
}

void BoardStateStack::BoardState::Fill(Board& source)
{
    board = &source;
    Seed = source.Random.seed;
    Entities = source.Entities();
    EntitiesStates.resize(Entities.size());
    for (std::size_t i = 0; i < Entities.size(); ++i) {
        // The slot must be reset for an entity that is not a card. A reused state may still hold a
        // card copy there, and Restore would write it into the wrong type.
        if (const auto* card = EntityAs<Card>(Entities[i]))
            SaveFields(*card, EntitiesStates[i]);
        else
            EntitiesStates[i].reset();
    }
    TableCards = source.TableCards();
    H1State.Fill(*source.Player1Hero());
    H2State.Fill(*source.Player2Hero());
}

void BoardStateStack::BoardState::Restore() const
{
    board->Random.seed = Seed;
    // The saved list holds plain pointers, so entities present at the push must still exist at the
    // pop. Entities registered since then drop out of the list.
    board->MutableEntities() = Entities;
    for (std::size_t i = 0; i < Entities.size(); ++i)
        if (EntitiesStates[i] != nullptr)
            EntitiesStates[i]->CopyTo(static_cast<Card&>(*Entities[i]));
    board->RestoreIndexes(TableCards);
    H1State.Restore(*board->Player1Hero());
    H2State.Restore(*board->Player2Hero());
}

BoardStateStack::BoardStateStack(Board& board) : _board(&board) {}

BoardStateStack::~BoardStateStack()
{
    // States never popped are discarded without restoring, so the board keeps its present values.
    for (auto& state : _states) {
        state->Release();
        StatesPool().PutObject(std::move(state));
    }
}

void BoardStateStack::PushState()
{
    std::unique_ptr<BoardState> state = StatesPool().GetObject();
    state->Fill(*_board);
    _states.push_back(std::move(state));
}

void BoardStateStack::PopState()
{
    // Popping an empty stack does nothing.
    if (_states.empty())
        return;
    std::unique_ptr<BoardState> state = std::move(_states.back());
    _states.pop_back();
    // Restore must come before Release, which nulls the board pointer and clears the saved lists.
    state->Restore();
    state->Release();
    StatesPool().PutObject(std::move(state));
}

}  // namespace qel
