/*
 * Decides for the tap dispatcher whether a listener may be tapped. Enabling registers the filter
 * with the current dispatcher, and disabling removes it from that same one even if another has
 * become current. A filter run first prunes destroyed entries, then asks the switch, the whitelist
 * and the top layer in that order; with no whitelist and no layers left, everything passes unless
 * the switch is on.
 */
#include "ui/restrictions/TapControllerRestrictions.h"

#include "engine/core/ObjectLog.h"
#include "ui/taps/TapController.h"

#include <algorithm>

namespace qel {

void TapControllerRestrictions::OnWake()
{
    _current = this;
}

void TapControllerRestrictions::OnEnabled()
{
    TapController* taps = TapController::current.Get();
    if (!taps) {
        ObjectLog::Error("No tap controller: the tap restrictions are not applied", this);
        return;
    }
    taps->AddFilter(TapFilter::Of<&TapControllerRestrictions::TapFilter>(*this));
    _registeredWith = taps;
}

void TapControllerRestrictions::OnDisabled()
{
    if (TapController* taps = _registeredWith.Get())
        taps->RemoveFilter(TapFilter::Of<&TapControllerRestrictions::TapFilter>(*this));
    _registeredWith.Reset();
}

void TapControllerRestrictions::AddAllowedLayer(ITapLayer& layer)
{
    // A destroyed layer's entry can hold the same address as a new layer created in its place.
    // Left in, it would count as a duplicate below and the new layer would not be pushed.
    std::erase_if(_allowedLayers, [&](const auto& l) { return l.Address() == &layer && !l; });
    if (std::none_of(_allowedLayers.begin(), _allowedLayers.end(), [&](const auto& l) { return l.Address() == &layer; }))
        _allowedLayers.emplace_back(&layer);
}

void TapControllerRestrictions::RemoveAllowedLayer(ITapLayer& layer)
{
    std::erase_if(_allowedLayers, [&](const auto& l) { return l.Address() == &layer; });
}

void TapControllerRestrictions::AddAllowedControl(SceneObject& control)
{
    const Ref<SceneObject> ref(control);
    if (std::find(_allowedControls.begin(), _allowedControls.end(), ref) == _allowedControls.end())
        _allowedControls.push_back(ref);
}

void TapControllerRestrictions::ClearAllowedControls()
{
    _allowedControls.clear();
}

bool TapControllerRestrictions::TapFilter(ITapListener& listener)
{
    std::erase_if(_allowedLayers, [](const auto& l) { return !l; });
    std::erase_if(_allowedControls, [](const Ref<SceneObject>& c) { return !c; });
    if (_disableAll)
        return false;
    if (_allowedControls.empty() && _allowedLayers.empty())
        return true;

    // A listener that is not a component has no object to compare, so it is refused as soon as a
    // whitelist entry or a layer exists.
    const auto* component = dynamic_cast<const Component*>(&listener);
    const SceneObject* object = component ? &component->Owner() : nullptr;
    if (object && std::any_of(_allowedControls.begin(), _allowedControls.end(),
                              [&](const Ref<SceneObject>& c) { return c.Get() == object; }))
        return true;
    if (_allowedLayers.empty() || !object)
        return false;

    // The layer may remove itself while it answers; it stays alive (its owner keeps it).
    ITapLayer* top = _allowedLayers.back().Get();
    if (!top->IsTapAllowed(*object))
        return false;
    // Whitelisted controls inside the top layer narrow it to themselves: if the layer allows A and
    // B and only A is whitelisted, A has already passed above and B is refused here.
    for (std::size_t i = 0; i < _allowedControls.size(); ++i)
        if (SceneObject* control = _allowedControls[i].Get(); control && top->IsTapAllowed(*control))
            return false;
    return true;
}

} // namespace qel
