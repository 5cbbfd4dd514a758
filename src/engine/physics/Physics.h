#pragma once

#include "engine/maths/Ray.h"
#include "engine/render/DrawOrder.h"

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

namespace qel {

class Collider2D;
class Collider3D;

// A hit of a ray query. The collider pointer stays valid until this frame's destroy pass.
struct RaycastHit3D {
    Collider3D* collider = nullptr;
    glm::vec3 point{0.0f};
    float distance = 0;
};
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    glm::vec3 point{0.0f};
    float distance = 0;
};

// Ray queries over the enabled colliders on active objects of every loaded scene. Results are
// ordered nearest first (distance along the ray); equal distances are ordered by draw order,
// the one drawn on top first (DrawOrder of the first Renderer on the collider's object, objects
// without one below every drawn object, then later scene order first), so that a caller keeping
// "the earlier hit" on equal priority keeps the visible one. At most hits.size() are written
// (queries use a fixed array of 10); the rest are lost. Owned by the Engine; main thread only.
class Physics {
public:
    static constexpr std::size_t MaxHits = 10;

    // Every 3D collider the ray enters at a distance in [0, maxDistance].
    std::int32_t RaycastAll(const Ray& ray, std::span<RaycastHit3D> hits,
                            float maxDistance = 1e30f) const;
    // Every 2D collider whose shape contains the point where the ray crosses its plane, at a
    // distance in [0, maxDistance] (a ray parallel to a collider's plane misses it).
    std::int32_t GetRayIntersectionAll(const Ray& ray, std::span<RaycastHit2D> hits,
                                       float maxDistance = 1e30f) const;

private:
    friend class Collider2D;
    friend class Collider3D;
    std::vector<Collider2D*> _colliders2D; // enabled colliders on active objects
    std::vector<Collider3D*> _colliders3D;
    // The queries' sort buffers, kept between calls (pointer hover asks every frame).
    mutable std::vector<std::pair<RaycastHit2D, DrawOrder>> _found2D;
    mutable std::vector<std::pair<RaycastHit3D, DrawOrder>> _found3D;
};

} // namespace qel
