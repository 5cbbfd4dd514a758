/*
 * Converts between live battle objects and the flat records of the battle protocol, and replays an
 * authority's records onto a client's mirror. Decks travel as lists of card ids: outgoing cards
 * are reduced to their ids, and incoming ids are looked up in the catalogue to make new cards. The
 * delivery functions turn one record into ordered mirror calls, with a turn's length told before
 * the call that begins or rejoins that turn. Nothing here keeps state between calls.
 */
#include "rules/protocol/GameDataSerialization.h"

#include "foundation/core/GameException.h"
#include "foundation/core/QelUtilities.h"
#include "rules/cards/AvailableCards.h"
#include "rules/board/Board.h"
#include "rules/cards/Card.h"
#include "rules/cards/CardBlocks.h"
#include "rules/cards/CardDescription.h"
#include "rules/cards/DeckCardList.h"
#include "rules/board/Turn.h"
#include "rules/protocol/IClientInterface.h"
#include "rules/protocol/RestoreLog.h"

#include <boost/describe/enum_to_string.hpp>

#include <utility>

namespace qel {

std::string ToString(GameCompleteReason reason) {
    const char* name = boost::describe::enum_to_string(reason, nullptr);
    // A value without a described name is written as its decimal number, which
    // GameCompleteReasonFromString can read back.
    return name != nullptr ? std::string(name) : std::to_string(static_cast<int>(reason));
}

GameCompleteReason GameCompleteReasonFromString(std::string_view text, GameCompleteReason fallback) {
    return QelUtilities::EnumFromString(text, fallback);
}

}  // namespace qel

namespace qel::GameDataSerialization {

namespace {

// Both FromCardList overloads end up here, so a single unknown id makes the whole deck fail with
// the exception and no shortened deck is returned.
std::shared_ptr<Card> CardOf(const std::string& cardId) {
    const CardDescription* description = AvailableCards::GetCard(cardId);
    if (description == nullptr) {
        throw GameException("No available card `" + cardId + "` not found", nullptr);
    }
    return MakeCard(*description);
}

}  // namespace

std::shared_ptr<Card> CardDescriptionData::GetCard() const { return CardOf(cardId); }

CardDescriptionData CardDescriptionData::FromCard(const Card& card) {
    // The id written here must be the key that AvailableCards::GetCard finds, or the receiver
    // cannot rebuild the card.
    return CardDescriptionData(card.Description()->UniqueKind());
}

std::vector<CardDescriptionData> CardDescriptionData::ToCardList(const DeckCardList& deck) {
    std::vector<CardDescriptionData> records;
    records.reserve(deck.Cards().size());
    for (const auto& card : deck.Cards()) {
        // Deck order and duplicates are kept, one record per card; a null entry in the deck is not
        // allowed.
        records.push_back(FromCard(*card));
    }
    return records;
}

std::unique_ptr<DeckCardList> CardDescriptionData::FromCardList(const std::vector<CardDescriptionData>& records) {
    std::vector<CardList::CardPtr> cards;
    cards.reserve(records.size());
    for (const auto& record : records) {
        cards.push_back(record.GetCard());
    }
    return std::make_unique<DeckCardList>(std::move(cards));
}

std::unique_ptr<DeckCardList> CardDescriptionData::FromCardList(const std::vector<std::string>& ids) {
    // The same cards as through a record per id, without copying the ids into records.
    std::vector<CardList::CardPtr> cards;
    cards.reserve(ids.size());
    for (const auto& id : ids) {
        cards.push_back(CardOf(id));
    }
    return std::make_unique<DeckCardList>(std::move(cards));
}

PlayerReadyData::PlayerReadyData(const DeckCardList& deck) : cards(CardDescriptionData::ToCardList(deck)) {}

std::unique_ptr<DeckCardList> PlayerReadyData::GetDeck() const { return CardDescriptionData::FromCardList(cards); }

void CardPlayData::GetObjects(const Board& board, Card*& card, GameEntity*& target) const {
    target = board.FindByNetId(targetId);
    card = EntityAs<Card>(board.FindByNetId(cardId));
}

// In the initializers the names in parentheses are the parameters, which hide the members of the
// same name.
GameStartData::GameStartData(const DeckCardList& myDeck, const DeckCardList& otherDeck, std::int32_t index,
                             std::int32_t firstPlayer, std::int64_t seed)
    : index(index),
      firstPlayer(firstPlayer),
      seed(seed),
      myDeck(CardDescriptionData::ToCardList(myDeck)),
      otherDeck(CardDescriptionData::ToCardList(otherDeck)) {}

void DeliverGameState(IClientInterface& mirror, const GameStateData& state) {
    RestoreLog log;
    log.FillFromSerializedData(state.restoreLog);
    if (state.turnTime > 0) mirror.TurnTime(state.turnNum, state.turnTime);
    // The log is a local passed by pointer, so the mirror must copy what it wants to keep before
    // GameStart returns.
    mirror.GameStart(state.startData.index, state.startData.firstPlayer,
                     CardDescriptionData::FromCardList(state.startData.myDeck),
                     CardDescriptionData::FromCardList(state.startData.otherDeck), state.startData.seed, state.turnNum,
                     state.timeLeft, &log);
}

void DeliverTurnEnd(IClientInterface& mirror, const TurnEndData& echo) {
    // For an echo with turnNum 4 and nextTurnTime 30 the mirror gets TurnTime(5, 30), then
    // StartTurn(5); with nextTurnTime 0 it gets StartTurn(5) alone.
    if (echo.nextTurnTime > 0) mirror.TurnTime(echo.turnNum + 1, echo.nextTurnTime);
    mirror.StartTurn(echo.turnNum + 1);  // the record names the turn that ended
}

std::int32_t RunningTurnTime(const Board& board) {
    const Turn& turn = board.GetTurn();
    // The 0 matches the "not told" value of the records, for which the delivery functions skip
    // TurnTime.
    if (board.IsCompleted() || turn.Status() != Turn::TurnStatus::InProgress) return 0;
    return static_cast<std::int32_t>(turn.CurrentHeroTurnTime());
}

}  // namespace qel::GameDataSerialization
