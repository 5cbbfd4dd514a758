#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include "foundation/core/Event.h"

#include <functional>

#include <glm/vec2.hpp>

namespace qel {

class Camera;
class Renderer;
class SceneObject;

// The main camera's controller, kept across scene loads from the moment it wakes. It fits the
// orthographic camera to the world bounds of one authored renderer (`scaleToShow`) so that the
// whole sprite shows on any screen shape: a screen narrower than the sprite gets the size that
// shows its whole width, any other its height; it fits again when the screen changes by a pixel
// or more. It covers scene changes with fades of the full-screen `fadescreen` sprite (an object
// with a sprite colour): out to black in 0.1 s before a change, and in from black in 0.1 s
// after every loaded scene except "LoadingScene". Owned by its object; main thread only.
class CameraController final : public Component {
public:
    static constexpr float FadeSeconds = 0.1f;

    // Fits the camera to `target`'s world bounds (nothing without a camera, a target, or a
    // screen or bounds of no height).
    void FitToSprite(Renderer* target);
    // Fades to black from transparent, starting now; `callback` (which loads the next scene)
    // runs when the fade has completed. Without a fade sprite it runs in the next tween pass.
    void OnSceneChange(std::function<void()> callback);

    Camera* SceneCamera() const { return sceneCamera.Get(); }
    glm::vec2 ScreenDimensions() const { return screenDimensions; }

    void VisitFields(FieldVisitor& visitor) override;

    // The orthographic size that fits bounds bx x by on a w x h screen.
    static float FitSize(float w, float h, float bx, float by);

protected:
    void OnWake() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    void FadeIn();

    Ref<Camera> sceneCamera;
    Ref<Renderer> scaleToShow;
    glm::vec2 screenDimensions{0.0f};
    Ref<SceneObject> fadescreen;
    EventToken _sceneLoaded = 0;
};

} // namespace qel
