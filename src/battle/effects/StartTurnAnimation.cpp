/*
 * Opens a turn: the turn message and sound, the card draw, then a redraw of the table and hands.
 * Apply starts a DrawCardAnimation on the source's runner, and OnDrawCardComplete does the rest
 * once that draw has ended. The views are redrawn only then, and _completed is set last, after the
 * score message. The first part uses the source's board, the later part the board attached to the
 * current view.
 */
#include "battle/effects/StartTurnAnimation.h"

#include "battle/animation/AnimUtils.h"
#include "battle/effects/EffectUtils.h"
#include "battle/flights/DrawCardAnimation.h"
#include "battle/view/GameEntityUI.h"
#include "battle/view/HandUI.h"
#include "engine/scene/SceneObject.h"
#include "rules/board/Board.h"
#include "rules/board/Hero.h"
#include "rules/board/Turn.h"
#include "rules/cards/Card.h"
#include "rules/presentation/IAnimationManager.h"
#include "ui/facade/UI.h"
#include "ui/sound/SoundConfig.h"

namespace qel {
namespace {

Board* AttachedBoard()
{
    UI::IBoardUI* view = UI::BoardUI();
    return view ? view->AttachedBoard() : nullptr;
}

} // namespace

void StartTurnAnimation::Apply(const GameEntity* source, std::span<const GameEntity* const> targets,
                               const std::any& data)
{
    _completed = false;
    const Board* board = source ? source->GetBoard() : nullptr;
    // The message and sound belong to the local player's turn; the draw below runs for either
    // side.
    if (board != nullptr && board->GetTurn().IsMyTurn()) {
        _turnMessage = UI::ShowTopmostMessage(EffectUtils::Localized(YOUR_TURN_MESSAGE_ID));
        AnimUtils::PlayConfiguredSound(&SoundConfig::myTurn);
    }
    auto draw = std::make_shared<DrawCardAnimation>();
    std::vector<GameEntity*> drawn;
    for (const GameEntity* target : targets)
        drawn.push_back(const_cast<GameEntity*>(target)); // the runner hands entities on read only
    EffectUtils::RunnerOf(source).PlayAnimation(draw, const_cast<GameEntity*>(source), drawn, data);
    // Held weakly, so the callback doesn't keep this animation alive; if it was dropped during the
    // draw, the redraw and the score message are left out. weak_from_this needs the animation to
    // be owned by a shared_ptr, else the lock fails and _completed stays false.
    AnimUtils::OnAnimationComplete(draw, [weak = weak_from_this()] {
        if (auto self = weak.lock())
            self->OnDrawCardComplete();
    });
}

void StartTurnAnimation::OnDrawCardComplete()
{
    // Only cards lying in a line are redrawn one by one; those in hand are covered by the hand
    // refresh below.
    if (const Board* board = AttachedBoard())
        for (const GameEntity* entity : board->Entities())
            if (const Card* card = EntityAs<Card>(entity); card != nullptr && CardLocation::IsLine(card->Location().Position))
                EffectUtils::RefreshView(card);
    if (UI::IBoardUI* view = UI::BoardUI())
        for (const CardSide side : {CardSide::Player1, CardSide::Player2})
            if (HandUI* hand = view->GetHand(side))
                hand->Refresh(true, Widget::REFRESH_FLAG_ALL);
    ShowGameEndSoonMessage();
    _completed = true;
}

void StartTurnAnimation::HideTurnMessage()
{
    // The message may already be gone, so the reference is resolved first; calling this twice does
    // nothing more.
    if (FloatingText* message = _turnMessage.Get())
        message->Owner().Destroy();
    _turnMessage = nullptr;
}

void StartTurnAnimation::ShowGameEndSoonMessage()
{
    UI::IBoardUI* view = UI::BoardUI();
    const Board* board = AttachedBoard();
    if (view == nullptr || board == nullptr || !board->GetTurn().IsMyTurn())
        return;
    const int round = board->GetTurn().CurrentRound();
    // Passes in two successive rounds only, MESSAGE_SHOW_ROUND and the one after it, and only in
    // the local player's turn.
    if (round != MESSAGE_SHOW_ROUND && round != MESSAGE_SHOW_ROUND + 1)
        return;
    // Player1's score counts as the own one. With 12 against 9 the win key is chosen, with 9
    // against 12 the loss key, and equal scores give the tie key.
    const int own = board->GetPlayerScore(*board->Player1Hero());
    const int enemy = board->GetPlayerScore(*board->Player2Hero());
    const char* key = own > enemy   ? SCORE_GAME_WIN_MESSAGE_ID
                      : own < enemy ? SCORE_GAME_LOOSE_MESSAGE_ID
                                    : SCORE_GAME_TIE_MESSAGE_ID;
    view->ShowMessagePopup(EffectUtils::Localized(key));
}

} // namespace qel
