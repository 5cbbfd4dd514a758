/*
 * Connects a rules board to its views on screen. AttachBoard lets go of the old board, binds the
 * fixed hero, hand, quarter and tower views, hooks up the animation manager, subscribes to board
 * events and then makes views for the cards already there. Card views come from a pool: AddCard
 * takes one, while RemoveFromGame and Clean give it back. Events reach this view through a shared
 * token that is nulled on detaching, so handlers left on an old board do nothing. OnFrame updates
 * the manager holding queued calls and pending actions, but only while this is the registered
 * board view.
 */
#include "battle/board/BoardUI.h"

#include "battle/animation/AnimationManager.h"
#include "battle/board/BoardUIEvents.h"
#include "battle/actions/TryPlayCardAction.h"
#include "battle/board/CardPlaySlot.h"
#include "battle/effects/BattleEffects.h"
#include "battle/view/BattleHeroUI.h"
#include "battle/view/BattleTowerUI.h"
#include "battle/view/CardUI.h"
#include "battle/view/GameEntityUI.h"
#include "battle/view/HandUI.h"
#include "battle/view/PlayerUI.h"
#include "battle/view/TableQuarterUI.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/ObjectLog.h"
#include "engine/prefabs/FieldVisitor.h"
#include "engine/prefabs/PrefabLibrary.h"
#include "engine/routines/Routine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/session/GameObjectPool.h"
#include "engine/text/ITextComponent.h"
#include "foundation/core/GameContext.h"
#include "foundation/messaging/IMessagingCenter.h"
#include "rules/actions/RemoveAuraUIAction.h"
#include "rules/board/Board.h"
#include "rules/board/Hero.h"
#include "rules/board/TableEntity.h"
#include "rules/board/Tower.h"
#include "rules/cards/Card.h"

#include <glm/gtc/quaternion.hpp>

namespace qel {
namespace {

constexpr float MESSAGE_POPUP_SECONDS = 3.0f;

// The popup may be destroyed by something else during the wait, so it is held by a Ref and tested
// again afterwards.
Routine CloseAfter(Ref<SceneObject> popup, float seconds)
{
    co_await WaitSeconds{seconds};
    if (popup)
        popup->Destroy();
}

} // namespace

BoardUI::BoardUI() = default;

BoardUI::~BoardUI() = default;

void BoardUI::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("messagePopup", messagePopup);
    visitor.Field("cardTemplate", cardTemplate);
    visitor.Field("player1HandUI", _player1HandUI);
    visitor.Field("player2HandUI", _player2HandUI);
}

void BoardUI::OnStart()
{
    Widget::OnStart();
    Engine& engine = GetEngine();
    // Without a template the pool stays null: the board still attaches, but AddCard makes no card
    // views.
    std::shared_ptr<const Prefab> prefab = cardTemplate.Empty() ? nullptr : engine.Prefabs().Load(cardTemplate.path);
    if (prefab == nullptr)
        ObjectLog::Error("BoardUI: no card view template '" + cardTemplate.path + "'", this);
    else
        _cardsPool = std::make_unique<GameObjectPool>(engine, std::move(prefab));
    // The effects of every ability and game event, before the first board is shown.
    RegisterBattleEffects(AnimationManager::Current());
    // Registered last, once the pool and effects exist. Until then OnFrame skips the manager and
    // RefreshAll does nothing.
    UI::SetBoardUI(this);
}

void BoardUI::OnFrame()
{
    Widget::OnFrame();
    if (UI::BoardUI() == this)
        _manager.Update();
}

void BoardUI::OnDestroyed()
{
    // The board may live on (its owner disposes it); nothing of this view may stay on it.
    if (_token)
        *_token = nullptr;
    _manager.Prepare(nullptr);
    // The animation manager is shared, so it is detached only if it still points at this view's
    // board; another view may have attached its own.
    if (_attachedBoard != nullptr && AnimationManager::Current().AttachedBoard() == _attachedBoard)
        AnimationManager::Current().AttachTo(nullptr);
    if (UI::BoardUI() == this)
        UI::SetBoardUI(nullptr);
    Widget::OnDestroyed();
}

void BoardUI::AttachBoard(Board* board)
{
    // Attaching the same board again does not rebuild its views; that takes a detach with null
    // first.
    if (board == _attachedBoard)
        return;
    // Must come before the old board and token are dropped, so that card views can still be handed
    // back through that board.
    Clean();
    if (_attachedBoard != nullptr) {
        _attachedBoard->SetAnimations(nullptr);
        if (AnimationManager::Current().AttachedBoard() == _attachedBoard)
            AnimationManager::Current().AttachTo(nullptr);
    }
    // The handlers are not unsubscribed from the old board. Nulling the shared pointer stops even
    // a handler that has already locked the token, and the reset lets the weak references expire.
    if (_token)
        *_token = nullptr;
    _token.reset();
    _views.Clear();
    _attachedBoard = board;
    _manager.Prepare(board);
    // Detaching ends here, with the old board released and the view list empty.
    if (board == nullptr)
        return;
    _player1 = AttachHero(Owner().Find("PlayerUI"), board->Player1Hero(), _player1HandUI.Get());
    _player2 = AttachHero(Owner().Find("OpponentUI"), board->Player2Hero(), _player2HandUI.Get());
    AnimationManager::Current().AttachTo(board);
    board->SetAnimations(&AnimationManager::Current());
    // Each board gets its own token, so handlers of an earlier board cannot come alive again when
    // a new one is attached.
    _token = std::make_shared<BoardUI*>(this);
    std::weak_ptr<BoardUI*> token = _token;
    // The handler holds only a weak reference and tests both it and the pointer inside, so an
    // event raised after this view is gone is ignored.
    board->Events.EntityAdded.Subscribe([token](GameEntity* const& entity) {
        if (auto t = token.lock(); t && *t)
            (*t)->OnEntityAdded(entity);
    });
    board->Events.AuraRemoved.Subscribe([token](const Aura& aura) {
        if (auto t = token.lock(); t && *t)
            (*t)->OnAuraRemoved(aura);
    });
    board->Events.RemoveFromGame.Subscribe([token](GameEntity* const& entity) {
        if (auto t = token.lock(); t && *t)
            (*t)->RemoveFromGame(entity);
    });
    // Entities added before the subscription raised no event for this view, so they take the same
    // route here. The loop walks a copy, so a change to the board's list cannot disturb it.
    for (GameEntity* entity : std::vector<GameEntity*>(board->Entities()))
        OnEntityAdded(entity);
    RefreshAll();
    NotifyEvent(BOARD_ATTACHED_EVENT, true);
    // The message goes out only where a messaging centre is registered, after the views are bound
    // and refreshed.
    GameContext& context = GameContext::Instance();
    if (context.Has<IMessagingCenter>())
        context.Get<IMessagingCenter>()->Send(BattleBoardAttachedEvent{});
}

// Binds one side's fixed views by looking up children of its panel object by name. A missing child
// or component is skipped and leaves that view unbound, but without the panel object nothing is
// bound, the hand included, and an empty Side comes back.
BoardUI::Side BoardUI::AttachHero(SceneObject* object, Hero* hero, HandUI* hand)
{
    Side side;
    if (object == nullptr) {
        ObjectLog::Error("BoardUI: a side panel is missing", this);
        return side;
    }
    auto bind = [](SceneObject* child, auto* view, GameEntity* entity) {
        (void)child;
        if (view != nullptr)
            view->AttachGameEntity(entity, true);
    };
    side.panel = object->Get<PlayerUI>();
    if (side.panel)
        side.panel->SetAttachedHero(hero);
    if (hand)
        hand->AttachGameEntity(hero, true);
    SceneObject* heroObject = object->Find("Hero");
    side.hero = heroObject ? heroObject->Get<BattleHeroUI>() : nullptr;
    bind(heroObject, side.hero, hero);
    auto quarter = [&](const char* name, GameEntity* entity) {
        SceneObject* child = object->Find(name);
        bind(child, child ? child->Get<TableQuarterUI>() : nullptr, entity);
    };
    // These names must match the scene objects exactly; the quarters are written without a space,
    // the towers with one.
    quarter("TableLeft", hero->TableLeft());
    quarter("TableRight", hero->TableRight());
    auto tower = [&](const char* name, GameEntity* entity) {
        SceneObject* child = object->Find(name);
        bind(child, child ? child->Get<BattleTowerUI>() : nullptr, entity);
    };
    tower("Tower Left", hero->TowerLeft());
    tower("Tower Right", hero->TowerRight());
    return side;
}

// Only cards get a view made for them. Heroes, quarters and towers use the fixed objects bound in
// AttachHero, so other entities are ignored here.
void BoardUI::OnEntityAdded(GameEntity* entity)
{
    if (Card* card = EntityAs<Card>(entity))
        AddCard(*card);
}

void BoardUI::AddCard(Card& card)
{
    ObjectLog::Log("BoardUI.AddCard(" + card.ToString() + ")", this);
    if (_cardsPool == nullptr)
        return;
    SceneObject& object = _cardsPool->Get(glm::vec3(0.0f), glm::quat(1, 0, 0, 0), glm::vec3(1.0f), false);
    // The parent is set first because the next position is local to it.
    object.GetTransform().SetParent(&GetTransform(), false);
    object.GetTransform().SetLocalPosition(glm::vec3(0.0f, 0.0f, 5000.0f));
    CardUI* view = object.Get<CardUI>();
    if (view == nullptr) {
        ObjectLog::Error("BoardUI: the card view template has no CardUI", this);
        // Goes straight back to the pool; it was not yet listed as active, so Clean will not
        // return it a second time.
        _cardsPool->Return(Ref<SceneObject>(&object));
        return;
    }
    // State and card are set before the object is activated and listed, so it does not go live
    // with a previous card's data.
    view->SetCardState(CardUI::State::None);
    view->AttachGameEntity(&card, true);
    object.SetActive(true);
    _activeCardUIs.push_back(view);
}

void BoardUI::RemoveFromGame(GameEntity* entity)
{
    // A null entity, or one without a view, needs no work.
    GameEntityUI* view = entity ? _views.Find(*entity) : nullptr;
    if (view == nullptr)
        return;
    ObjectLog::Log("BoardUI.RemoveFromGame(" + entity->ToString() + ")", this);
    view->Clear();
    if (auto* card = dynamic_cast<CardUI*>(view)) {
        // Taken off the active list before it returns to the pool, or Clean would handle a view
        // that is already pooled. Views other than cards are not pooled and are destroyed with
        // their object.
        std::erase(_activeCardUIs, card);
        if (_cardsPool)
            _cardsPool->Return(Ref<SceneObject>(&card->Owner()));
    } else {
        view->Owner().Destroy();
    }
}

void BoardUI::OnAuraRemoved(const Aura& aura)
{
    // Goes through the battle queue instead of changing a view right inside the event.
    if (_attachedBoard != nullptr)
        _attachedBoard->BattleQueue.AddAction(std::make_unique<RemoveAuraUIAction>(aura), false);
}

void BoardUI::Clean()
{
    // Iterates over a copy because removing a card erases it from _activeCardUIs, which would
    // invalidate a loop over the list itself.
    for (CardUI* view : std::vector<CardUI*>(_activeCardUIs))
        view->RemoveFromGame();
    // A view whose card left its board already: it cannot be handed back through the board.
    for (CardUI* view : std::vector<CardUI*>(_activeCardUIs)) {
        view->Clear();
        std::erase(_activeCardUIs, view);
        if (_cardsPool)
            _cardsPool->Return(Ref<SceneObject>(&view->Owner()));
    }
    TryPlayCardAction::Clean();
}

void BoardUI::ShowMessagePopup(const std::string& message)
{
    if (messagePopup.Empty())
        return;
    SceneObject* popup = GetEngine().Instantiate(messagePopup.path);
    if (popup == nullptr)
        return;
    ITextComponent* bubble = popup->GetInChildren<ITextComponent>(true);
    // A popup that cannot show the text is removed at once instead of staying empty on screen.
    if (bubble == nullptr) {
        popup->Destroy();
        return;
    }
    bubble->SetText(message);
    // The popup closes by routine, so this call returns straight away. Several messages in a row
    // each get their own popup and timer.
    StartRoutine(CloseAfter(Ref<SceneObject>(popup), MESSAGE_POPUP_SECONDS));
}

void BoardUI::AddCallOnUpdate(std::function<void()> action)
{
    _manager.CallOnUpdate.push_back(std::move(action));
}

void BoardUI::AddPendingAction(std::unique_ptr<IAction> pendingAction)
{
    _manager.PendingActions.push_back(std::move(pendingAction));
}

void BoardUI::RefreshAll()
{
    if (UI::BoardUI() == this)
        Refresh(true, REFRESH_FLAG_ALL);
}

void BoardUI::Dispose()
{
    // Kept in a local because AttachBoard(nullptr) clears _attachedBoard before the board is
    // disposed.
    Board* board = _attachedBoard;
    // Card views must be back in the pool before the pool is cleaned below. The Clean inside
    // AttachBoard then finds no active cards left.
    Clean();
    if (board != nullptr) {
        if (_cardsPool)
            _cardsPool->Clean();
        // Detaching first takes the animations and the token off the board, so events raised while
        // it is disposed no longer reach this view.
        AttachBoard(nullptr);
        board->Dispose();
    }
    if (UI::BoardUI() == this)
        UI::SetBoardUI(nullptr);
}

UI::UnitPlacement BoardUI::CalcUnitPosition(GameEntityUI& at, std::int32_t count, std::int32_t index)
{
    return CalcCardLayoutPosition(&at, count, index);
}

HandUI* BoardUI::GetHand(CardSide side)
{
    // Any side other than Player1 gives the second player's hand; HeroUI and PlayerPanel choose
    // the same way.
    return side == CardSide::Player1 ? _player1HandUI.Get() : _player2HandUI.Get();
}

Widget* BoardUI::GetHero(CardSide side)
{
    return HeroUI(side);
}

BattleHeroUI* BoardUI::HeroUI(CardSide side) const
{
    return side == CardSide::Player1 ? _player1.hero : _player2.hero;
}

PlayerUI* BoardUI::PlayerPanel(CardSide side) const
{
    return side == CardSide::Player1 ? _player1.panel : _player2.panel;
}

std::size_t BoardUI::PooledCardCount() const
{
    return _cardsPool ? _cardsPool->QueuedCount() : 0;
}

InputVector3 BoardUI::ScreenToWorldPoint(const InputVector3& screenPoint) const
{
    const Camera* camera = GetEngine().MainCamera();
    // Without a main camera the screen point comes back unchanged, so the caller cannot tell from
    // the result that no conversion took place.
    if (camera == nullptr)
        return screenPoint;
    const glm::vec3 world = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, screenPoint.z});
    return {world.x, world.y, world.z};
}

int BoardUI::ScreenWidth() const
{
    return GetEngine().GetScreen().Width();
}

std::optional<InputVector3> BoardUI::WorldPositionOf(const GameEntity& entity) const
{
    const GameEntityUI* view = _views.Find(entity);
    // An entity without a view gives no value, which keeps it distinct from a view standing at the
    // origin.
    if (view == nullptr)
        return std::nullopt;
    const glm::vec3 p = view->GetTransform().Position();
    return InputVector3{p.x, p.y, p.z};
}

} // namespace qel
