/*
 * Turns the graphics hit on a canvas into objects that carry a tap listener, and remembers which
 * dispatcher it joined, so that it can leave that one even after another has become current.
 */
#include "ui/taps/CanvasRaycaster.h"

#include "engine/scene/SceneObject.h"
#include "engine/views/ICanvasGraphicRaycaster.h"
#include "ui/taps/TapController.h"

#include <algorithm>

namespace qel {

void CanvasRaycaster::Register()
{
    TapController* taps = TapController::current.Get();
    if (!taps)
        return;
    // The dispatcher holds a plain pointer to this, so a replaced one that is still alive must let
    // go of it first.
    if (TapController* old = _registeredWith.Get(); old && old != taps)
        old->RemoveRaycaster(*this);
    taps->AddRaycaster(*this);
    _registeredWith = taps;
}

void CanvasRaycaster::OnDisabled()
{
    if (TapController* taps = _registeredWith.Get())
        taps->RemoveRaycaster(*this);
    _registeredWith.Reset();
}

void CanvasRaycaster::PerformRaycast(glm::vec3 screenPoint, std::vector<SceneObject*>& addTo)
{
    auto* caster = Owner().Get<ICanvasGraphicRaycaster>();
    if (!caster)
        return;
    caster->GraphicRaycast({screenPoint.x, screenPoint.y}, results);
    for (SceneObject* hit : results) {
        SceneObject* object = hit;
        // With a label inside a button, the climb passes the label and stops at the button;
        // without a listener up to the root it ends at null and the hit is dropped.
        while (object && !object->Get<ITapListener>()) {
            const Transform* parent = object->GetTransform().Parent();
            object = parent ? &parent->Owner() : nullptr;
        }
        if (object && std::find(addTo.begin(), addTo.end(), object) == addTo.end())
            addTo.push_back(object);
    }
}

} // namespace qel
