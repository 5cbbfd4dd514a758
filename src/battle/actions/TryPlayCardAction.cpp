#include "battle/actions/TryPlayCardAction.h"

#include "battle/animation/AnimationManager.h"
#include "battle/board/CardPlaySlot.h"
#include "battle/flights/AddToPlayQueueAnimation.h"
#include "battle/targeting/UIAbilityTargetSelector.h"
#include "battle/view/CardUI.h"
#include "foundation/core/GameErrors.h"
#include "foundation/core/GameException.h"
#include "net/client/PlayCardNetRequest.h"
#include "net/holder/Player.h"
#include "rules/board/Board.h"
#include "rules/board/Hero.h"
#include "rules/cards/Card.h"
#include "rules/cards/PlayCard.h"
#include "rules/protocol/IBattleServerInterface.h"
#include "rules/targeting/TargetManager.h"
#include "ui/facade/UI.h"

namespace qel {
namespace {

// The last play-queue flight started; the next card play stops it before it starts its own.
std::shared_ptr<AddToPlayQueueAnimation>& AddToQueueAnimation()
{
    static std::shared_ptr<AddToPlayQueueAnimation> animation;
    return animation;
}

CardUI* CardViewOf(const Card& card)
{
    return dynamic_cast<CardUI*>(GameEntityUI::ViewOf(&card));
}

} // namespace

TryPlayCardAction::TryPlayCardAction(Card& card) : _selector(std::make_unique<UIAbilityTargetSelector>(card))
{
    InitWithOwnSelector(&card, *_selector, nullptr, std::make_shared<PlayCardNetRequest>());
}

TryPlayCardAction::~TryPlayCardAction()
{
    // A play forgotten without a cancel (Clean) takes its selector along: the aiming must not
    // ask it any more.
    if (TargetManager::CurrentTargetSelector() == _selector.get())
        TargetManager::SetUITargetSelector(nullptr);
}

TryPlayCardAction* TryPlayCardAction::Current()
{
    return dynamic_cast<TryPlayCardAction*>(CardPlaySlot::Current());
}

void TryPlayCardAction::Clean()
{
    CardPlaySlot::Clean();
    AddToQueueAnimation().reset();
}

Card& TryPlayCardAction::PlayedCard() const
{
    return _selector->SourceCard();
}

GameError TryPlayCardAction::TryPlayCard(Card& card)
{
    Board* board = card.GetBoard();
    if (CardPlaySlot::Current() != nullptr || board == nullptr)
        return GameError::DEFAULT_ERROR;
    if (const auto server = Player::BattleServer(); server && server->GetState() == ServerState::Disconnected)
        return GameError::Make<DisconnectError>();
    if (!board->GetTurn().IsMyTurn() || card.GetHero() != board->Player1Hero())
        return GameError::DEFAULT_ERROR;
    const CardUI* view = CardViewOf(card);
    if (view == nullptr || view->CardState() != CardUI::State::Hand)
        return GameError::DEFAULT_ERROR;
    if (GameError error = PlayCard::CanPlay(card))
        return error;
    CardPlaySlot::Start(std::make_unique<TryPlayCardAction>(card));
    CardPlaySlot::Current()->Start();
    return {};
}

void TryPlayCardAction::OnPerformRequest()
{
    BaseAction::OnPerformRequest();
    if (CardUI* view = CardViewOf(PlayedCard()))
        view->SetCardState(CardUI::State::Played);
}

std::any TryPlayCardAction::Apply()
{
    LaunchAnimation();
    return {};
}

void TryPlayCardAction::LaunchAnimation()
{
    std::shared_ptr<AddToPlayQueueAnimation>& last = AddToQueueAnimation();
    if (last)
        last->Stop();
    last = std::make_shared<AddToPlayQueueAnimation>();
    AnimationManager().PlayAnimation(last, &PlayedCard(), {}, {});
}

void TryPlayCardAction::OnFail(const GameError& error)
{
    UI::ShowError(error);
    if (error.IsFatal()) {
        // The shown board is not the authority's: the card goes back and the loop resynchronises
        // once (the play is over, so the next frame does not raise it again).
        Cancel();
        throw BoardInconsistencyException();
    }
}

} // namespace qel
