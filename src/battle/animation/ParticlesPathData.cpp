/*
 * Supplies a path's control points, either from child transforms or as a two-point line, and hands
 * them to the path object that answers the queries. The smooth flag is read at each query, but the
 * circuit flag only when Update_Path rebuilds.
 */
#include "battle/animation/ParticlesPathData.h"

#include "engine/prefabs/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <glm/gtc/quaternion.hpp>

namespace qel::Particles {

void ParticlesPathData::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("isSmooth", isSmooth);
    visitor.Field("isCircuit", isCircuit);
    visitor.Field("gizmoLineSize", gizmoLineSize);
}

void ParticlesPathData::Update_Path()
{
    Transform& self = GetTransform();
    const std::int32_t count = self.ChildCount();
    // A line set through SetLinePath therefore survives this call on an object without children.
    if (count < 2)
        return;
    std::vector<glm::vec3> points;
    std::vector<glm::vec3> ups;
    points.reserve(static_cast<std::size_t>(count));
    ups.reserve(static_cast<std::size_t>(count));
    // Directions turn into the local space by the rotation alone: a scaled path keeps its ups.
    const glm::quat toLocal = glm::inverse(self.Rotation());
    for (std::int32_t i = 0; i < count; ++i) {
        Transform& child = *self.GetChild(i);
        child.Owner().SetName("point " + std::to_string(i));
        points.push_back(child.LocalPosition());
        const glm::vec3 worldUp = child.Rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
        ups.push_back(toLocal * worldUp);
    }
    _path.SetPoints(std::move(points), std::move(ups), isCircuit);
}

void ParticlesPathData::SetLinePath(glm::vec3 begin, glm::vec3 end)
{
    // For a line in the x/y plane these ups keep right in that plane: forward (1, 0, 0) gives
    // right (0, -1, 0).
    _path.SetPoints({begin, end}, {glm::vec3(0, 0, -1), glm::vec3(0, 0, -1)}, false);
}

} // namespace qel::Particles
