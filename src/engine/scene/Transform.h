#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace qel {

class SceneObject;

// The place of a scene object in its tree: local position, rotation and scale relative to the
// parent, the ordered children, and the local-to-world matrix (cached, recomputed after a
// change of this transform or an ancestor). Part of its SceneObject, never made on its own.
// Children are not owned: each child object belongs to the scene. Main thread only.
//
// Conventions: right-handed maths from GLM; the camera looks along +z (see Camera), so larger z
// is further away; rotations are unit quaternions; world = parent world * T * R * S.
class Transform final {
public:
    SceneObject& Owner() const { return *_owner; }

    glm::vec3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(glm::vec3 position);
    glm::quat LocalRotation() const { return _localRotation; }
    void SetLocalRotation(glm::quat rotation);
    glm::vec3 LocalScale() const { return _localScale; }
    void SetLocalScale(glm::vec3 scale);
    // Euler angles in degrees (x, then y, then z), as prefabs author rotations.
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(glm::vec3 degrees);

    glm::vec3 Position() const;
    void SetPosition(glm::vec3 position);
    glm::quat Rotation() const;
    void SetRotation(glm::quat rotation);
    // The world scale as far as a scale vector can express it (exact without rotation and
    // shear in the ancestors).
    glm::vec3 LossyScale() const;

    const glm::mat4& LocalToWorld() const;
    glm::mat4 WorldToLocal() const;
    glm::vec3 TransformPoint(glm::vec3 localPoint) const;
    glm::vec3 InverseTransformPoint(glm::vec3 worldPoint) const;

    Transform* Parent() const { return _parent; }
    // Moves this object under `parent` (null: to the root of its scene), appended as the last
    // child. With `worldPositionStays` the world position, rotation and scale are kept (as far
    // as a scale vector allows), else the local values are. A parent in another scene moves the
    // subtree into that scene. OnParentChanging runs on the subtree's awake components before
    // the change and OnParentChanged after; activation follows the new parent (OnEnabled /
    // OnDisabled as needed). Refused with an engine error, changing nothing, when `parent` is
    // this transform or one of its descendants, or when either object is being destroyed and
    // already gone. Setting the current parent again changes nothing and runs no hook.
    void SetParent(Transform* parent, bool worldPositionStays = true);

    std::int32_t ChildCount() const { return static_cast<std::int32_t>(_children.size()); }
    // Null when `index` is out of range.
    Transform* GetChild(std::int32_t index) const;
    // Position among the parent's children (or among the scene's roots).
    std::int32_t SiblingIndex() const;
    // Clamped to the valid range.
    void SetSiblingIndex(std::int32_t index);
    // True when `ancestor` is this transform or one of its ancestors.
    bool IsChildOf(const Transform& ancestor) const;

private:
    friend class SceneObject;
    friend class Scene;
    friend class Engine;

    explicit Transform(SceneObject& owner) : _owner(&owner) {}
    void MarkDirty();
    void DetachFromParent(); // no hooks; used by the destroy pass and scene moves

    SceneObject* _owner;                 // the object this transform belongs to
    Transform* _parent = nullptr;        // null for a root
    std::vector<Transform*> _children;   // in order; objects owned by their scene
    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};
    mutable glm::mat4 _localToWorld{1.0f};
    mutable bool _dirty = true;          // when set, every descendant is dirty as well
};

} // namespace qel
