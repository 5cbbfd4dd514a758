/*
 * Links views to board entities through the map of the current board view, and answers for the
 * entity's position, badges and sort order. AttachGameEntity stores the entity, optionally binds
 * it in the map and then calls the attach hook; Clear undoes this. CanBeRefreshed checks that the
 * entity belongs to the board on screen. The free function at the end turns hand and quarter slots
 * into placements.
 */
#include "battle/view/GameEntityUI.h"

#include "battle/view/EntityViewMap.h"
#include "battle/view/HandUI.h"
#include "battle/view/TableQuarterUI.h"
#include "engine/animation/Animator.h"
#include "engine/core/ObjectLog.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "rules/board/Board.h"
#include "rules/board/GameEntity.h"
#include "rules/board/Hero.h"

#include <glm/gtc/quaternion.hpp>

namespace qel {

GameEntityUI* GameEntityUI::ViewOf(const ::qel::GameEntity* entity)
{
    if (entity == nullptr)
        return nullptr;
    UI::IBoardUI* board = UI::BoardUI();
    return board ? board->EntityViews().Find(*entity) : nullptr;
}

void GameEntityUI::AttachGameEntity(::qel::GameEntity* gameEntity, bool setAsGameEntityUI)
{
    _gameEntity = gameEntity;
    // A mark belonged to the entity shown before (an aim dropped with its board leaves it).
    _isPossibleTarget = false;
    // The link is made before the hook below, so code run from the hook can already find this view
    // through ViewOf. The hook runs for a null entity too.
    if (setAsGameEntityUI && gameEntity != nullptr)
        if (UI::IBoardUI* board = UI::BoardUI())
            board->EntityViews().Bind(*gameEntity, *this);
    OnGameEntityAttached();
}

void GameEntityUI::OnWake()
{
    Widget::OnWake();
    _animator = Owner().Get<Animator>();
}

void GameEntityUI::OnGameEntityAttached()
{
    Refresh(false, REFRESH_FLAG_ALL);
}

glm::vec3 GameEntityUI::GetElementPosition(UI::Elements elemType) const
{
    if (elemType != UI::Elements::center)
        return glm::vec3(0.0f);
    // The collider's centre can differ from the object's pivot, so it is preferred whenever there
    // is one.
    if (const auto* collider = Owner().Get<Collider2D>())
        return collider->WorldBounds().center;
    return GetTransform().Position();
}

SceneObject* GameEntityUI::GetElement(UI::Elements element)
{
    return element == UI::Elements::center ? &Owner() : nullptr;
}

void GameEntityUI::SetSortOrder(std::int32_t value)
{
    // Stored first, so SortOrder answers correctly even without a sorting group.
    _sortOrder = value;
    if (auto* group = Owner().Get<SortGroup>())
        group->SetSortingOrder(value);
}

void GameEntityUI::Clear()
{
    if (_gameEntity != nullptr)
        if (UI::IBoardUI* board = UI::BoardUI())
            if (board->EntityViews().Find(*_gameEntity) == this)
                board->EntityViews().Unbind(*_gameEntity);
    // Done before the entity is dropped, because CanBeRefreshed refuses a view without one.
    SetPossibleTarget(false);
    _gameEntity = nullptr;
}

void GameEntityUI::RemoveFromGame()
{
    if (_gameEntity != nullptr && _gameEntity->GetBoard() != nullptr) {
        // On this path the view neither clears nor destroys itself; that is left to whoever
        // handles the event.
        _gameEntity->GetBoard()->Events.RemoveFromGame.Dispatch(_gameEntity);
        return;
    }
    ObjectLog::Warning("GameEntityUI without GameEntity", this);
    Clear();
    Owner().Destroy();
}

void GameEntityUI::SetPossibleTarget(bool isPossibleTarget)
{
    _isPossibleTarget = isPossibleTarget;
    Refresh(true, REFRESH_FLAG_SELECTION);
}

std::string GameEntityUI::ToString() const
{
    return "(" + std::string(TypeName()) + " GameEntity=" + (_gameEntity ? _gameEntity->ToString() : std::string()) + ")";
}

// Each link from entity to hero to board may be null, and any gap means no redraw. A view still
// holding an entity of a board other than the attached one is refused as well.
bool GameEntityUI::CanBeRefreshed()
{
    if (_gameEntity == nullptr)
        return false;
    const Hero* owner = _gameEntity->GetHero();
    if (owner == nullptr)
        return false;
    const Board* board = owner->GetBoard();
    if (board == nullptr)
        return false;
    const UI::IBoardUI* view = UI::BoardUI();
    return view != nullptr && view->AttachedBoard() == board;
}

UI::UnitPlacement CalcCardLayoutPosition(GameEntityUI* at, std::int32_t count, std::int32_t index)
{
    UI::UnitPlacement placement;
    CardSlot slot;
    if (auto* hand = dynamic_cast<HandUI*>(at)) {
        slot = hand->GetCardPosition(index, count);
        // Replaces whatever order the hand gave the slot; a quarter's slot keeps its own.
        slot.sortOrder = 0;
    } else if (auto* quarter = dynamic_cast<TableQuarterUI*>(at)) {
        // The quarter's grid depends on the index alone, so count is ignored here, while the hand
        // needs it to spread its cards.
        slot = quarter->GetCardPosition(index);
    } else {
        return placement;
    }
    placement.position = slot.position;
    // The tilt is in degrees about the z axis: 90 becomes a quarter turn in the view's plane, with
    // w and z both about 0.707.
    placement.rotation = glm::angleAxis(glm::radians(slot.tilt), glm::vec3(0.0f, 0.0f, 1.0f));
    placement.scale = slot.scale;
    placement.sortOrder = slot.sortOrder;
    return placement;
}

SceneObject* GameEntityUI::BadgeElement(UI::Elements element, SceneObject* attack, SceneObject* health)
{
    switch (element) {
    case UI::Elements::attack:
        return attack;
    case UI::Elements::health:
        return health;
    case UI::Elements::center:
        return &Owner();
    default:
        return nullptr;
    }
}

glm::vec3 GameEntityUI::BadgeElementPosition(UI::Elements element, const SceneObject* attack,
                                             const SceneObject* health) const
{
    switch (element) {
    case UI::Elements::center:
        // The qualified call skips overrides, so a subclass can call this from its own
        // GetElementPosition without endless recursion.
        return GameEntityUI::GetElementPosition(element);
    case UI::Elements::attack:
        return attack ? attack->GetTransform().Position() : glm::vec3(0.0f);
    case UI::Elements::health:
        return health ? health->GetTransform().Position() : glm::vec3(0.0f);
    default:
        return glm::vec3(0.0f);
    }
}

} // namespace qel
