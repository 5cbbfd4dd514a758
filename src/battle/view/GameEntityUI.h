#pragma once

#include "battle/view/IBoardUI.h"
#include "ui/widgets/Widget.h"

#include <cstdint>
#include <string>

#include <glm/vec3.hpp>

namespace qel {

class Animator;
class GameEntity;
class SceneObject;

// Base of every battle entity view (card, hero castle, tower, table quarter, hand): binds the
// view to one entity of the shown board and answers where the entity's parts are on screen.
// The entity is owned by its board; the board view unbinds (Clear) every view before the board
// goes, so the pointer never outlives it. The entity's view link is the board view's map by
// network id (AttachGameEntity with setAsGameEntityUI binds it, Clear unbinds it). A view
// redraws only while its entity's board is the board shown. Main thread only.
class GameEntityUI : public Widget {
public:
    static constexpr std::int32_t REFRESH_FLAG_BASE = 1;
    static constexpr std::int32_t REFRESH_FLAG_SELECTION = 2;

    // The view bound to `entity` in the current board view's map, or null (no view, no board
    // view, or the view was destroyed).
    static GameEntityUI* ViewOf(const ::qel::GameEntity* entity);

    ::qel::GameEntity* GameEntity() const { return _gameEntity; }
    // Binds the view (setAsGameEntityUI: also the entity's view link), then OnGameEntityAttached.
    virtual void AttachGameEntity(::qel::GameEntity* gameEntity, bool setAsGameEntityUI);
    SceneObject& Object() const { return Owner(); }

    // World position of a part: the centre of the 2D collider's bounds (else the object's
    // position) for center, the zero vector for the others in this base view.
    virtual glm::vec3 GetElementPosition(UI::Elements elemType) const;
    // The view's own object for center, null otherwise.
    virtual SceneObject* GetElement(UI::Elements element);
    // For views with attack and health badges (castles, towers): the badge objects for attack
    // and health, the view's own object for center, null otherwise; and their world positions
    // (the centre's as GetElementPosition, a missing badge or another part the zero vector).
    SceneObject* BadgeElement(UI::Elements element, SceneObject* attack, SceneObject* health);
    glm::vec3 BadgeElementPosition(UI::Elements element, const SceneObject* attack, const SceneObject* health) const;
    // The draw order of the view's sorting group (kept for a view without one).
    virtual void SetSortOrder(std::int32_t value);
    std::int32_t SortOrder() const { return _sortOrder; }
    // Unbinds: the entity's view link when it points here, the possible-target mark, the entity.
    virtual void Clear();
    // Hands the view back to the board view through the entity's board (RemoveFromGame event);
    // without an entity: warning "GameEntityUI without GameEntity", cleared and destroyed.
    void RemoveFromGame();
    void SetPossibleTarget(bool isPossibleTarget);
    bool IsPossibleTarget() const { return _isPossibleTarget; }
    // "(<type> GameEntity=<entity>)".
    virtual std::string ToString() const;

protected:
    // Marks this view (not its children) for a full redraw.
    virtual void OnGameEntityAttached();
    bool CanBeRefreshed() override;
    void OnRefresh() override {}
    // The widget's wake, then the object's animator is taken for the subclasses.
    void OnWake() override;

    Ref<Animator> _animator; // a component of this view's object, or none
    bool _isPossibleTarget = false;

private:
    ::qel::GameEntity* _gameEntity = nullptr; // owned by its board (see above)
    std::int32_t _sortOrder = 0;
};

// Where the index-th of `count` units goes inside a container view (the board view's
// CalcUnitPosition): the hand's fan slot (sort order 0) or the quarter's grid slot; the defaults
// for any other view or none.
UI::UnitPlacement CalcCardLayoutPosition(GameEntityUI* at, std::int32_t count, std::int32_t index);

} // namespace qel
