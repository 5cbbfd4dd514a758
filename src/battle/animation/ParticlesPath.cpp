/*
 * Answers where a given distance along a chain of control points lies, and which way the path
 * faces there. SetPoints builds a table of cumulative distances; GetPathPoint finds the segment
 * holding the distance, takes the fraction within it, and blends position and up direction from
 * the points around it. Each query overwrites the scratch members, so even a lookup changes the
 * object.
 */
#include "battle/animation/ParticlesPath.h"

#include "battle/animation/Math_Functions.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace qel::Particles {

namespace {

// Gives the zero vector for a zero or non-finite length, so no division by zero spreads NaN into
// the frame.
glm::vec3 SafeNormalize(glm::vec3 v)
{
    const float length = glm::length(v);
    return length > 0.0f && std::isfinite(length) ? v / length : glm::vec3(0.0f);
}

} // namespace

void ParticlesPath::SetPoints(std::vector<glm::vec3> points, std::vector<glm::vec3> ups, bool isCircuit)
{
    const std::size_t n = points.size();
    TotalDistance = 0;
    if (n < 2 || ups.size() != n) {
        _points.clear();
        _upDirections.clear();
        _distances.clear();
        _numPoints = 0;
        return;
    }
    _isCircuit = isCircuit;
    _numPoints = static_cast<std::int32_t>(n);
    _points = std::move(points);
    _upDirections = std::move(ups);
    // A closed path needs one more entry, for the segment back to the start. A unit square gives
    // 0, 1, 2, 3, 4 when closed and 0, 1, 2, 3 when open.
    _distances.assign(isCircuit ? n + 1 : n, 0.0f);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        _distances[i] = TotalDistance;
        TotalDistance += glm::distance(_points[i], _points[i + 1]);
    }
    if (isCircuit) {
        _distances[n - 1] = TotalDistance;
        TotalDistance += glm::distance(_points[n - 1], _points[0]);
    }
    _distances.back() = TotalDistance;
}

ParticlesPathPoint ParticlesPath::GetPathPoint(float dist, bool isSmooth)
{
    if (_numPoints == 0)
        return ParticlesPathPoint{};
    const std::int32_t n = _numPoints;
    // Written as a negated comparison so that a NaN total lands here too.
    if (!(TotalDistance > 0.0f) || !std::isfinite(TotalDistance)) {
        // No length to walk along: every distance is the first point.
        _pathPoint = ParticlesPathPoint{_points[0], glm::vec3(0.0f), SafeNormalize(_upDirections[0]), glm::vec3(0.0f)};
        return _pathPoint;
    }
    float d = std::isfinite(dist) ? dist : 0.0f;
    if (_isCircuit) {
        // With a total of 4, -1 gives fmod(3, 4) = 3. A distance of -9 gives fmod(-5, 4) = -1,
        // which the next step lifts to 3.
        d = std::fmod(TotalDistance + d, TotalDistance);
        if (d < 0.0f)
            d += TotalDistance;
    } else {
        d = std::clamp(d, 0.0f, TotalDistance);
    }

    const std::int32_t last = static_cast<std::int32_t>(_distances.size()) - 1;
    // Starts at 1 so that entry k - 1 exists. On the closed unit square 2.5 stops at k = 3,
    // between 2 and 3, for a fraction of 0.5.
    std::int32_t k = 1;
    while (k < last && _distances[static_cast<std::size_t>(k)] < d)
        ++k;
    const float a = _distances[static_cast<std::size_t>(k - 1)];
    const float b = _distances[static_cast<std::size_t>(k)];
    // Coinciding points make a segment of no length, which would otherwise divide by zero.
    _interpolation = b > a ? std::clamp((d - a) / (b - a), 0.0f, 1.0f) : 0.0f;

    // On a closed path the last k equals n and wraps to point 0: with four points the indices
    // become 2, 3, 0, 1. An open path repeats its end point where a neighbour is lacking, so k = 1
    // gives 0, 0, 1, 2.
    const std::int32_t h = k % n;
    if (_isCircuit)
        _four_indices = {(h + n - 2) % n, (h + n - 1) % n, h % n, (h + 1) % n};
    else
        _four_indices = {std::clamp(h - 2, 0, n - 1), (h + n - 1) % n, h % n, std::clamp(h + 1, 0, n - 1)};

    const float t = _interpolation;
    const glm::vec3& from = _points[static_cast<std::size_t>(_four_indices[1])];
    const glm::vec3& to = _points[static_cast<std::size_t>(_four_indices[2])];
    if (isSmooth) {
        for (std::size_t i = 0; i < 4; ++i)
            _four_points[i] = _points[static_cast<std::size_t>(_four_indices[i])];
        _pathPoint.point = Math_Functions::CatmullRom(_four_points[0], _four_points[1], _four_points[2], _four_points[3], t);
        // The direction is taken towards a sample slightly further along the same curve; at t = 1
        // this runs just past the segment.
        _pathPoint.forward =
            Math_Functions::CatmullRom(_four_points[0], _four_points[1], _four_points[2], _four_points[3], t + 0.01f) -
            _pathPoint.point;
    } else {
        _pathPoint.point = from + (to - from) * t;
        _pathPoint.forward = to - from;
    }
    _pathPoint.forward = SafeNormalize(_pathPoint.forward);
    const glm::vec3 upFrom = _upDirections[static_cast<std::size_t>(_four_indices[1])];
    const glm::vec3 upTo = _upDirections[static_cast<std::size_t>(_four_indices[2])];
    const glm::vec3 up = upFrom + (upTo - upFrom) * t;
    // The blended up need not be perpendicular to forward, so right is made first and up is
    // rebuilt from it. If up and forward are parallel, both become zero.
    _pathPoint.right = SafeNormalize(glm::cross(up, _pathPoint.forward));
    _pathPoint.up = SafeNormalize(glm::cross(_pathPoint.forward, _pathPoint.right));
    return _pathPoint;
}

} // namespace qel::Particles
