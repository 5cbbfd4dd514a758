#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "ui/taps/InterfaceRef.h"

#include <vector>

namespace qel {

class ITapListener;
class TapController;

// The scene's tap restrictions: a filter of the dispatcher with three inputs. A switch that
// rejects every listener; a whitelist of objects (the tutorial's controls) that are always
// tappable; and a stack of modal tap layers, the top one deciding what else may be tapped (and
// losing that power while a whitelisted control lies inside it). Layers and whitelisted objects
// are not owned; destroyed ones drop out when the filter next runs. Main thread only.
class TapControllerRestrictions final : public Component {
public:
    // A modal tap layer: while it is on top of the stack, only objects it allows can be tapped.
    class ITapLayer {
    public:
        virtual ~ITapLayer() = default;
        // May remove the layer from the stack during the call.
        virtual bool IsTapAllowed(const SceneObject& childObject) = 0;
    };

    // The instance that woke last (none once destroyed).
    static Ref<TapControllerRestrictions> Current() { return _current; }

    // Pushes on top; a layer already present keeps its place.
    void AddAllowedLayer(ITapLayer& layer);
    void RemoveAllowedLayer(ITapLayer& layer);
    void AddAllowedControl(SceneObject& control);
    void ClearAllowedControls();
    void SetDisableAll(bool disableAll) { _disableAll = disableAll; }

    // The filter registered with the dispatcher while this is enabled.
    bool TapFilter(ITapListener& listener);

protected:
    void OnWake() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    static inline Ref<TapControllerRestrictions> _current;

    std::vector<InterfaceRef<ITapLayer>> _allowedLayers; // a stack: the last is on top
    std::vector<Ref<SceneObject>> _allowedControls;
    bool _disableAll = false;
    Ref<TapController> _registeredWith; // the dispatcher holding our filter
};

} // namespace qel
