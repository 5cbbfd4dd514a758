/*
 * Keeps each object's local position, rotation and scale and derives world values from them
 * through the parent chain. Setters store a local value and call MarkDirty, and the world matrix
 * is rebuilt on the next read. SetParent and SetSiblingIndex edit the child and root lists, then
 * report it with TreeChanged; SetParent also carries the subtree between scenes and runs component
 * hooks before and after the move.
 */
#include "engine/scene/Transform.h"

#include "engine/core/Engine.h"
#include "engine/core/ObjectLog.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

namespace qel {

namespace {

// Splits an affine matrix into translation, rotation and scale (shear is dropped).
void Decompose(const glm::mat4& m, glm::vec3& position, glm::quat& rotation, glm::vec3& scale)
{
    glm::vec3 skew;
    glm::vec4 perspective;
    // Decomposition fails on a matrix it finds singular, such as one flattened by a zero scale on
    // one axis. The translation is then kept, with no rotation and zero scale on all axes.
    if (!glm::decompose(m, scale, rotation, position, skew, perspective)) {
        position = glm::vec3(m[3]);
        rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        scale = glm::vec3(0.0f);
    }
}

} // namespace

void Transform::MarkDirty()
{
    if (_dirty)
        return; // a dirty transform has dirty descendants already
    _dirty = true;
    for (Transform* child : _children)
        child->MarkDirty();
}

void Transform::SetLocalPosition(glm::vec3 position)
{
    _localPosition = position;
    MarkDirty();
}

void Transform::SetLocalRotation(glm::quat rotation)
{
    _localRotation = rotation;
    MarkDirty();
}

void Transform::SetLocalScale(glm::vec3 scale)
{
    _localScale = scale;
    MarkDirty();
}

glm::vec3 Transform::LocalEulerAngles() const
{
    // Only the quaternion is stored, so 370 degrees about x reads back as about 10.
    return glm::degrees(glm::eulerAngles(_localRotation));
}

void Transform::SetLocalEulerAngles(glm::vec3 degrees)
{
    SetLocalRotation(glm::quat(glm::radians(degrees)));
}

const glm::mat4& Transform::LocalToWorld() const
{
    if (_dirty) {
        // Scale applies first, then rotation, then translation: the point (1,0,0) with scale 2, a
        // 90 degree turn about z and position (5,0,0) becomes (2,0,0), (0,2,0), then (5,2,0).
        glm::mat4 local = glm::translate(glm::mat4(1.0f), _localPosition) * glm::mat4_cast(_localRotation) *
                          glm::scale(glm::mat4(1.0f), _localScale);
        // The recursion cleans the ancestors before this flag is cleared, which is what lets
        // MarkDirty stop at a dirty transform.
        _localToWorld = _parent ? _parent->LocalToWorld() * local : local;
        _dirty = false;
    }
    return _localToWorld;
}

glm::mat4 Transform::WorldToLocal() const
{
    return glm::inverse(LocalToWorld());
}

glm::vec3 Transform::TransformPoint(glm::vec3 localPoint) const
{
    return glm::vec3(LocalToWorld() * glm::vec4(localPoint, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 worldPoint) const
{
    return glm::vec3(WorldToLocal() * glm::vec4(worldPoint, 1.0f));
}

glm::vec3 Transform::Position() const
{
    return glm::vec3(LocalToWorld()[3]);
}

void Transform::SetPosition(glm::vec3 position)
{
    // Under an unrotated parent at x = 10 with scale 2, world x = 14 is stored as local x = 2.
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(position) : position);
}

glm::quat Transform::Rotation() const
{
    return _parent ? _parent->Rotation() * _localRotation : _localRotation;
}

void Transform::SetRotation(glm::quat rotation)
{
    SetLocalRotation(_parent ? glm::inverse(_parent->Rotation()) * rotation : rotation);
}

glm::vec3 Transform::LossyScale() const
{
    // Multiplied per axis without regard to rotation: under a parent scaled (2,1,1), a child with
    // scale 1 turned 90 degrees about z reports (2,1,1) although its y axis is the stretched one.
    return _parent ? _parent->LossyScale() * _localScale : _localScale;
}

Transform* Transform::GetChild(std::int32_t index) const
{
    if (index < 0 || index >= ChildCount())
        return nullptr;
    return _children[static_cast<std::size_t>(index)];
}

std::int32_t Transform::SiblingIndex() const
{
    const std::vector<Transform*>* list = nullptr;
    std::vector<Transform*> roots;
    if (_parent) {
        list = &_parent->_children;
    } else {
        for (SceneObject* root : _owner->GetScene().RootObjects())
            roots.push_back(&root->GetTransform());
        list = &roots;
    }
    const auto it = std::find(list->begin(), list->end(), this);
    return it == list->end() ? 0 : static_cast<std::int32_t>(it - list->begin());
}

void Transform::SetSiblingIndex(std::int32_t index)
{
    auto move = [&](auto& list, auto* item) {
        const auto it = std::find(list.begin(), list.end(), item);
        if (it == list.end())
            return;
        list.erase(it);
        // The index counts places after the removal: moving A to 2 in A B C D gives B C A D, and
        // 99 is clamped to 3, the end.
        const auto at = static_cast<std::size_t>(std::clamp<std::int32_t>(index, 0, static_cast<std::int32_t>(list.size())));
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), item);
    };
    if (_parent)
        move(_parent->_children, this);
    else
        move(_owner->GetScene()._roots, _owner);
    _owner->GetEngine().TreeChanged();
}

bool Transform::IsChildOf(const Transform& ancestor) const
{
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &ancestor)
            return true;
    return false;
}

// Leaves the object in neither a child list nor the root list; the caller must link it again.
void Transform::DetachFromParent()
{
    if (_parent) {
        auto& siblings = _parent->_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        _parent = nullptr;
    } else {
        _owner->GetScene().RemoveRoot(*_owner);
    }
    MarkDirty();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays)
{
    if (parent == _parent)
        return;
    SceneObject& owner = *_owner;
    if (!owner.IsAlive() || (parent && !parent->Owner().IsAlive()))
        return;
    if (parent && parent->IsChildOf(*this)) {
        ObjectLog::Error("SetParent refused: the new parent is the object itself or one of its descendants", &owner);
        return;
    }
    Engine& engine = owner.GetEngine();

    // The awake components of the moved subtree, in tree order, for the hooks on both sides.
    std::vector<Ref<Component>> hooked;
    auto collect = [&](auto& self, Transform& t) -> void {
        for (const auto& c : t._owner->_components)
            if (c->_awake && !c->IsDestroying())
                hooked.emplace_back(*c);
        for (Transform* child : t._children)
            self(self, *child);
    };
    collect(collect, *this);
    for (const Ref<Component>& c : hooked)
        if (Component* component = c.Get())
            engine.Guard(*component, "OnParentChanging", [&] { component->OnParentChanging(); });
    if (parent && (parent->IsChildOf(*this) || !parent->Owner().IsAlive()))
        return; // a hook moved things around; the request no longer makes sense

    // Taken while the old parent is still linked, since detaching changes the result.
    const glm::mat4 world = LocalToWorld();
    DetachFromParent();
    Scene& target = parent ? parent->Owner().GetScene() : owner.GetScene();
    if (&target != &owner.GetScene())
        Scene::MoveSubtree(owner, target);
    if (parent) {
        _parent = parent;
        parent->_children.push_back(this);
    } else {
        target.AddRoot(owner);
    }
    if (worldPositionStays) {
        const glm::mat4 local = parent ? glm::inverse(parent->LocalToWorld()) * world : world;
        Decompose(local, _localPosition, _localRotation, _localScale);
    }
    MarkDirty();
    engine.TreeChanged();

    // Activation follows once the links are final, so the hooks it runs see the new parent.
    owner.RecomputeActive(parent ? parent->Owner().ActiveInHierarchy() : true);

    // The list from before the move is used, so components first woken by RecomputeActive are not
    // told.
    for (const Ref<Component>& c : hooked)
        if (Component* component = c.Get())
            engine.Guard(*component, "OnParentChanged", [&] { component->OnParentChanged(); });
}

} // namespace qel
