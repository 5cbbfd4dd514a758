#pragma once

#include "engine/maths/Colour.h"
#include "engine/maths/Ray.h"
#include "engine/scene/Component.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace qel {

class Screen;

// An orthographic camera. It looks along its object's local +z with +y up; its view spans
// `OrthographicSize` world units from the centre to the top edge (the half-height) and half
// that times the screen's aspect (width / height) to the side edge. Screen points are pixels
// with the origin at the bottom left, viewport points run 0..1 across the screen, and the z of
// both is the distance in front of the camera along its view. The main camera is the live
// camera with `IsMain` set that was enabled first.
class Camera : public Component {
public:
    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float halfHeight) { _orthographicSize = halfHeight; }
    float NearClip() const { return _nearClip; }
    void SetNearClip(float distance) { _nearClip = distance; }
    float FarClip() const { return _farClip; }
    void SetFarClip(float distance) { _farClip = distance; }
    bool IsMain() const { return _isMain; }
    void SetIsMain(bool isMain) { _isMain = isMain; }
    Colour ClearColour() const { return _clearColour; }
    void SetClearColour(Colour colour) { _clearColour = colour; }

    float Aspect() const;

    glm::vec3 ScreenToWorldPoint(glm::vec3 screenPoint) const;
    glm::vec3 WorldToScreenPoint(glm::vec3 worldPoint) const;
    glm::vec3 ViewportToWorldPoint(glm::vec3 viewportPoint) const;
    glm::vec3 WorldToViewportPoint(glm::vec3 worldPoint) const;
    glm::vec3 ScreenToViewportPoint(glm::vec3 screenPoint) const;
    glm::vec3 ViewportToScreenPoint(glm::vec3 viewportPoint) const;
    // From the near plane through the screen point, along the view; unit direction.
    Ray ScreenPointToRay(glm::vec2 screenPoint) const;

    // World to screen pixels (origin bottom left, z = depth along the view), as the renderer
    // draws with it.
    glm::mat4 WorldToScreenMatrix() const;

    void VisitFields(FieldVisitor& visitor) override;

private:
    void OnLiveStateChanged(bool live) final; // joins the engine's camera list
    const Screen& GetScreen() const;

    float _orthographicSize = 5;
    float _nearClip = 0.3f;
    float _farClip = 1000;
    bool _isMain = true;
    Colour _clearColour = Colour::Black();
};

} // namespace qel
