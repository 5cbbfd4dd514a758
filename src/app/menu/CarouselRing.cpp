/*
 * Keeps a list of scene objects whose order is the slot order, and turns it one step at a time. A
 * shift drops the element at one end and makes a new one at the other, which renumbers the rest
 * without moving them. Roll comes after the shift: it reads the new numbering and animates each
 * element from where it stands to the anchor it now belongs to. Dropped elements leave through
 * Dispose, which destroys them at once or leaves that to a routine.
 */
#include "app/menu/CarouselRing.h"

#include "engine/core/Engine.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tweens/Tweens.h"

namespace qel {

Ref<SceneObject> CarouselRing::Make(const std::vector<Ref<SceneObject>>& positions, std::size_t slot)
{
    // A null result is still stored by the callers, so the list index stays equal to the slot
    // number.
    SceneObject* element = _factory ? _factory() : nullptr;
    if (!element)
        return {};
    if (slot < positions.size() && positions[slot]) {
        element->GetTransform().SetLocalPosition(positions[slot]->GetTransform().LocalPosition());
        element->GetTransform().SetLocalScale(positions[slot]->GetTransform().LocalScale());
    }
    if (slot == 0 || slot + 1 == positions.size())
        element->SetActive(false);
    return Ref<SceneObject>(*element);
}

void CarouselRing::Build(const std::vector<Ref<SceneObject>>& positions)
{
    for (std::size_t slot = 0; slot < positions.size(); ++slot)
        _elements.push_back(Make(positions, slot));
}

void CarouselRing::ShiftLeft(const std::vector<Ref<SceneObject>>& positions)
{
    if (positions.empty())
        return;
    if (!_elements.empty()) {
        Dispose(std::move(_elements.front()));
        _elements.pop_front();
    }
    _elements.push_back(Make(positions, positions.size() - 1));
}

void CarouselRing::ShiftRight(const std::vector<Ref<SceneObject>>& positions)
{
    if (positions.empty())
        return;
    if (!_elements.empty()) {
        Dispose(std::move(_elements.back()));
        _elements.pop_back();
    }
    _elements.push_front(Make(positions, 0));
}

void CarouselRing::Roll(const std::vector<Ref<SceneObject>>& positions, float tweenTime)
{
    Tweens& tweens = _host.GetEngine().GetTweens();
    std::size_t slot = 0;
    for (const Ref<SceneObject>& ref : _elements) {
        // Counted before any skip, so a null element still uses up its slot.
        const std::size_t i = slot++;
        SceneObject* element = ref.Get();
        if (!element || i >= positions.size() || !positions[i])
            continue;
        const bool wing = i == 0 || i + 1 == positions.size();
        // An inactive wing is the one a shift has just made, already on its anchor. With five
        // slots, after ShiftLeft the element from slot 1 slides to 0 and then hides, the old wing
        // from slot 4 appears at 3, and the new one at 4 is left alone.
        if (wing && !element->ActiveSelf())
            continue;
        // Tweens left from an interrupted roll would otherwise drive the same transform as the new
        // ones.
        tweens.KillAll(*element, false);
        Transform& target = positions[i]->GetTransform();
        Transform& transform = element->GetTransform();
        TweenSequence group = tweens.Sequence(*element);
        group.Insert(0, tweens.LocalMove(transform, target.LocalPosition(), tweenTime));
        group.Insert(0, tweens.ScaleTo(transform, target.LocalScale(), tweenTime));
        if (wing)
            group.OnComplete([element = Ref<SceneObject>(*element)] {
                if (element)
                    element->SetActive(false);
            });
        else
            element->SetActive(true);
    }
}

bool CarouselRing::IsTweening() const
{
    const Tweens& tweens = _host.GetEngine().GetTweens();
    for (const Ref<SceneObject>& element : _elements)
        if (element && tweens.IsTweening(*element))
            return true;
    return false;
}

void CarouselRing::Dispose(Ref<SceneObject> element)
{
    if (!element)
        return;
    if (!_host.IsActiveAndEnabled()) {
        // No routine can run on a sleeping host, and nothing animates it there either.
        element->Destroy();
        return;
    }
    // Listed before the routine starts, so DisposePendingNow can find it whenever the host goes to
    // sleep.
    _disposing.push_back(element);
    _host.StartRoutine(DisposeWhenStill(std::move(element)));
}

Routine CarouselRing::DisposeWhenStill(Ref<SceneObject> element)
{
    const Tweens& tweens = _host.GetEngine().GetTweens();
    while (element && tweens.IsTweening(*element))
        co_await NextFrame{};
    std::erase_if(_disposing, [&](const Ref<SceneObject>& e) { return !e || e.Get() == element.Get(); });
    if (element)
        element->Destroy();
}

void CarouselRing::DisposePendingNow()
{
    // The loop runs over a local list, so a change to _disposing while elements are destroyed
    // cannot disturb it.
    std::vector<Ref<SceneObject>> pending = std::move(_disposing);
    _disposing.clear();
    for (const Ref<SceneObject>& element : pending)
        if (element)
            element->Destroy();
}

} // namespace qel
