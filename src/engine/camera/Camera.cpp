/*
 * Converts points between world, viewport and screen space for an orthographic view, and keeps the
 * engine's camera list current. World and viewport conversions go through the camera's rigid frame
 * and its half extents, while screen conversions scale by the pixel size. The world-to-screen pair
 * chains through viewport space, so both directions stay inverse to each other. Engine::Render
 * takes the same mapping as one matrix.
 */
#include "engine/camera/Camera.h"

#include "engine/camera/Screen.h"
#include "engine/core/Engine.h"
#include "engine/prefabs/FieldVisitor.h"
#include "engine/scene/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

namespace qel {

namespace {

// The camera's frame: position and rotation only (its scale does not stretch the view).
glm::mat4 CameraToWorld(const Transform& t)
{
    return glm::translate(glm::mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
}

} // namespace

const Screen& Camera::GetScreen() const
{
    return GetEngine().GetScreen();
}

float Camera::Aspect() const
{
    const Screen& screen = GetScreen();
    return static_cast<float>(screen.Width()) / static_cast<float>(screen.Height());
}

// Maps 0..1 to -1..1 and scales by the half extents. With half-height 5 on a 1080 by 1920 screen
// the aspect is 0.5625, so v.x = 1 lands 2.8125 units right of the centre.
glm::vec3 Camera::ViewportToWorldPoint(glm::vec3 v) const
{
    const float halfHeight = _orthographicSize;
    const float halfWidth = halfHeight * Aspect();
    const glm::vec3 local((v.x * 2.0f - 1.0f) * halfWidth, (v.y * 2.0f - 1.0f) * halfHeight, v.z);
    return glm::vec3(CameraToWorld(GetTransform()) * glm::vec4(local, 1.0f));
}

glm::vec3 Camera::WorldToViewportPoint(glm::vec3 w) const
{
    const glm::vec3 local = glm::vec3(glm::inverse(CameraToWorld(GetTransform())) * glm::vec4(w, 1.0f));
    const float halfHeight = _orthographicSize;
    const float halfWidth = halfHeight * Aspect();
    return {local.x / (2.0f * halfWidth) + 0.5f, local.y / (2.0f * halfHeight) + 0.5f, local.z};
}

glm::vec3 Camera::ScreenToViewportPoint(glm::vec3 s) const
{
    const Screen& screen = GetScreen();
    return {s.x / static_cast<float>(screen.Width()), s.y / static_cast<float>(screen.Height()), s.z};
}

glm::vec3 Camera::ViewportToScreenPoint(glm::vec3 v) const
{
    const Screen& screen = GetScreen();
    return {v.x * static_cast<float>(screen.Width()), v.y * static_cast<float>(screen.Height()), v.z};
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 s) const
{
    return ViewportToWorldPoint(ScreenToViewportPoint(s));
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 w) const
{
    return ViewportToScreenPoint(WorldToViewportPoint(w));
}

Ray Camera::ScreenPointToRay(glm::vec2 screenPoint) const
{
    Ray ray;
    ray.origin = ScreenToWorldPoint(glm::vec3(screenPoint, _nearClip));
    // The view is orthographic, so rays from all screen points are parallel; only the origin
    // depends on the point.
    ray.direction = glm::normalize(GetTransform().Rotation() * glm::vec3(0.0f, 0.0f, 1.0f));
    return ray;
}

glm::mat4 Camera::WorldToScreenMatrix() const
{
    const Screen& screen = GetScreen();
    const float w = static_cast<float>(screen.Width());
    const float h = static_cast<float>(screen.Height());
    const float halfHeight = _orthographicSize;
    const float halfWidth = halfHeight * Aspect();
    // Scales units to pixels first, then moves the centre to the middle of the screen. At
    // half-height 5 on 1080 by 1920, both axes get 192 pixels per unit; z keeps its depth.
    const glm::mat4 toScreen = glm::translate(glm::mat4(1.0f), glm::vec3(w * 0.5f, h * 0.5f, 0.0f)) *
                               glm::scale(glm::mat4(1.0f), glm::vec3(w / (2.0f * halfWidth), h / (2.0f * halfHeight), 1.0f));
    return toScreen * glm::inverse(CameraToWorld(GetTransform()));
}

void Camera::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("orthographicSize", _orthographicSize);
    visitor.Field("nearClip", _nearClip);
    visitor.Field("farClip", _farClip);
    visitor.Field("isMain", _isMain);
    visitor.Field("clearColour", _clearColour);
}

void Camera::OnLiveStateChanged(bool live)
{
    // Appending on enable and erasing without reordering keeps enable order, which MainCamera
    // relies on to pick the first match.
    auto& cameras = GetEngine()._cameras;
    if (live)
        cameras.push_back(this);
    else
        cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
}

} // namespace qel
