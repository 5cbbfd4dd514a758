#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace qel::Particles {

// A position on a path and the unit frame there.
struct ParticlesPathPoint {
    glm::vec3 point{0.0f};
    glm::vec3 forward{0.0f};
    glm::vec3 up{0.0f};
    glm::vec3 right{0.0f};
};

// A path through control points: straight segments or a uniform Catmull-Rom spline, open or
// closed (the last point joins the first), with the cumulative distance at every point measured
// along the straight segments. Queries reuse scratch fields and allocate nothing. Plain object
// owned by its path component; main thread only.
class ParticlesPath {
public:
    float TotalDistance = 0;

    // Stores the points and their up directions (one each) and measures the distances. Fewer
    // than two points, or a different number of ups, leave the path empty.
    void SetPoints(std::vector<glm::vec3> points, std::vector<glm::vec3> ups, bool isCircuit);
    // The point `dist` along the path: clamped to the ends of an open path, wrapped round a
    // closed one. A path of no length gives its first point (with no forward direction); an
    // empty path gives the zero point.
    ParticlesPathPoint GetPathPoint(float dist, bool isSmooth);
    bool IsEmpty() const { return _numPoints == 0; }

    const std::vector<glm::vec3>& Points() const { return _points; }
    const std::vector<float>& Distances() const { return _distances; }

private:
    std::vector<glm::vec3> _points;
    std::vector<glm::vec3> _upDirections;
    std::vector<float> _distances;
    bool _isCircuit = false;
    std::int32_t _numPoints = 0;
    ParticlesPathPoint _pathPoint;
    float _interpolation = 0;
    std::array<std::int32_t, 4> _four_indices{};
    std::array<glm::vec3, 4> _four_points{};
};

} // namespace qel::Particles
