#pragma once

#include "battle/animation/ParticlesPath.h"
#include "engine/scene/Component.h"

namespace qel::Particles {

// The path of a particle stream, built from this object's children (one control point each,
// at its local position, in child order) or set as a straight line. Points are in this object's
// local space. Owned by its object; main thread only.
class ParticlesPathData final : public Component {
public:
    bool isSmooth = true;     // spline; false: straight segments
    bool isCircuit = false;
    float gizmoLineSize = 1;  // sampling step of a drawn preview

    // Rebuilds the path from the children: each is renamed "point " + its index; its up
    // direction is taken into this object's space. Fewer than two children keep the old path.
    void Update_Path();
    // A straight open path from `begin` to `end` (local), both ups (0, 0, -1).
    void SetLinePath(glm::vec3 begin, glm::vec3 end);
    ParticlesPathPoint GetPathPoint(float dist) { return _path.GetPathPoint(dist, isSmooth); }
    float TotalDistance() const { return _path.TotalDistance; }
    ParticlesPath& Path() { return _path; }

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnWake() override { Update_Path(); }

private:
    ParticlesPath _path;
};

} // namespace qel::Particles
