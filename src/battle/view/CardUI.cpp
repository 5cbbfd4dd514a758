/*
 * Presents one rules card through two faces, one for the table and one for everywhere else, and
 * turns drags on them into plays. A refresh picks the face from the card's location, hands the
 * card to both tap listeners, then either fills the face or blanks it if the local player may not
 * see the card. The state queries are recomputed from the rules card on each call. A drag runs the
 * other way: the listener starts a play, follows the target frame by frame and finishes the play
 * on release.
 */
#include "battle/view/CardUI.h"

#include "engine/core/ObjectLog.h"
#include "engine/prefabs/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "net/holder/Player.h"
#include "rules/abilities/AbilityHelper.h"
#include "rules/abilities/CardAbility.h"
#include "rules/board/Board.h"
#include "rules/board/Hero.h"
#include "rules/cards/Card.h"
#include "rules/cards/CardDescription.h"
#include "rules/cards/HandCardList.h"
#include "rules/presentation/IPlayerActions.h"
#include "rules/targeting/TargetManager.h"

#include <vector>

namespace qel {

using Status = Card::Status;
using StatusEnum = CardView::StatusEnum;

void CardUI::VisitFields(FieldVisitor& visitor)
{
    GameEntityUI::VisitFields(visitor);
    visitor.Field("boardView", boardView);
    visitor.Field("handView", handView);
}

Card* CardUI::AttachedCard() const
{
    return EntityAs<Card>(GameEntity());
}

void CardUI::SetLocalPosition(glm::vec3 position, glm::vec3 rotation, glm::vec3 scale)
{
    Transform& transform = GetTransform();
    transform.SetLocalPosition(position);
    transform.SetLocalEulerAngles(rotation);
    transform.SetLocalScale(scale);
}

std::string CardUI::ToString() const
{
    const std::string base = GameEntityUI::ToString();
    // Drops the last character of the base text, its closing bracket, so that the card state goes
    // inside the brackets, and then closes them again.
    return base.substr(0, base.size() - 1) + " CardState=" + std::to_string(static_cast<int>(_cardState)) + ")";
}

// Adds a tap listener to each face's own object, so a touch is heard on whichever face is active.
// Each listener keeps its own play state and gets its card only at the next refresh.
void CardUI::OnWake()
{
    GameEntityUI::OnWake();
    if (boardView)
        _boardViewTapListener = Ref<TapListener>(boardView->Owner().Add<TapListener>());
    if (handView)
        _handViewTapListener = Ref<TapListener>(handView->Owner().Add<TapListener>());
}

bool CardUI::AtBoard() const
{
    const Card* card = AttachedCard();
    return card != nullptr && card->Location().CheckPosition(CardPosition::TableAny);
}

bool CardUI::AtHand() const
{
    const Card* card = AttachedCard();
    return card != nullptr && card->Location().CheckPosition(CardPosition::Hand);
}

// Player1Hero stands for the local side here. A card without a board counts as not the player's.
bool CardUI::IsPlayerCard() const
{
    const Card* card = AttachedCard();
    return card != nullptr && card->GetBoard() != nullptr && card->GetHero() == card->GetBoard()->Player1Hero();
}

bool CardUI::IsOwnerTurn() const
{
    const Card* card = AttachedCard();
    return card != nullptr && card->GetBoard() != nullptr && card->GetBoard()->GetTurn().IsCurrentTurnFor(card->GetHero());
}

bool CardUI::IsCardOpened() const
{
    const Card* card = AttachedCard();
    // The player's own card is open even with HiddenFromOpponent set; that status hides it only
    // from the other side.
    return card != nullptr && (IsPlayerCard() || !card->HasStatus(Status::HiddenFromOpponent));
}

int CardUI::CurrentAttack() const
{
    const Card* card = AttachedCard();
    if (card == nullptr)
        return 0;
    // In hand the starting bonus is added on top, so a card with attack 3 and a bonus of 2 shows 5
    // there; anywhere else it shows the plain 3. CurrentHealth follows the same rule.
    return card->CurrentAttack() + (AtHand() ? AbilityHelper::CalcStartingAttackBonus(*card) : 0);
}

int CardUI::CurrentHealth() const
{
    const Card* card = AttachedCard();
    if (card == nullptr)
        return 0;
    return card->health + (AtHand() ? AbilityHelper::CalcStartingHealthBonus(*card) : 0);
}

int CardUI::CurrentCost() const
{
    const Card* card = AttachedCard();
    return card ? card->ManaCost() : 0;
}

// Needs an attached card, which HasAbility checks before calling. Silence is tested first and so
// overrides HeavyArmor. A death ability counts only until the card is dying; from then on
// DyingAbility reports it instead.
bool CardUI::HasAbilityAtBoard() const
{
    const Card* card = AttachedCard();
    if (card->HasStatus(Status::Silence))
        return false;
    if (card->HasStatus(Status::HeavyArmor))
        return true;
    return !card->Description()->ApplyOnDeath().empty() && !card->isDieing;
}

bool CardUI::HasAbility() const
{
    const Card* card = AttachedCard();
    if (card == nullptr)
        return false;
    // On the table the live statuses decide; elsewhere only the card's description does.
    return AtBoard() ? HasAbilityAtBoard() : CardView::HasAbility(*card->Description());
}

bool CardUI::DyingAbility() const
{
    const Card* card = AttachedCard();
    return card != nullptr && !card->HasStatus(Status::Silence) && !card->Description()->ApplyOnDeath().empty() &&
           card->isDieing;
}

// Differs from NegativeTarget only in whose card it is, so the two are never both true for the
// same state.
bool CardUI::PositiveTarget() const
{
    return AtBoard() && _isPossibleTarget && IsPlayerCard();
}

bool CardUI::NegativeTarget() const
{
    return AtBoard() && _isPossibleTarget && !IsPlayerCard();
}

// True only if an attack could really be made now: the card is on the table in its owner's turn
// with an action left, and some attack slot finds at least one target. The search stops at the
// first such slot.
bool CardUI::HasAttackAction() const
{
    Card* card = AttachedCard();
    if (card == nullptr || !AtBoard() || !IsOwnerTurn() || !card->HaveActionsInRound())
        return false;
    std::vector<::qel::GameEntity*> targets;
    for (const CardAbility& slot : card->Description()->ApplyOnAttackTarget())
        if (slot.GetTargets(*card, targets, nullptr, nullptr) && !targets.empty())
            return true;
    return false;
}

bool CardUI::CanPlay() const
{
    const Card* card = AttachedCard();
    // The order matters: IsPlayerCard also establishes that the card has a board, and the hero's
    // mana pool is read last.
    return card != nullptr && AtHand() && IsPlayerCard() && IsOwnerTurn() &&
           card->GetHero()->GetManaPool().HaveEnoughMana(card->ManaCost());
}

void CardUI::OnRefresh()
{
    Card* card = AttachedCard();
    CardView* faces[2] = {boardView.Get(), handView.Get()};
    TapListener* listeners[2] = {_boardViewTapListener.Get(), _handViewTapListener.Get()};
    if (card == nullptr) {
        for (CardView* face : faces)
            if (face)
                face->Owner().SetActive(false);
        // The listeners hold a plain pointer, so it is cleared here; their handlers then ignore
        // further taps.
        for (TapListener* listener : listeners)
            if (listener)
                listener->SetCard(nullptr);
        return;
    }
    const bool onTable = AtBoard();
    if (faces[0])
        faces[0]->Owner().SetActive(onTable);
    // The hand face is used for every location off the table, not just the hand.
    if (faces[1])
        faces[1]->Owner().SetActive(!onTable);
    // Must be set before the filling below, which writes to this face only; GetElement and
    // GetElementPosition also answer from it.
    _currentView = onTable ? boardView : handView;
    for (TapListener* listener : listeners)
        if (listener)
            listener->SetCard(card);
    CardView* view = _currentView.Get();
    if (view == nullptr)
        return;
    if (IsCardOpened()) {
        const bool spell = card->IsSpell();
        view->SetArt(card->Description());
        // Goes through this class's CurrentAttack, not the card's, so that the bonus for a card in
        // hand is included.
        view->SetAttack(spell ? std::nullopt : std::optional<int>(CurrentAttack()));
        view->SetHealth(spell ? std::nullopt : std::optional<int>(CurrentHealth()));
        view->SetManaCost(card->ManaCost());
        view->SetStatus(StatusEnum::Silence, card->HasStatus(Status::Silence));
        view->SetStatus(StatusEnum::DivineShield, card->HasStatus(Status::DivineShield));
        view->SetStatus(StatusEnum::MagicImmune, card->HasStatus(Status::MagicImmune));
        view->SetStatus(StatusEnum::HasAbility, HasAbility());
        view->SetStatus(StatusEnum::NegativeTarget, NegativeTarget());
        view->SetStatus(StatusEnum::PositiveTarget, PositiveTarget());
        view->SetStatus(StatusEnum::HasAttackAction, HasAttackAction());
        view->SetStatus(StatusEnum::DyingAbility, DyingAbility());
        view->SetStatus(StatusEnum::CanPlay, CanPlay());
    } else {
        // Undoes everything the open branch may have written, so a face that showed an open card
        // keeps none of its values once the card is hidden. Whatever is newly set above must be
        // cleared here too.
        view->SetArt(nullptr);
        view->SetAttack(std::nullopt);
        view->SetHealth(std::nullopt);
        view->SetManaCost(std::nullopt);
        view->SetEveryStatus(false);
    }
}

glm::vec3 CardUI::GetElementPosition(UI::Elements element) const
{
    // Before the first refresh with a card no face has been chosen, and the base class answers
    // instead.
    if (CardView* view = _currentView.Get())
        return view->GetElementPosition(element);
    return GameEntityUI::GetElementPosition(element);
}

SceneObject* CardUI::GetElement(UI::Elements element)
{
    if (CardView* view = _currentView.Get())
        return view->GetElement(element);
    return GameEntityUI::GetElement(element);
}

// -- the tap listener --------------------------------------------------------------------------

bool CardUI::TapListener::IsVisible() const
{
    if (_card == nullptr)
        return false;
    const Board* board = _card->GetBoard();
    // The same rule as CardUI::IsCardOpened, worked out from the listener's own card pointer.
    return !_card->HasStatus(Status::HiddenFromOpponent) || (board && _card->GetHero() == board->Player1Hero());
}

void CardUI::TapListener::Click()
{
    if (_card == nullptr)
        return;
    const Board* board = _card->GetBoard();
    Hero* local = board ? board->Player1Hero() : nullptr;
    // Until the local hand's mulligan is completed, a click on one of the local hero's cards is a
    // mulligan choice. The card is passed on only if player actions are available.
    if (local != nullptr && !local->AttachedHand().IsMulliganCompleted() && _card->GetHero() == local) {
        if (auto actions = Player::PlayerActions())
            actions->MulliganCard(_card);
        return;
    }
    // The enlarged card is a screen of its own; a visible card is what it would open.
}

// Turns touch events into one play: a drag start opens it, and a release or a cancel closes it.
// Both endings go through FinishPlay, so a play that was started is also finished when the press
// is taken away.
void CardUI::TapListener::TapEvent(TapHandlerEvent e, bool, float, glm::vec3)
{
    if (_card == nullptr)
        return;
    switch (e) {
    case TapHandlerEvent::DragStart:
        StartPlay();
        break;
    case TapHandlerEvent::End:
        FinishPlay();
        break;
    case TapHandlerEvent::Canceled:
        // The press was taken away (the dispatcher stopped): the card is let go over nothing.
        _currentTarget = nullptr;
        FinishPlay();
        break;
    default:
        break;
    }
}

void CardUI::TapListener::StartPlay()
{
    // A second drag start during a play is ignored, so StartPlayCard is not called twice for one
    // finish.
    if (_inPlay)
        return;
    auto actions = Player::PlayerActions();
    _currentTarget = nullptr;
    // A null result from StartPlayCard counts as accepted. Otherwise, or without player actions,
    // _inPlay stays false and the later release does nothing.
    _inPlay = actions != nullptr && actions->StartPlayCard(_card).IsNull();
}

void CardUI::TapListener::FinishPlay()
{
    if (!_inPlay)
        return;
    ::qel::GameEntity* target = _currentTarget;
    // The state is reset before FinishPlayCard is called, so an end event raised during that call
    // finds no play to finish. The target was copied first because this reset clears it.
    _inPlay = false;
    _currentTarget = nullptr;
    if (auto actions = Player::PlayerActions())
        actions->FinishPlayCard(target);
}

void CardUI::TapListener::OnFrame()
{
    // The target is sampled each frame during a play, and the release uses the last sample. A drag
    // that ends before any frame has run finishes with a null target.
    if (_inPlay && _card != nullptr)
        _currentTarget = TargetManager::GetPossibleTarget();
}

} // namespace qel
