#pragma once

#include "engine/core/Ref.h"

#include <vector>

namespace qel {

class SceneObject;

// The scene objects kept alive across scene loads for the whole run, and the one operation that
// tears them all down when the client restarts itself. Static; main thread only.
class GameSession {
public:
    // Adds `obj` to Objects (a set: twice keeps it once) and moves it, with its root's whole
    // tree, into its engine's kept scene so that loading another scene does not destroy it.
    static void PreserveOnLoad(SceneObject& obj);

    // Requests destruction of every object in Objects that still exists (taking effect in the
    // destroy pass at the end of the frame), then empties the set.
    static void Destroy();

    // The kept objects (destroyed ones included until Destroy empties the set; their handles
    // test false).
    static const std::vector<Ref<SceneObject>>& Objects();
};

} // namespace qel
