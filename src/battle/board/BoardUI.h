#pragma once

#include "battle/board/BoardUIConfig.h"
#include "battle/board/UIBoardStateManager.h"
#include "battle/view/EntityViewMap.h"
#include "battle/view/IBoardUI.h"
#include "engine/prefabs/AssetPath.h"
#include "ui/widgets/Widget.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qel {

class BattleHeroUI;
class Card;
class CardUI;
class GameEntity;
class GameObjectPool;
class Hero;
class HandUI;
class PlayerUI;
class SceneObject;
class Aura;

// The battle board view: the component of the battle scene that shows the client mirror's
// board and runs its battle loop (UIBoardStateManager) each frame while it is the current view.
// Binding a board binds the two sides' panels, castles, towers and table quarters below the
// view's object ("PlayerUI" and "OpponentUI", each with "Hero", "TableLeft", "TableRight",
// "Tower Left", "Tower Right"), the two hand views, and a pooled card view to every card.
//
// It becomes the current view (UI::BoardUI) when it starts and stops being current in Dispose or
// when destroyed. The board is owned by the client mirror and must stay alive while attached
// (the mirror detaches the view before it drops a board). Card view objects belong to the scene;
// the pool hands them out and the view destroys the pooled ones in Dispose. Main thread only.
class BoardUI final : public Widget, public UI::IBoardUI {
public:
    static constexpr const char* BOARD_ATTACHED_EVENT = "BoardAttached";

    BoardUI();
    ~BoardUI() override;

    // UI::IBoardUI
    void AttachBoard(Board* clientBoard) override;
    Board* AttachedBoard() const override { return _attachedBoard; }
    void ShowMessagePopup(const std::string& message) override;
    void AddCallOnUpdate(std::function<void()> action) override;
    void RefreshAll() override;
    void Dispose() override;
    UI::UnitPlacement CalcUnitPosition(GameEntityUI& at, std::int32_t count, std::int32_t index) override;
    HandUI* GetHand(CardSide side) override;
    Widget* GetHero(CardSide side) override;
    const std::vector<std::unique_ptr<IAction>>& PendingActions() const override { return _manager.PendingActions; }
    void AddPendingAction(std::unique_ptr<IAction> pendingAction) override;
    BoardUIConfig& Config() override { return _config; }
    EntityViewMap<GameEntityUI>& EntityViews() override { return _views; }

    // ::qel::IBoardUI (targeting)
    InputVector3 ScreenToWorldPoint(const InputVector3& screenPoint) const override;
    int ScreenWidth() const override;
    std::optional<InputVector3> WorldPositionOf(const GameEntity& entity) const override;

    UIBoardStateManager& Manager() { return _manager; }
    // The card views bound to cards now, in binding order.
    const std::vector<CardUI*>& ActiveCardUIs() const { return _activeCardUIs; }
    BattleHeroUI* HeroUI(CardSide side) const;
    PlayerUI* PlayerPanel(CardSide side) const;
    std::size_t PooledCardCount() const;

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnStart() override;
    void OnFrame() override;
    void OnDestroyed() override;
    void OnRefresh() override {}

private:
    struct Side {
        PlayerUI* panel = nullptr;   // components below the view's object
        BattleHeroUI* hero = nullptr;
    };
    Side AttachHero(SceneObject* object, Hero* hero, HandUI* hand);
    void OnEntityAdded(GameEntity* entity);
    void AddCard(Card& card);
    void OnAuraRemoved(const Aura& aura);
    void RemoveFromGame(GameEntity* entity);
    void Clean();

    AssetPath messagePopup;   // the message popup template; may be empty
    AssetPath cardTemplate;   // the card view template (a CardUI prefab)
    Ref<HandUI> _player1HandUI;
    Ref<HandUI> _player2HandUI;

    Board* _attachedBoard = nullptr; // owned by the client mirror
    UIBoardStateManager _manager;
    Side _player1;
    Side _player2;
    std::unique_ptr<GameObjectPool> _cardsPool; // made when the view starts
    std::vector<CardUI*> _activeCardUIs;        // components of pooled objects
    EntityViewMap<GameEntityUI> _views;
    BoardUIConfig _config;
    // The board's handlers hold this weakly (they are never unsubscribed; see the loop's).
    std::shared_ptr<BoardUI*> _token;
};

} // namespace qel
