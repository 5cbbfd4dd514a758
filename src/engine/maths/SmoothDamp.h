#pragma once

#include <glm/vec3.hpp>

namespace qel {

// The critically damped smoothing step used for glides and camera follow. For a value
// `current` moving to `target` with the carried `velocity` (updated in place), smooth time T
// (never below 0.0001) and the step's delta time dt, without a speed limit:
//   w = 2 / T; x = w * dt; e = 1 / (1 + x + 0.48 x^2 + 0.235 x^3);
//   c = current - target; temp = (velocity + w * c) * dt;
//   velocity = (velocity - w * temp) * e; result = target + (c + temp) * e;
// and when the result has reached or passed the target (current < target and result > target,
// or current >= target and result <= target) the result is the target and velocity is 0.
// Single precision throughout. dt is normally the frame's scaled delta time.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

// The same step applied to each axis on its own (each axis snaps to its target separately).
glm::vec3 SmoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smoothTime, float deltaTime);

} // namespace qel
