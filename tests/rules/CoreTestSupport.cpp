/*
 * Sets up a small game configuration and the boards that run on it. The constructor makes ten
 * cards and a mana table, wakes `info` and installs the catalogue; MakeBoard builds two players
 * from those cards, and PutOnTable and Drain move a board on from there. The current GameInfo and
 * the database are process-wide, so the destructor clears both, and the lifetimes of two worlds
 * should not overlap.
 */
#include "CoreTestSupport.h"

#include "foundation/data/DataObjectDatabase.h"
#include "foundation/data/DataObjectTypes.h"
#include "rules/board/Hero.h"

#include <stdexcept>

namespace qel::test {

CoreWorld::CoreWorld()
{
    // These ten must be the first descriptions made, because TenCards picks them by position. i =
    // 0 gives "c_a" at cost 1, i = 9 gives "c_j" at cost 10.
    for (int i = 0; i < 10; ++i)
        MakeDescription(std::string("c_") + static_cast<char>('a' + i), 1 + i, 1, 2);
    manaTable = std::make_shared<ManaPoolData>();
    manaTable->uniqueKind = "mana_pool";
    manaTable->roundGainTable = {{1, 1, 0, 0}, {1, 1, 1, 1}, {2, 2, 0, 0}};
    info.manaPoolData = manaTable;
    info.Awake();
    InstallCatalogue();
}

CoreWorld::~CoreWorld()
{
    GameInfo::SetCurrent(nullptr);
    DataObjectDatabase::Setup({});
}

// The numbers are narrowed to eight bits, so 256 would become 0. The returned reference stays
// valid when `descriptions` grows, because the vector holds pointers.
CardDescription& CoreWorld::MakeDescription(const std::string& id, int cost, int attack, int health)
{
    auto description = std::make_shared<CardDescription>();
    description->uniqueKind = id;
    description->manaCost = static_cast<std::uint8_t>(cost);
    description->attack = static_cast<std::uint8_t>(attack);
    description->health = static_cast<std::uint8_t>(health);
    description->obtainableInGame = true;
    DataObjectTypes::SetName(*description, id);
    descriptions.push_back(description);
    return *description;
}

// Rebuilds the whole catalogue; a description made after the last call is missing from it until
// this runs again.
void CoreWorld::InstallCatalogue()
{
    DataObjectDatabase::Map map;
    for (const auto& description : descriptions)
        map.emplace_back(description->uniqueKind, description);
    map.emplace_back(manaTable->uniqueKind, manaTable);
    DataObjectDatabase::Setup(std::move(map));
}

std::vector<const CardDescription*> CoreWorld::TenCards() const
{
    std::vector<const CardDescription*> cards;
    for (int i = 0; i < 10; ++i)
        cards.push_back(descriptions[static_cast<std::size_t>(i)].get());
    return cards;
}

PlayerData CoreWorld::MakePlayer(const std::string& id, std::vector<const CardDescription*> deck)
{
    PlayerData data;
    data.SetId(id);
    data.SetName("name_" + id);
    data.SetDeck(std::make_shared<DeckCardList>(deck.empty() ? TenCards() : deck));
    return data;
}

// The environment gets pointers to members of this world, so the world must outlive a board built
// from it.
GameEnvironment CoreWorld::Env(NetworkIdProvider ids) { return GameEnvironment(&clockService, ids, &provider); }

std::unique_ptr<Board> CoreWorld::MakeBoard(bool shuffle)
{
    GameEnvironment env = Env();
    env.needCardShuffle = shuffle;
    return std::make_unique<Board>(env, MakePlayer("p1"), MakePlayer("p2"));
}

Card& CoreWorld::PutOnTable(Board& board, Hero& hero, const CardDescription& description, CardPosition line, int index)
{
    auto card = std::make_shared<Card>(description);
    card->Init(&hero, CardLocation(line, hero.Side(), CardType::Minion, index));
    board.Events.CardInvoked.Dispatch(card.get());
    return *card;  // the board keeps it alive
}

void CoreWorld::Drain(Board& board)
{
    for (int steps = 0; !board.BattleQueue.IsEmpty(); ++steps) {
        // A queue that keeps refilling itself ends in an exception instead of a hang.
        if (steps > 100000)
            throw std::runtime_error("queue did not drain");
        board.BattleQueue.Update();
    }
}

}  // namespace qel::test
