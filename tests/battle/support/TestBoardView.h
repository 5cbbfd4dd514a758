/*
 * Runs a battle on screen objects without the real scene: confirmed moves come from the client
 * mirror into the pending list, go one at a time into the board's queue, and the board's events
 * then create and remove card views. Build must run before the first AttachBoard, because
 * attaching binds the heroes and quarters to the side objects that Build made. The views find each
 * other through the entity map that EntityViews hands out. Attaching, refreshing and the frame
 * loop all work on the one attached board, and without a board the loop stops after the animation
 * runner.
 */
#pragma once

// A headless battle board view for the battle client's tests (no drawing of its own): a hand
// view per side, a quarter view per table quarter and hero views, binding a card view to every
// card of the attached board as the battle view does; its frame runs the battle loop (one
// confirmed move into the board per frame, the runner, the board's queue).

#include "battle/animation/AnimationManager.h"
#include "battle/view/IBoardUI.h"
#include "battle/view/CardUI.h"
#include "battle/view/HandUI.h"
#include "battle/view/PlayerUI.h"
#include "battle/view/TableQuarterUI.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "rules/actions/IAction.h"
#include "rules/board/Board.h"
#include "rules/board/Hero.h"
#include "rules/board/TableEntity.h"
#include "rules/cards/Card.h"
#include "rules/protocol/GameClientBase.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace qel::test {

// A plain entity view (castle, tower) for the test scene.
class PlainEntityUI final : public GameEntityUI {
public:
    // Gives tests the answer of CanBeRefreshed under a public name.
    bool Refreshable() { return CanBeRefreshed(); }
};

class TestBoardView final : public Widget, public UI::IBoardUI {
public:
    // The client mirror whose confirmed moves the loop takes (null: none); owned by the test.
    GameClientBase* client = nullptr;
    // Index 0 is player 1 and index 1 is player 2 in each of the two-element arrays; the pointers
    // are null until Build fills them, and the engine's scene owns the objects behind them.
    HandUI* hands[2] = {};
    TableQuarterUI* quarters[4] = {}; // player 1 left, right, player 2 left, right
    PlainEntityUI* heroes[2] = {};
    PlayerUI* panels[2] = {};
    // Views of the cards now in the game, in the order they were attached; RemoveFromGame takes a
    // view out when it goes to the pool.
    std::vector<CardUI*> activeCards;
    // Counts RefreshAll calls, leaving out the one AttachBoard makes itself, so a test that starts
    // at 0 sees only later requests.
    int refreshAlls = 0;
    std::vector<std::string> messages; // every ShowMessagePopup, in order
    // Makes the object of a new card view (default: an empty object); the view's CardUI is added
    // when it has none.
    std::function<SceneObject*(Transform& parent)> makeCardObject;

    // Builds the side objects below the view's object.
    void Build()
    {
        Engine& engine = GetEngine();
        for (int side = 0; side < 2; ++side) {
            SceneObject& panel = engine.CreateObject(side == 0 ? "PlayerUI" : "OpponentUI", &GetTransform());
            panel.GetTransform().SetLocalPosition({0, side == 0 ? -3.0f : 3.0f, 0});
            panels[side] = &panel.Add<PlayerUI>();
            SceneObject& hero = engine.CreateObject("Hero", &panel.GetTransform());
            heroes[side] = &hero.Add<PlainEntityUI>();
            for (int line = 0; line < 2; ++line) {
                SceneObject& quarter = engine.CreateObject(line == 0 ? "TableLeft" : "TableRight", &panel.GetTransform());
                // The quarter's offset is relative to its panel and points to the middle of the
                // board: player 1's panel is at y -3, so its quarters lie at -3 + 1.5 = -1.5, and
                // player 2's at 3 - 1.5 = 1.5.
                quarter.GetTransform().SetLocalPosition({line == 0 ? -2.5f : 2.5f, side == 0 ? 1.5f : -1.5f, 0});
                TableQuarterUI& view = quarter.Add<TableQuarterUI>();
                view.firstCardPosition = side == 0 ? (line == 0 ? FirstCardPosition::TopLeft : FirstCardPosition::TopRight)
                                                   : (line == 0 ? FirstCardPosition::BottomLeft : FirstCardPosition::BottomRight);
                quarters[side * 2 + line] = &view;
            }
            SceneObject& hand = engine.CreateObject("Hand", &GetTransform());
            // The hand hangs under the view itself and not under the panel, so its 7.5 is measured
            // from the view's origin, further out than the panels at 3.
            hand.GetTransform().SetLocalPosition({0, side == 0 ? -7.5f : 7.5f, 0});
            hands[side] = &hand.Add<HandUI>();
        }
    }

    Board* AttachedBoard() const override { return _board; }
    // Screen and world coordinates are the same here, so a test can give pointer positions
    // directly in world units.
    InputVector3 ScreenToWorldPoint(const InputVector3& p) const override { return p; }
    int ScreenWidth() const override { return 1080; }
    std::optional<InputVector3> WorldPositionOf(const GameEntity&) const override { return std::nullopt; }

    // Swaps the shown board: the old card views go first, then the entity map is emptied, and only
    // then is the new board bound. Attaching the board already shown does nothing, and null leaves
    // the view without a board and detaches the runner.
    void AttachBoard(Board* board) override
    {
        if (board == _board)
            return;
        // Walks a copy, because taking a card out of the game can erase it from activeCards during
        // the loop.
        for (CardUI* view : std::vector<CardUI*>(activeCards))
            view->RemoveFromGame();
        _views.Clear();
        _board = board;
        if (board == nullptr) {
            AnimationManager::Current().AttachTo(nullptr);
            return;
        }
        Hero* side[2] = {board->Player1Hero(), board->Player2Hero()};
        for (int s = 0; s < 2; ++s) {
            panels[s]->SetAttachedHero(side[s]);
            hands[s]->AttachGameEntity(side[s], true);
            heroes[s]->AttachGameEntity(side[s], true);
            quarters[s * 2]->AttachGameEntity(side[s]->TableLeft(), true);
            quarters[s * 2 + 1]->AttachGameEntity(side[s]->TableRight(), true);
        }
        AnimationManager::Current().AttachTo(board);
        board->Events.EntityAdded.Subscribe([this](GameEntity* const& entity) { OnEntityAdded(entity); });
        board->Events.RemoveFromGame.Subscribe([this](GameEntity* const& entity) { RemoveFromGame(entity); });
        // Entities that were on the board before the subscription get their card views here; later
        // ones come through the EntityAdded event.
        for (GameEntity* entity : board->Entities())
            OnEntityAdded(entity);
        RefreshAll();
        // Takes back the count of the refresh just made, so refreshAlls stays as it was before the
        // attach.
        --refreshAlls;
    }
    void ShowMessagePopup(const std::string& message) override { messages.push_back(message); }
    void AddCallOnUpdate(std::function<void()> action) override { _callOnUpdate.push_back(std::move(action)); }
    void RefreshAll() override
    {
        ++refreshAlls;
        Refresh(true, REFRESH_FLAG_ALL);
    }
    // Detaches the board while the UI handle can still return this view, then empties the handle.
    void Dispose() override
    {
        AttachBoard(nullptr);
        UI::SetBoardUI(nullptr);
    }
    UI::UnitPlacement CalcUnitPosition(GameEntityUI& at, std::int32_t count, std::int32_t index) override
    {
        return CalcCardLayoutPosition(&at, count, index);
    }
    // Each side other than Player1 maps to index 1, here and in GetHero.
    HandUI* GetHand(CardSide side) override { return hands[side == CardSide::Player1 ? 0 : 1]; }
    Widget* GetHero(CardSide side) override { return heroes[side == CardSide::Player1 ? 0 : 1]; }
    const std::vector<std::unique_ptr<IAction>>& PendingActions() const override { return _pending; }
    void AddPendingAction(std::unique_ptr<IAction> a) override { _pending.push_back(std::move(a)); }
    // There is no configuration in this scene, so code that asks for one fails with an exception
    // instead of running on invented values.
    BoardUIConfig& Config() override { throw std::logic_error("no config"); }
    // This class only clears and searches the map; its entries are written from outside through
    // this reference.
    EntityViewMap<GameEntityUI>& EntityViews() override { return _views; }

    // One frame of the battle loop (the view's own frame step runs it while it is current).
    void Loop()
    {
        // A move taken here joins the end of _pending, behind those already waiting, and can reach
        // the board's queue in this same frame if it is the first and the queue is empty.
        if (client != nullptr)
            client->ProcessPendingAction([this](std::unique_ptr<IAction> action) { AddPendingAction(std::move(action)); });
        // The calls stay registered, so each one runs again on every later Loop.
        for (auto& call : _callOnUpdate)
            call();
        AnimationManager::Current().Update();
        if (_board == nullptr)
            return;
        _board->BattleQueue.Update();
        // Tested after the queue's update, so the next action can enter in the frame in which the
        // previous one finishes. At most one enters per frame: with two waiting and an empty
        // queue, the first goes in now and the second stays until a later frame finds the queue
        // empty again.
        if (_board->BattleQueue.IsEmpty() && !_pending.empty()) {
            _board->BattleQueue.AddAction(std::move(_pending.front()), true);
            _pending.erase(_pending.begin());
        }
    }
    // True when no move waits in the mirror, in _pending or in the board's queue. Animations still
    // playing in the runner are not looked at, so a test that needs them finished must check the
    // runner too.
    bool Idle() const
    {
        return _pending.empty() && (_board == nullptr || _board->BattleQueue.IsEmpty()) &&
               (client == nullptr || !client->HasPendingActions());
    }

protected:
    void OnRefresh() override {}
    void OnFrame() override
    {
        Widget::OnFrame();
        // A view that is not the current one leaves the mirror, the shared runner and the queue
        // alone.
        if (UI::BoardUI() == this && runLoop)
            Loop();
    }

public:
    // Set to false, it stops the frame step from running the loop, so a test can call Loop itself
    // and look at the state between steps.
    bool runLoop = true;

private:
    // Gives a card a view, from the pool if one is free; entities that are not cards are ignored,
    // since their views come from Build.
    void OnEntityAdded(GameEntity* entity)
    {
        Card* card = EntityAs<Card>(entity);
        if (card == nullptr)
            return;
        SceneObject* object = nullptr;
        if (!_pool.empty()) {
            object = _pool.back();
            _pool.pop_back();
            object->GetTransform().SetParent(&GetTransform(), false);
        } else {
            object = makeCardObject ? makeCardObject(GetTransform()) : &GetEngine().CreateObject("Card", &GetTransform());
            if (object->Get<CardUI>() == nullptr)
                object->Add<CardUI>();
        }
        // A pooled object still has the transform of its last card, so position, rotation and
        // scale are all reset, as is the card state below, before the new card is attached.
        object->GetTransform().SetLocalPosition({0, 0, 5000});
        object->GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
        object->GetTransform().SetLocalScale(glm::vec3(1));
        CardUI* view = object->Get<CardUI>();
        view->SetCardState(CardUI::State::None);
        view->AttachGameEntity(card, true);
        object->SetActive(true);
        activeCards.push_back(view);
    }
    // Ends the view of an entity; one without a view is ignored. Card views are cleared and kept
    // for reuse, while views of other kinds are destroyed with their object.
    void RemoveFromGame(GameEntity* entity)
    {
        GameEntityUI* view = _views.Find(*entity);
        if (view == nullptr)
            return;
        view->Clear();
        if (auto* card = dynamic_cast<CardUI*>(view)) {
            // Leaves the active list before the object enters the pool, so one object is never in
            // both.
            std::erase(activeCards, card);
            card->Owner().SetActive(false);
            card->GetTransform().SetParent(nullptr, false);
            _pool.push_back(&card->Owner());
        } else {
            view->Owner().Destroy();
        }
    }

    Board* _board = nullptr; // owned by the mirror
    EntityViewMap<GameEntityUI> _views;
    // Moves waiting for the board's queue, oldest first; the view owns them until Loop passes them
    // on.
    std::vector<std::unique_ptr<IAction>> _pending;
    std::vector<std::function<void()>> _callOnUpdate;
    // Each object in here is inactive, has no parent and already carries a CardUI, which is why
    // OnEntityAdded adds one only to new objects.
    std::vector<SceneObject*> _pool; // objects owned by the scene
};

} // namespace qel::test
