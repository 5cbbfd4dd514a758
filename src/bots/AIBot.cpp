/*
 * Drives a bot in small steps from BotUpdate. A step first lets the emote reactions look at the
 * board, then either sends one queued move or, with an empty queue on the bot's own turn, asks
 * UpdateAI to decide. BotInit must supply the server interface before moves can go out, and
 * BotStartGame must supply the board. Moves carry the turn they were decided in, so those left
 * over from an earlier turn are discarded instead of sent.
 */
#include "bots/AIBot.h"

#include "foundation/data/GameItemExtended.h"
#include "foundation/core/Log.h"
#include "foundation/core/QelUtilities.h"
#include "rules/actions/ActionsQueue.h"
#include "rules/board/Board.h"
#include "rules/cards/Card.h"
#include "rules/cards/CardDescription.h"
#include "rules/board/Hero.h"
#include "rules/protocol/IBattleServerInterface.h"
#include "rules/board/TableEntity.h"
#include "rules/board/Tower.h"
#include "rules/board/Turn.h"
#include "bots/AIBotEmoteControl.h"
#include "bots/PacedSleeper.h"

#include <boost/json.hpp>

#include <cmath>

namespace qel {

namespace {

constexpr int EXPENSIVE_CARD_COST = 7;

int SideIndex(CardSide side)
{
    return side == CardSide::Player1 ? 0 : 1;
}

} // namespace

void AIBot::BotInit(IBattleServerInterface& serverInterface, const DeckCardList& deck)
{
    _serverInterface = &serverInterface;
    _serverInterface->ClientReady(deck, nullptr);
}

void AIBot::BotStartGame(Board* board, CardSide botSide)
{
    _gameBoard = board;
    _mySide = botSide;
    // A side other than the two players leaves the hero null.
    _ownHero = !board                           ? nullptr
               : botSide == CardSide::Player2 ? board->Player2Hero()
               : botSide == CardSide::Player1 ? board->Player1Hero()
                                              : nullptr;
    // Cleared even for a null board, because the moves hold raw pointers to entities of the board
    // they were made for.
    _moves.clear();
    if (!board)
        return;
    _quarters.clear();
    for (GameEntity* entity : board->Entities())
        if (EntityAs<TableEntity>(entity))
            _quarters.push_back(entity);
    _quarters.push_back(nullptr);
    OnBotStartGame();
}

void AIBot::BotUpdate()
{
    if (!_gameBoard || _gameBoard->IsCompleted())
        return;
    EmoteReactionOnUpdate();
    // Queued moves go first, one per update, so UpdateAI is not asked again until they have all
    // been taken.
    if (!_moves.empty()) {
        ProcessQueue();
        return;
    }
    // Waiting for an empty battle queue keeps the bot from deciding on a board whose actions are
    // still being worked off.
    if (_gameBoard->GetTurn().IsCurrentTurnFor(OwnHero()) && _gameBoard->BattleQueue.IsEmpty())
        UpdateAI();
}

void AIBot::AddMove(MoveType move, GameEntity* source, GameEntity* target)
{
    // The stamp is what ProcessQueue checks later; without a board it is 0.
    _moves.push_back(Move{move, source, target, _gameBoard ? _gameBoard->GetTurn().TurnNumber() : 0});
}

void AIBot::ProcessQueue()
{
    if (_moves.empty() || !_gameBoard || !_serverInterface)
        return;
    _gameBoard->LogMessage("AIBot:ProcessQueue", Log::Severity::Debug);
    // Copied, since pop_front destroys the element that front() refers to.
    const Move move = _moves.front();
    _moves.pop_front();
    const Turn& turn = _gameBoard->GetTurn();
    // A move decided in turn 4 and reached in turn 5 has already been popped, so it is dropped and
    // not counted as sent.
    if (move.turn != turn.TurnNumber())
        return;
    switch (move.moveType) {
    case MoveType::Card: {
        auto* card = EntityAs<Card>(move.source);
        if (!card)
            return;
        _serverInterface->PlayCard(*card, move.target, nullptr);
        ++_sentMoves;
        if (card->Description() && card->Description()->manaCost >= EXPENSIVE_CARD_COST)
            ShowEmote(BotEmoteEvent::UseExpensiveCard);
        return;
    }
    case MoveType::End:
        _serverInterface->EndTurn(turn.TurnNumber(), nullptr);
        ++_sentMoves;
        return;
    case MoveType::Mulligan:
        if (Hero* hero = OwnHero()) {
            _serverInterface->Mulligan(*hero, nullptr, nullptr);
            ++_sentMoves;
        }
        return;
    }
}

AIBot::BoardState AIBot::TakeBoardState() const
{
    BoardState state;
    for (CardSide side : {CardSide::Player1, CardSide::Player2}) {
        const Hero* hero = _gameBoard->GetHero(side);
        const int i = SideIndex(side);
        // Standing towers of the side, from 0 to 2.
        state.towers[i] = (hero->TowerLeft()->Health > 0 ? 1 : 0) + (hero->TowerRight()->Health > 0 ? 1 : 0);
    }
    // A card stands on a table line only between its arrival on the table and its removal:
    // the board's table list holds every such card.
    for (const Card* card : _gameBoard->TableCards()) {
        const CardLocation& location = card->Location();
        if (location.Position != CardPosition::TableLeft && location.Position != CardPosition::TableRight)
            continue;
        if (location.Side == CardSide::Player1 || location.Side == CardSide::Player2)
            ++state.tableCards[SideIndex(location.Side)];
    }
    return state;
}

void AIBot::EmoteReactionOnUpdate()
{
    const Turn& turn = _gameBoard->GetTurn();
    if (turn.TurnNumber() == 1 && !_startGameReacted) {
        _startGameReacted = true;
        ShowEmote(BotEmoteEvent::GameStart);
    }
    // Falling below three moves arms the reaction again for the next long turn.
    if (_movesCountReacted && turn.MovesCount() < 3)
        _movesCountReacted = false;
    if (turn.MovesCount() > 2 && !_movesCountReacted) {
        const BotEmoteEvent moves = turn.IsCurrentTurnFor(OwnHero()) ? BotEmoteEvent::MultipleMovesByTurn
                                                                     : BotEmoteEvent::EnemyMultipleMovesByTurn;
        // Marked only when an emote was really shown; otherwise the next update tries again while
        // the count stays above 2.
        if (ShowEmote(moves))
            _movesCountReacted = true;
    }
    // Snapshots are compared only between idle moments, so all losses of one run of actions are
    // seen together and not piecemeal.
    if (!_gameBoard->BattleQueue.IsEmpty())
        return;
    const BoardState now = TakeBoardState();
    if (_boardState) {
        // Index 0 is Player1 and 1 is Player2; p tells which of them is the bot, and so whether a
        // loss is its own or the enemy's.
        const bool p = OwnHero() == _gameBoard->Player1Hero();
        const BoardState& before = *_boardState;
        if (now.towers[0] < before.towers[0])
            ShowEmote(p ? BotEmoteEvent::TowerDestroyed : BotEmoteEvent::EnemyTowerDestroyed);
        if (now.towers[1] < before.towers[1])
            ShowEmote(p ? BotEmoteEvent::EnemyTowerDestroyed : BotEmoteEvent::TowerDestroyed);
        // Needs a drop of at least three cards: from 5 to 3 gives 5 < 5 and no emote, from 5 to 2
        // gives 4 < 5 and one.
        if (now.tableCards[0] + 2 < before.tableCards[0])
            ShowEmote(p ? BotEmoteEvent::MultipleCardsDestroyed : BotEmoteEvent::EnemyMultipleCardsDestroyed);
        if (now.tableCards[1] + 2 < before.tableCards[1])
            ShowEmote(p ? BotEmoteEvent::EnemyMultipleCardsDestroyed : BotEmoteEvent::MultipleCardsDestroyed);
    }
    _boardState = now;
}

bool AIBot::ShowEmote(BotEmoteEvent emoteEvent)
{
    const auto control = AIBotEmoteControl::Current();
    if (!control)
        return false;
    const EmoteItem* emote = control->GetReactionOnEmoteEvent(emoteEvent, _emoteReactionsCount, _emotionsUsed);
    if (!emote)
        return false;
    // A draw of 0.5 waits 1000 + 350 = 1350 ms before the emote goes out. The wait runs inside the
    // update, so the bot's moves wait with it.
    Wait(1000 + static_cast<std::int64_t>(std::floor(QelUtilities::Random().NextDouble() * 700)));
    if (Log::Keeps(Log::Severity::Info))
        Log::Trace("Show Emote: " + emote->UniqueKind());
    if (_serverInterface)
        _serverInterface->SendUserMessage(boost::json::serialize(boost::json::object{{"emote", emote->UniqueKind()}}),
                                          nullptr);
    return true;
}

void AIBot::Wait(std::int64_t milliseconds)
{
    if (_sleeper)
        _sleeper->Sleep(milliseconds);
}

} // namespace qel
