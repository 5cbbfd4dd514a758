/*
 * Each frame Update asks the current selector which entities and slots the possible target would
 * affect, then reconciles that answer with what the previous frame left behind. UpdateTargets
 * turns the difference between two entity sets into mark changes, and UpdateSlotPointers pairs
 * existing markers with wanted slots before making new ones. Complete reuses the entity comparison
 * with an empty set to take the marks down, then destroys the markers.
 */
#include "battle/targeting/HighlightTargetsAnimation.h"

#include "battle/targeting/SlotPointerUI.h"
#include "battle/view/GameEntityUI.h"
#include "battle/view/IBoardUI.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneObject.h"
#include "rules/board/Board.h"
#include "rules/cards/Card.h"
#include "rules/presentation/ITargetSelectorUI.h"
#include "rules/targeting/TargetManager.h"
#include "ui/facade/UIGameInfo.h"

#include <algorithm>

namespace qel {
namespace {

template <class T>
bool Contains(const std::vector<T>& list, const T& value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

void Mark(GameEntity* entity, bool mark)
{
    // An entity without a view is skipped, so the lists may hold entities that show no mark.
    if (GameEntityUI* view = GameEntityUI::ViewOf(entity))
        view->SetPossibleTarget(mark);
}

} // namespace

bool HighlightTargetsAnimation::Update()
{
    if (_isCompleted)
        return false;
    ITargetSelectorUI* selector = TargetManager::CurrentTargetSelector();
    // Marks and markers stay as they are on this exit; Complete takes them down.
    if (selector == nullptr)
        return false;
    if (TargetManager::IsAtPlayableScreenPart()) {
        GameEntity* target = TargetManager::GetPossibleTarget();
        selector->GetAffectedEntites(target, _newTargets);
        std::vector<CardLocation> slots;
        selector->GetAffectedSlots(target, slots);
        // _slots may still hold slots that got a marker last frame, so slots are merged without
        // duplicates: a marker spends only one entry, and a second equal entry would get a second
        // marker.
        for (const CardLocation& slot : slots)
            if (!Contains(_slots, slot))
                _slots.push_back(slot);
    } else {
        // With both lists empty, the two comparisons below remove every mark and marker in this
        // same frame.
        _newTargets.clear();
        _slots.clear();
    }
    UpdateTargets();
    UIGameInfo* info = UIGameInfo::current.Get();
    if (info != nullptr && !info->slotPointer.Empty())
        UpdateSlotPointers();
    return true;
}

void HighlightTargetsAnimation::UpdateTargets()
{
    // With A and B marked and B and C affected now, A is unmarked, C is marked and B is not
    // touched.
    for (GameEntity* entity : _targets)
        if (!Contains(_newTargets, entity))
            Mark(entity, false);
    for (GameEntity* entity : _newTargets)
        if (!Contains(_targets, entity))
            Mark(entity, true);
    // The swap makes this frame's set the one the next frame compares with; the old set, now in
    // _newTargets, is then dropped.
    _targets.swap(_newTargets);
    _newTargets.clear();
}

void HighlightTargetsAnimation::UpdateSlotPointers()
{
    // Occupied slots never get a marker.
    UI::IBoardUI* view = UI::BoardUI();
    // Erasing an occupied slot also removes a marker already standing there, since it finds no
    // match in the loop below.
    if (const Board* board = view ? view->AttachedBoard() : nullptr)
        for (const Card* card : board->GetTableCards(CardPosition::TableAny, CardSide::Any, false, false))
            std::erase(_slots, card->Location());
    // A marker whose slot is still wanted stays (and its slot entry is spent); the others go.
    for (auto it = _slotPointers.begin(); it != _slotPointers.end();) {
        SceneObject* marker = it->Get();
        const SlotPointerUI* pointer = marker ? marker->Get<SlotPointerUI>() : nullptr;
        // An entry whose marker or SlotPointerUI is gone matches no slot, so it is dropped from
        // the list.
        const auto slot = pointer ? std::find(_slots.begin(), _slots.end(), pointer->Location()) : _slots.end();
        if (slot != _slots.end()) {
            _slots.erase(slot);
            ++it;
            continue;
        }
        if (marker != nullptr)
            marker->Destroy();
        it = _slotPointers.erase(it);
    }
    // The slots left get new markers and stay in _slots for the next frame's comparison: a new
    // marker is kept through the next frame even when its slot is not reached there.
    UIGameInfo* info = UIGameInfo::current.Get();
    Engine* engine = info ? &info->GetEngine() : nullptr;
    // Example: a slot reached only in frame 1 gets its marker there and stays listed; frame 2
    // matches the marker and spends the entry; frame 3 finds no entry and destroys the marker.
    for (auto it = _slots.begin(); it != _slots.end();) {
        SceneObject* marker = engine ? engine->Instantiate(info->slotPointer.path) : nullptr;
        if (marker == nullptr) {
            // A slot whose marker could not be made is forgotten, and is tried again only when the
            // selector reports it again.
            it = _slots.erase(it);
            continue;
        }
        marker->Add<SlotPointerUI>().AttachLocation(*it);
        _slotPointers.emplace_back(marker);
        ++it;
    }
}

std::vector<SceneObject*> HighlightTargetsAnimation::SlotMarkers() const
{
    std::vector<SceneObject*> markers;
    for (const Ref<SceneObject>& marker : _slotPointers)
        if (SceneObject* object = marker.Get())
            markers.push_back(object);
    return markers;
}

void HighlightTargetsAnimation::Complete(bool)
{
    // Set first so that a later Update does nothing. A second call finds the lists empty and
    // changes nothing.
    _isCompleted = true;
    _newTargets.clear();
    UpdateTargets();
    _slots.clear();
    for (const Ref<SceneObject>& marker : _slotPointers)
        if (SceneObject* object = marker.Get())
            object->Destroy();
    _slotPointers.clear();
}

} // namespace qel
