// Position, rotation and scale of a scene object relative to its parent, and the parent-child
// hierarchy. A Transform lives inside its SceneObject, at a fixed place, and is never created on
// its own: its object is found from its address.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/Math.h"
#include "core/PackedList.h"

namespace mischief {

class SceneObject;
class Transform;

enum class Space { Self, World };

// Hears of changes to the transforms it observes. Called from inside the change (a setter, a
// reparenting), so it should only take note and act later.
class TransformObserver {
  public:
    // `observed`, or one of its ancestors, moved, turned, was rescaled or changed parent.
    virtual void transformChanged(Transform& observed) = 0;

  protected:
    ~TransformObserver() = default;
};

class Transform {
  public:
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;
    ~Transform();

    // Defined with SceneObject, which knows where in it the transform lies.
    SceneObject& object() const;

    Transform* parent() const { return parent_; }
    // Keeps the world pose by default, as moving an object in an editor hierarchy does.
    void setParent(Transform* parent, bool worldPositionStays = true);
    size_t childCount() const { return children_.size(); }
    Transform* child(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
    const PackedList<Transform*>& children() const { return children_; }
    size_t siblingIndex() const;
    void setSiblingIndex(size_t index);
    // Finds a descendant by a "/"-separated path of names.
    Transform* find(std::string_view path) const;
    Transform* root();
    bool isChildOf(const Transform& ancestor) const;

    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    Vec3 localEulerAngles() const { return quatToEuler(localRotation_); }
    void setLocalPosition(Vec3 p);
    void setLocalRotation(Quat q);
    // The same for a rotation the caller has normalized already (glm::normalize), as one that
    // compares a pose with the stored one before writing it does: it is not normalized again.
    void setLocalUnitRotation(Quat unit);
    void setLocalScale(Vec3 s);
    void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(eulerToQuat(degrees)); }

    Vec3 position() const;
    Quat rotation() const;
    Vec3 eulerAngles() const { return quatToEuler(rotation()); }
    Vec3 lossyScale() const;
    void setPosition(Vec3 p);
    void setRotation(Quat q);
    void setEulerAngles(Vec3 degrees) { setRotation(eulerToQuat(degrees)); }
    void setPositionAndRotation(Vec3 p, Quat q);

    Vec3 forward() const { return rotation() * Vec3{0, 0, 1}; }
    Vec3 right() const { return rotation() * Vec3{1, 0, 0}; }
    Vec3 up() const { return rotation() * Vec3{0, 1, 0}; }
    void setForward(Vec3 f) { setRotation(lookRotation(f)); }

    Mat4 localMatrix() const;
    Mat4 localToWorld() const;
    Mat4 worldToLocal() const;
    Vec3 transformPoint(Vec3 p) const;
    Vec3 inverseTransformPoint(Vec3 p) const;
    Vec3 transformDirection(Vec3 d) const { return rotation() * d; }
    Vec3 inverseTransformDirection(Vec3 d) const { return glm::inverse(rotation()) * d; }
    Vec3 transformVector(Vec3 v) const;

    void translate(Vec3 delta, Space space = Space::Self);
    void rotate(Vec3 eulerDegrees, Space space = Space::Self);
    void rotate(Vec3 axis, float degrees, Space space = Space::Self);
    void rotateAround(Vec3 point, Vec3 axis, float degrees);
    void lookAt(Vec3 target, Vec3 worldUp = {0, 1, 0});

    // Bumped on every change of this transform or an ancestor's; lets physics notice teleports.
    uint64_t changeStamp() const;
    // Tells `observer` of every change that changeStamp() would show, as it happens, until set to
    // null. One observer per transform (the physics world's, for static colliders). Transforms
    // with no observer below them pay nothing for it.
    void setObserver(TransformObserver* observer);

    // Asks for the line a pose is read from and written to, ahead of posing many transforms.
    void prefetchPose() const { __builtin_prefetch(&localPosition_); }

  private:
    friend class SceneObject;
    friend class Scene;
    friend class Engine;
    friend class TreeCopy;
    void touch();
    void notifyObservers();
    // Adds `delta` to the observed count of this transform and its ancestors.
    void countObserved(int32_t delta);

    Transform() = default;

    PackedList<Transform*> children_;
    // What a setter reads and writes fills the 64 bytes after the children: the owner places them
    // on a cache line of their own, so posing touches one line per transform.
    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};
    int32_t observedBelow_ = 0;  // transforms with an observer in this subtree, this one included
    bool observed_ = false;      // has an observer of its own, kept aside (most transforms have none)
    uint64_t stamp_ = 0;
    Transform* parent_ = nullptr;
};

}  // namespace mischief
