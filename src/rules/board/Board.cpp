#include "rules/board/Board.h"

#include "foundation/core/ScratchVector.h"
#include "foundation/core/QelUtilities.h"
#include "rules/actions/ApplyBattleEventAction.h"
#include "rules/cards/Card.h"
#include "rules/cards/CardDescription.h"
#include "rules/board/GameEntity.h"
#include "rules/board/Hero.h"
#include "rules/board/LineQuery.h"
#include "rules/presentation/IAnimationManager.h"
#include "rules/board/PlayerData.h"
#include "rules/board/Tower.h"
#include "rules/board/Turn.h"

#include <algorithm>
#include <cassert>

namespace qel {

Board::Board(GameEnvironment env, const PlayerData& p1Data, const PlayerData& p2Data)
    : env(std::move(env)), _animations(&NoAnimManager::Instance())
{
    // Room for a whole battle's entities (both sides' fixed ones and every card drawn or
    // summoned in a long battle), so that registering never regrows the lists or rehashes.
    constexpr std::size_t battleEntities = 64;
    _entities.reserve(battleEntities);
    _registeredCards.reserve(battleEntities);
    for (auto& places : _idPlaces)
        places.reserve(battleEntities / 2);
    // Both heroes are made in the battle server's seat order, so that every host registers the
    // same entities in the same order (and the auras managers subscribe in that order too);
    // the ids do not change, since they count per owner.
    if (this->env.networkIdProvider.First() == CardSide::Player2) {
        _player2Hero = std::make_unique<Hero>(this, p2Data, CardSide::Player2);
        _player1Hero = std::make_unique<Hero>(this, p1Data, CardSide::Player1);
    } else {
        _player1Hero = std::make_unique<Hero>(this, p1Data, CardSide::Player1);
        _player2Hero = std::make_unique<Hero>(this, p2Data, CardSide::Player2);
    }
    _turn.emplace(*this);
    Random.SetSeed(1 + QelUtilities::Random().Next(0, 2147483647) % 1000000);
    Events.CardInvoked.Subscribe<&Board::OnCardInvoked>(this);
    Events.CardRemovedFromBoard.Subscribe<&Board::OnCardRemovedFromBoard>(this);
}

Board::~Board()
{
    // The turn's timer must not fire into a destroyed board.
    if (_turn.has_value())
        _turn->Clear();
}

Hero* Board::SeatHero(int seat) const
{
    const bool player1First = env.networkIdProvider.First() != CardSide::Player2;
    return (seat == 0) == player1First ? _player1Hero.get() : _player2Hero.get();
}

void Board::SetAnimations(IAnimationManager* animations)
{
    _animations = animations != nullptr ? animations : &NoAnimManager::Instance();
}

Hero* Board::GetHero(std::string_view playerId) const
{
    // Seat order, so that two players with the same id resolve to the same seat on every host.
    for (Hero* hero : HeroesInSeatOrder())
        if (hero->GetPlayerData().Id() == playerId)
            return hero;
    return nullptr;
}

Tower* Board::GetTower(CardPosition position, CardSide side) const
{
    Hero* hero = GetHero(side);
    if (hero == nullptr)
        return nullptr;
    if (position == CardPosition::TableLeft)
        return hero->TowerLeft();
    if (position == CardPosition::TableRight)
        return hero->TowerRight();
    return nullptr;
}

void Board::RegisterEntity(GameEntity& entity)
{
    if (auto* card = EntityAs<Card>(&entity))
        _registeredCards.push_back(card->shared_from_this());
    // A first registration on this board takes the next index of its owner; anything else
    // (an entity named before, another board's) is counted through the whole list.
    const bool counted = entity.GetBoard() == this && !entity.HasNetworkId();
    const int index = counted ? NextOwnerIndex(entity.GetHero()) : 0;  // before the entity is listed
    _entities.push_back(&entity);
    if (counted) {
        // "<prefix>_<class>_<index>" with the index just taken, filed by those two and written
        // out when first asked for; FindByNetId parses them back out of the id.
        const char prefix = env.networkIdProvider.PrefixOf(entity);
#ifndef NDEBUG
        std::size_t parsedPrefix = 0;
        std::size_t parsedIndex = 0;
        assert(ParseIdPlace(NetworkIdProvider::FormatNetworkId(prefix, entity.TypeName(), index), parsedPrefix,
                            parsedIndex) &&
               parsedPrefix == static_cast<std::size_t>(prefix - '1') &&
               parsedIndex == static_cast<std::size_t>(index));
#endif
        entity.AssignNetworkId(prefix, index);
        if (!_idsInMap && !PlaceAt(entity, static_cast<std::size_t>(prefix - '1'), static_cast<std::size_t>(index)))
            MoveIdsToMap();
    } else {
        _ownerCounts.clear();
        _ownerCountsValid = false;
        entity.AssignNetworkId(env.networkIdProvider.CreateNetworkId(entity));
        if (!_idsInMap)
            MoveIdsToMap();
    }
    if (_idsInMap)
        _id2Entity[entity.NetworkId()] = &entity;
    Events.EntityAdded.Dispatch(&entity);
}

bool Board::ParseIdPlace(std::string_view netId, std::size_t& prefix, std::size_t& index)
{
    if (netId.size() < 5 || (netId[0] != '1' && netId[0] != '2') || netId[1] != '_')
        return false;
    const std::size_t last = netId.rfind('_');
    const std::size_t digits = netId.size() - last - 1;
    if (last < 3 || digits == 0 || digits > 6)
        return false;
    std::size_t value = 0;
    for (const char c : netId.substr(last + 1)) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + static_cast<std::size_t>(c - '0');
    }
    prefix = static_cast<std::size_t>(netId[0] - '1');
    index = value;
    return true;
}

bool Board::PlaceById(GameEntity& entity)
{
    char placePrefix = 0;
    int placeIndex = 0;
    if (entity.IdPlace(placePrefix, placeIndex))  // known without reading the id
        return PlaceAt(entity, static_cast<std::size_t>(placePrefix - '1'), static_cast<std::size_t>(placeIndex));
    std::size_t prefix = 0;
    std::size_t index = 0;
    return ParseIdPlace(entity.NetworkId(), prefix, index) && PlaceAt(entity, prefix, index);
}

bool Board::PlaceAt(GameEntity& entity, std::size_t prefix, std::size_t index)
{
    // Far beyond any battle's entity count: such an id goes to the map instead.
    constexpr std::size_t maxPlaces = 4096;
    if (prefix >= _idPlaces.size() || index >= maxPlaces)
        return false;
    std::vector<GameEntity*>& places = _idPlaces[prefix];
    if (index == places.size())
        places.push_back(nullptr);  // the usual case: the owner's next index
    else if (index > places.size())
        places.resize(index + 1, nullptr);
    if (places[index] != nullptr && places[index] != &entity)
        return false;
    places[index] = &entity;
    return true;
}

void Board::MoveIdsToMap()
{
    _idsInMap = true;
    _id2Entity.clear();
    for (auto& places : _idPlaces) {
        for (GameEntity* entity : places)
            if (entity != nullptr)
                _id2Entity[entity->NetworkId()] = entity;
        places.clear();
    }
}

int Board::NextOwnerIndex(const Hero* owner)
{
    if (!_ownerCountsValid) {
        for (const GameEntity* entity : _entities) {
            const Hero* of = entity->GetHero();
            auto it = std::find_if(_ownerCounts.begin(), _ownerCounts.end(),
                                   [of](const OwnerCount& c) { return c.owner == of; });
            if (it == _ownerCounts.end())
                _ownerCounts.push_back({of, 1});
            else
                ++it->count;
        }
        _ownerCountsValid = true;
    }
    for (OwnerCount& entry : _ownerCounts)
        if (entry.owner == owner)
            return entry.count++;
    _ownerCounts.push_back({owner, 1});
    return 0;
}

GameEntity* Board::FindByNetId(std::string_view netId) const
{
    if (netId.empty())
        return nullptr;
    if (_idsInMap) {
        const auto it = _id2Entity.find(netId);
        return it == _id2Entity.end() ? nullptr : it->second;
    }
    std::size_t prefix = 0;
    std::size_t index = 0;
    if (!ParseIdPlace(netId, prefix, index) || index >= _idPlaces[prefix].size())
        return nullptr;
    GameEntity* entity = _idPlaces[prefix][index];
    return entity != nullptr && entity->NetworkId() == netId ? entity : nullptr;
}

std::vector<Card*> Board::GetTableCards(CardPosition pos, CardSide side, bool getDead, bool sortByIndex) const
{
    std::vector<Card*> cards;
    cards.reserve(_tableCards.size());  // one allocation
    GetTableCards(pos, side, getDead, sortByIndex, cards);
    return cards;
}

void Board::GetTableCards(CardPosition pos, CardSide side, bool getDead, bool sortByIndex,
                          std::vector<Card*>& out) const
{
    const LineQuery query(pos, side, getDead);
    // Every card is written and only those taken are kept: no branch per card.
    out.resize(_tableCards.size());
    std::size_t taken = 0;
    for (Card* card : _tableCards) {
        out[taken] = card;
        taken += query.Takes(*card) ? 1 : 0;
    }
    out.resize(taken);
    if (sortByIndex)
        SortByIndex(out);
}

std::size_t Board::CountTableCards(CardPosition pos, CardSide side, bool getDead) const
{
    const LineQuery query(pos, side, getDead);
    std::size_t count = 0;
    for (const Card* card : _tableCards)
        count += query.Takes(*card) ? 1 : 0;
    return count;
}

void Board::SortByIndex(std::span<Card*> cards)
{
    const auto swapIfGreater = [&cards](std::size_t a, std::size_t b) {
        if (cards[a]->Location().Index > cards[b]->Location().Index)
            std::swap(cards[a], cards[b]);
    };
    if (cards.size() == 2) {
        swapIfGreater(0, 1);
    } else if (cards.size() == 3) {
        swapIfGreater(0, 1);
        swapIfGreater(0, 2);
        swapIfGreater(1, 2);
    } else {
        // Insertion: a card moves left past every card with a strictly greater index, so equal
        // indices keep their arrival order.
        for (std::size_t i = 1; i < cards.size(); ++i) {
            Card* card = cards[i];
            std::size_t j = i;
            while (j > 0 && cards[j - 1]->Location().Index > card->Location().Index) {
                cards[j] = cards[j - 1];
                --j;
            }
            cards[j] = card;
        }
    }
}

void Board::ResetCardSortOrder(Card& card)
{
    const auto it = std::find(_tableCards.begin(), _tableCards.end(), &card);
    if (it == _tableCards.end())
        return;
    _tableCards.erase(it);
    _tableCards.push_back(&card);
}

void Board::AutoPlay()
{
    Hero* hero = _turn->CurrentHero();
    if (hero == nullptr)
        return;
    ScratchVector<Card*> left;
    ScratchVector<Card*> right;
    GetTableCards(CardPosition::TableLeft, hero->Side(), false, true, *left);
    GetTableCards(CardPosition::TableRight, hero->Side(), false, true, *right);
    for (Card* card : *left)
        card->Attack();
    for (Card* card : *right)
        card->Attack();
}

int Board::GetPlayerScore(const Hero& hero) const
{
    if (_isCompleted && _completeReason == GameCompleteReason::Surrender && _winner == &hero)
        return 3;
    const Hero& opponent = &hero == _player1Hero.get() ? *_player2Hero : *_player1Hero;
    if (opponent.Health <= 0)
        return 3;
    int score = 0;
    if (opponent.TowerLeft()->Health <= 0)
        ++score;
    if (opponent.TowerRight()->Health <= 0)
        ++score;
    return score;
}

void Board::CheckGameEnd()
{
    if (_isCompleted)
        return;
    // Seat order, not Player1/Player2: a client of seat 1 shows itself as Player1.
    Hero* first = SeatHero(0);
    Hero* second = SeatHero(1);
    if (first->Health <= 0) {
        SetGameComplete(second, GameCompleteReason::Default);
        return;
    }
    if (second->Health <= 0) {
        SetGameComplete(first, GameCompleteReason::Default);
        return;
    }
    if (_turn->CanWinWithScore()) {
        const int firstScore = GetPlayerScore(*first);
        const int secondScore = GetPlayerScore(*second);
        if (firstScore != secondScore) {
            SetGameComplete(firstScore > secondScore ? first : second, GameCompleteReason::Default);
            return;
        }
    }
    if (_turn->IsMaxRound())
        SetGameComplete(nullptr, GameCompleteReason::Default);
}

void Board::SetGameComplete(Hero* winner, GameCompleteReason completeReason)
{
    if (_isCompleted)
        return;
    _isCompleted = true;
    _winner = winner;
    _completeReason = completeReason;
    Events.GameCompleted.Dispatch(winner);
}

void Board::HandleBattleEvent(const BattleEventDescription::BattleEvent& battleEvent)
{
    if (battleEvent.BattleEventSource == nullptr)
        return;
    const CardLocation& sourceLocation = battleEvent.BattleEventSource->Location();
    for (Card* card : _tableCards)
        for (const BattleEventAbilities& trigger : card->Description()->applyOnBattleEvent) {
            const BattleEventDescription& description = trigger.BattleEventDescription;
            if (description.BattleEventType != battleEvent.BattleEventType)
                continue;
            if (!description.TargetFilter.CanTargetLocation(card->Location(), sourceLocation))
                continue;
            BattleQueue.AddAction(std::make_unique<ApplyBattleEventAction>(*card, trigger.Abilities), true);
        }
}

void Board::LogMessage(std::string_view message, Log::Severity serverity) const
{
    if (!IsLogged(serverity))
        return;
    std::string line = _name;
    line += ": ";
    line += message;
    Log::Add(line, serverity);
}

void Board::Dispose()
{
    _turn->Clear();  // first, so no timer fires into the handlers being dropped
    Events.Clear();
    BattleQueue.Clear();
}

void Board::RestoreIndexes(const std::vector<Card*>& tableCards)
{
    _idsInMap = false;
    _id2Entity.clear();
    for (auto& places : _idPlaces)
        places.clear();
    for (GameEntity* entity : _entities)
        if (!PlaceById(*entity)) {
            // The map in registration order, as a later entity under the same id wins.
            _idsInMap = true;
            _id2Entity.clear();
            for (auto& places : _idPlaces)
                places.clear();
            for (GameEntity* each : _entities)
                _id2Entity[each->NetworkId()] = each;
            break;
        }
    _tableCards = tableCards;
}

void Board::OnCardInvoked(Card* const& card) { _tableCards.push_back(card); }

void Board::OnCardRemovedFromBoard(Card* const& card)
{
    const auto it = std::find(_tableCards.begin(), _tableCards.end(), card);
    if (it != _tableCards.end())
        _tableCards.erase(it);
}

}  // namespace qel
