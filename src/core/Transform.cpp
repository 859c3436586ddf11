/*
 * Keeps each object's pose relative to its parent and works out world poses on demand by walking
 * up the parent links; no world pose is cached. Pose setters end in touch(), which takes the next
 * number from a counter shared by all transforms and, where the subtree holds an observed
 * transform, carries the news down to the observers. Observers sit in a side table keyed by
 * transform address, while observedBelow_ along the ancestor chain tells a change which branches
 * to descend into. Reparenting has to keep links, counts, pose, scene and active state in step.
 */
#include "core/Transform.h"

#include <algorithm>
#include <unordered_map>

#include "core/Scene.h"
#include "core/SceneObject.h"

namespace mischief {
namespace {
// Shared by all transforms, so that stamps taken from different ones can be compared: the larger
// is the later change.
uint64_t gStamp = 0;

// The observers of the few transforms that have one (static colliders).
std::unordered_map<const Transform*, TransformObserver*>& observers() {
    static std::unordered_map<const Transform*, TransformObserver*> table;
    return table;
}
}  // namespace

Transform::~Transform() {
    if (observed_) observers().erase(this);
}

void Transform::touch() {
    stamp_ = ++gStamp;
    if (observedBelow_) notifyObservers();
}

void Transform::notifyObservers() {
    // at() throws if there is no entry, so observed_ and the table must change together.
    if (observed_) observers().at(this)->transformChanged(*this);
    for (Transform* c : children_)
        if (c->observedBelow_) c->notifyObservers();
}

void Transform::setObserver(TransformObserver* observer) {
    if (observer) {
        observers()[this] = observer;
        // Replacing one observer with another leaves the count alone; it counts observed
        // transforms, not calls.
        if (!observed_) countObserved(1);
    } else if (observed_) {
        observers().erase(this);
        countObserved(-1);
    }
    observed_ = observer != nullptr;
}

void Transform::countObserved(int32_t delta) {
    for (Transform* t = this; t; t = t->parent_) t->observedBelow_ += delta;
}

// A moved parent stamps only itself, so the newest stamp on the chain is taken: own 5, parent 9,
// grandparent 3 gives 9.
uint64_t Transform::changeStamp() const {
    uint64_t s = stamp_;
    for (const Transform* p = parent_; p; p = p->parent_) s = std::max(s, p->stamp_);
    return s;
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    for (Transform* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // The world pose is worked out only when it is to be kept (loading and copying do not keep it).
    Vec3 wp{}, ws{};
    Quat wr{};
    if (worldPositionStays) {
        wp = position();
        wr = rotation();
        ws = lossyScale();
    }
    // The old ancestors lose the whole subtree's count, not just one, and the new ones gain it
    // below. countObserved() follows parent links, so each call starts from the parent concerned.
    if (parent_) {
        parent_->children_.erase(this);
        if (observedBelow_) parent_->countObserved(-observedBelow_);
    }
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
        if (observedBelow_) parent_->countObserved(observedBelow_);
    }
    // parent_ is already the new parent here, so the setters convert the saved world pose into its
    // space.
    if (worldPositionStays) {
        setPosition(wp);
        setRotation(wr);
        const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
        // Divides axis by axis: world scale 6 under a parent of 2 gives local 3. Where the
        // parent's scale is 0 the world value is stored as it is, avoiding a division by zero.
        localScale_ = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                       ps.z != 0 ? ws.z / ps.z : ws.z};
    }
    // Needed even when the pose setters have run: the scale was written directly after them, and
    // without worldPositionStays nothing has yet marked the change.
    touch();
    // A child lives in its parent's scene (a child of a kept object is kept too).
    if (parent_ && &parent_->object().scene() != &object().scene())
        object().moveToScene(parent_->object().scene());
    object().refreshHierarchyActive(parent_ ? parent_->object().activeInHierarchy() : object().scene().isLive());
}

size_t Transform::siblingIndex() const {
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<size_t>(it - parent_->children_.begin());
}

// The index counts places after this transform has been taken out: in A, B, C, moving A to 1 gives
// B, A, C. Too large an index means last. The pose does not change, so there is no touch().
void Transform::setSiblingIndex(size_t index) {
    if (!parent_) return;
    auto& c = parent_->children_;
    c.erase(this);
    c.insert(std::min(index, c.size()), this);
}

// Takes the first child of each name, in sibling order, and does not backtrack if the rest of the
// path fails under it. An empty path gives this transform itself, and "a/" finds the same as "a".
Transform* Transform::find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : at->children_)
            if (c->object().name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// A transform counts as a child of itself, since the walk starts at this one.
bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

void Transform::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    touch();
}
void Transform::setLocalRotation(Quat q) {
    localRotation_ = glm::normalize(q);
    touch();
}
void Transform::setLocalUnitRotation(Quat unit) {
    localRotation_ = unit;
    touch();
}
void Transform::setLocalScale(Vec3 s) {
    localScale_ = s;
    touch();
}

// Applied to a point, this scales first, then turns, then moves; transformPoint() must keep the
// same order.
Mat4 Transform::localMatrix() const {
    Mat4 m = glm::translate(Mat4(1.f), localPosition_) * glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

Mat4 Transform::localToWorld() const {
    Mat4 m = localMatrix();
    for (const Transform* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
    return m;
}

Mat4 Transform::worldToLocal() const {
    return glm::inverse(localToWorld());
}

Vec3 Transform::position() const {
    return parent_ ? parent_->transformPoint(localPosition_) : localPosition_;
}

Quat Transform::rotation() const {
    Quat q = localRotation_;
    for (const Transform* p = parent_; p; p = p->parent_) q = p->localRotation_ * q;
    return q;
}

// A per-axis product that ignores rotations, so it is only approximate when a turned child sits
// under an unevenly scaled parent.
Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (const Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
    return s;
}

void Transform::setPosition(Vec3 p) {
    localPosition_ = parent_ ? Vec3(parent_->worldToLocal() * Vec4(p, 1.f)) : p;
    touch();
}

void Transform::setRotation(Quat q) {
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
    touch();
}

void Transform::setPositionAndRotation(Vec3 p, Quat q) {
    setPosition(p);
    setRotation(q);
}

// The point carried up the hierarchy, each transform scaling, turning and moving it in turn: what
// the matrices do to a point, without building them.
Vec3 Transform::transformPoint(Vec3 p) const {
    for (const Transform* a = this; a; a = a->parent_)
        p = a->localPosition_ + a->localRotation_ * (a->localScale_ * p);
    return p;
}
Vec3 Transform::inverseTransformPoint(Vec3 p) const {
    return Vec3(worldToLocal() * Vec4(p, 1.f));
}
Vec3 Transform::transformVector(Vec3 v) const {
    return Vec3(localToWorld() * Vec4(v, 0.f));
}

// Self turns the delta into the object's own axes but does not scale it, so its length is in world
// units either way.
void Transform::translate(Vec3 delta, Space space) {
    setPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::rotate(Vec3 euler, Space space) {
    const Quat r = eulerToQuat(euler);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self)
        setLocalRotation(localRotation_ * r);
    else
        setRotation(r * rotation());
}

void Transform::rotate(Vec3 axis, float degrees, Space space) {
    const Quat r = angleAxis(degrees, axis);
    if (space == Space::Self)
        setLocalRotation(localRotation_ * r);
    else
        setRotation(r * rotation());
}

void Transform::rotateAround(Vec3 point, Vec3 axis, float degrees) {
    const Quat r = angleAxis(degrees, axis);
    setPosition(point + r * (position() - point));
    setRotation(r * rotation());
}

void Transform::lookAt(Vec3 target, Vec3 worldUp) {
    const Vec3 d = target - position();
    // With the target practically at this position there is no direction to face, so the rotation
    // stays as it was.
    if (glm::length(d) < 1e-6f) return;
    setRotation(lookRotation(d, worldUp));
}

}  // namespace mischief
