/*
 * Keeps the orthographic camera sized to one sprite and covers scene changes with a black fade.
 * Sizing runs at start and then from a per-frame comparison with the last recorded screen size.
 * Both fades share one sprite: a caller starts the fade-out and gets its callback at the end, and
 * the scene-loaded subscription, held from wake to destruction, starts the fade back in.
 */
#include "battle/view/CameraController.h"

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/prefabs/FieldVisitor.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/session/GameSession.h"
#include "engine/views/ISpriteColour.h"

#include <cmath>

namespace qel {

namespace {

// Both colours are black and differ only in alpha, so a fade passes through no other tint.
constexpr Colour ClearBlack{0, 0, 0, 0};
constexpr Colour OpaqueBlack{0, 0, 0, 1};

} // namespace

void CameraController::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("scaleToShow", scaleToShow);
    visitor.Field("fadescreen", fadescreen);
}

float CameraController::FitSize(float w, float h, float bx, float by)
{
    // The orthographic size is half the visible height. For 1 x 1 bounds on a 1 x 2 screen, the
    // aspect 0.5 is below 1, so the size is 1 / 0.5 * 1 / 2 = 1: the view is 2 high and 2 * 0.5 =
    // 1 wide, just the sprite's width. A 2 x 1 screen gives 0.5, a view 1 high.
    if (w / h < bx / by)
        return (bx / by) / (w / h) * by / 2.0f; // narrower than the sprite: its whole width
    return by / 2.0f;
}

void CameraController::FitToSprite(Renderer* target)
{
    const glm::vec2 screen = GetEngine().GetScreen().Size();
    // Recorded before the early returns, so OnFrame does not retry an impossible fit on every
    // frame but waits for the next screen change.
    screenDimensions = screen;
    Camera* camera = sceneCamera.Get();
    if (!camera || !target)
        return;
    const glm::vec3 size = target->WorldBounds().Size();
    // Written as !(x > 0) so that NaN is rejected along with zero and negative sizes; FitSize
    // divides by the screen's width and height and by the bounds' height.
    if (!(screen.x > 0.0f) || !(screen.y > 0.0f) || !(size.x > 0.0f) || !(size.y > 0.0f))
        return;
    camera->SetOrthographicSize(FitSize(screen.x, screen.y, size.x, size.y));
}

void CameraController::OnWake()
{
    GameSession::PreserveOnLoad(Owner());
    // The handler captures a Ref that it tests before use, not a bare this, so a call after the
    // controller is gone does nothing.
    Ref<CameraController> self(this);
    _sceneLoaded = GetEngine().Scenes().SceneLoaded().Subscribe([self](Scene& scene, LoadSceneMode) {
        if (self && scene.Name() != "LoadingScene")
            self->FadeIn();
    });
}

void CameraController::OnDestroyed()
{
    GetEngine().Scenes().SceneLoaded().Unsubscribe(_sceneLoaded);
    _sceneLoaded = 0;
}

void CameraController::OnStart()
{
    sceneCamera = Get<Camera>();
    FitToSprite(scaleToShow.Get());
}

void CameraController::OnFrame()
{
    const glm::vec2 screen = GetEngine().GetScreen().Size();
    if (std::abs(screen.x - screenDimensions.x) >= 1.0f || std::abs(screen.y - screenDimensions.y) >= 1.0f)
        FitToSprite(scaleToShow.Get());
}

void CameraController::OnSceneChange(std::function<void()> callback)
{
    SceneObject* fade = fadescreen.Get();
    ISpriteColour* colour = fade ? fade->Get<ISpriteColour>() : nullptr;
    Tweens& tweens = GetEngine().GetTweens();
    if (!colour) {
        // A zero-length tween whose setter does nothing: it serves only to deliver the callback
        // from the tween pass instead of from inside this call.
        tweens.To(Owner(), [] { return 0.0f; }, [](float) {}, 1.0f, 0.0f).OnComplete(std::move(callback));
        return;
    }
    // A fade-in may still be running on this sprite; unless it is stopped, two tweens would write
    // the same colour.
    tweens.KillAll(*fade);
    colour->SetSpriteColour(ClearBlack);
    Ref<SceneObject> target(fade);
    tweens
        .ColourTo(
            *fade, [target] { return target->Get<ISpriteColour>()->SpriteColour(); },
            [target](Colour c) { target->Get<ISpriteColour>()->SetSpriteColour(c); }, OpaqueBlack, FadeSeconds)
        .OnComplete(std::move(callback));
}

void CameraController::FadeIn()
{
    SceneObject* fade = fadescreen.Get();
    ISpriteColour* colour = fade ? fade->Get<ISpriteColour>() : nullptr;
    if (!colour)
        return;
    Tweens& tweens = GetEngine().GetTweens();
    tweens.KillAll(*fade);
    // Starts from full black whatever colour the sprite holds, so a scene loaded without a
    // fade-out before it is covered too.
    colour->SetSpriteColour(OpaqueBlack);
    Ref<SceneObject> target(fade);
    tweens.ColourTo(
        *fade, [target] { return target->Get<ISpriteColour>()->SpriteColour(); },
        [target](Colour c) { target->Get<ISpriteColour>()->SetSpriteColour(c); }, ClearBlack, FadeSeconds);
}

} // namespace qel
