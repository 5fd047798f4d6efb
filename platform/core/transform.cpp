/*
 * Keeps an object's pose as local position, rotation and scale, and derives its world matrix and
 * world rotation from them on demand. Setters change the local values and mark the object and its
 * descendants out of date; the matrix is worked out again, parents first, when something next asks
 * for it. World-space setters convert their argument through the parent and store the local
 * result. Reparenting and sibling moves edit the owning child lists and the scene's root list
 * directly.
 */
#include "platform/core/transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/math/math.h"

namespace engine {

// Drops the cached Euler angles, which no longer describe the new quaternion. The world-space
// rotation setters end here, so they drop the cache too.
void Transform::setLocalRotation(Quat q) {
    localRotation_ = glm::normalize(q);
    eulerCached_ = false;
    markWorldChanged();
}

void Transform::markWorldChanged() {
    // Stopping early relies on world() bringing the parents up to date before the child, so that
    // an up-to-date transform does not sit below an out-of-date one.
    if (worldChanged_) return;
    worldChanged_ = true;
    for (const auto& child : gameObject()->children()) child->transform()->markWorldChanged();
}

Vec3 Transform::localEulerAngles() const {
    return eulerCached_ ? cachedEuler_ : quatToEuler(localRotation_);
}

void Transform::setLocalEulerAngles(Vec3 degrees) {
    localRotation_ = eulerToQuat(degrees);
    cachedEuler_ = degrees;
    eulerCached_ = true;
    markWorldChanged();
}

Transform* Transform::parent() const {
    GameObject* p = gameObject()->parent();
    return p ? p->transform() : nullptr;
}

Vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(Vec3 world) {
    const Transform* p = parent();
    localPosition_ = p ? p->inverseTransformPoint(world) : world;
    markWorldChanged();
}

Quat Transform::rotation() const {
    world();
    return worldRotation_;
}

void Transform::setRotation(Quat world) {
    const Transform* p = parent();
    // World rotation is parent * local, so local is inverse(parent) * world: under a parent turned
    // 90 degrees about y, a world turn of 90 about y is stored as no turn.
    setLocalRotation(p ? glm::inverse(p->rotation()) * world : world);
}

Vec3 Transform::eulerAngles() const {
    return quatToEuler(rotation());
}
void Transform::setEulerAngles(Vec3 degrees) {
    setRotation(eulerToQuat(degrees));
}

// Multiplies scales up the chain per axis and ignores rotation, so it is only approximate for a
// rotated child under a non-uniformly scaled parent. Parent (2, 1, 1) over child (3, 1, 1) gives
// (6, 1, 1).
Vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? p->lossyScale() * localScale_ : localScale_;
}

void Transform::setPositionAndRotation(Vec3 position, Quat rotation) {
    setPosition(position);
    setRotation(rotation);
}

Vec3 Transform::forward() const {
    return rotation() * Vec3(0, 0, 1);
}
Vec3 Transform::up() const {
    return rotation() * Vec3(0, 1, 0);
}
Vec3 Transform::right() const {
    return rotation() * Vec3(1, 0, 0);
}

void Transform::setForward(Vec3 direction) {
    if (isZero(direction)) return;
    setRotation(lookRotation(direction, Vec3(0, 1, 0)));
}

void Transform::setUp(Vec3 direction) {
    if (isZero(direction)) return;
    setRotation(fromToRotation(up(), direction) * rotation());
}

const Mat4& Transform::world() const {
    // One counter shared by all transforms; it is raised before use, which leaves 0 for a matrix
    // not yet worked out.
    static uint64_t revisions = 0;
    if (worldChanged_) {
        // Scale applies first, then rotation, then translation: with scale 2, no rotation and
        // position (5, 0, 0), the local point (1, 0, 0) becomes (7, 0, 0) in the parent's space.
        const Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                           glm::scale(Mat4(1.0f), localScale_);
        const Transform* p = parent();
        localToWorld_ = p ? p->world() * local : local;
        worldRotation_ = p ? p->worldRotation_ * localRotation_ : localRotation_;  // p->world() made it
        worldChanged_ = false;
        worldRevision_ = ++revisions;
    }
    return localToWorld_;
}

Mat4 Transform::worldToLocalMatrix() const {
    return glm::inverse(world());
}

Vec3 Transform::transformPoint(Vec3 local) const {
    return Vec3(world() * Vec4(local, 1.0f));
}
Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    return Vec3(worldToLocalMatrix() * Vec4(world, 1.0f));
}
Vec3 Transform::transformDirection(Vec3 local) const {
    return rotation() * local;
}
Vec3 Transform::inverseTransformDirection(Vec3 world) const {
    return glm::inverse(rotation()) * world;
}

void Transform::translate(Vec3 offset, Space space) {
    // A Self offset is turned but not scaled, so its length stays in world units.
    setPosition(position() + (space == Space::Self ? transformDirection(offset) : offset));
}

void Transform::rotate(Vec3 eulerDegrees, Space space) {
    const Quat turn = eulerToQuat(eulerDegrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes; the World case multiplies on
        // the left, turning about the world axes.
        setLocalRotation(localRotation_ * turn);
    } else {
        setRotation(turn * rotation());
    }
}

void Transform::rotateAround(Vec3 axis, float degrees, Space space) {
    const Quat turn = angleAxis(degrees, space == Space::Self ? transformDirection(axis) : axis);
    setRotation(turn * rotation());
}

void Transform::lookAt(Vec3 worldTarget, Vec3 worldUp) {
    const Vec3 direction = worldTarget - position();
    if (isZero(direction)) return;
    setRotation(lookRotation(direction, worldUp));
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
    GameObject* self = gameObject();
    if (newParent == parent()) return;
    if (newParent && (newParent == this || newParent->isChildOf(*this))) {
        log::error("setParent: '" + self->name() + "' cannot be placed under its own descendant");
        return;
    }
    // The world pose must be read while the old parent is still linked, as it is derived through
    // that parent.
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();
    std::unique_ptr<GameObject> owned = self->detachOwned();
    if (!owned) return;
    if (newParent) {
        GameObject* p = newParent->gameObject();
        self->parent_ = p;
        if (p->scene_ != self->scene_) self->setSceneTree(p->scene_);
        p->children_.push_back(std::move(owned));
    } else {
        self->parent_ = nullptr;
        self->scene_->roots_.push_back(std::move(owned));
    }
    markWorldChanged();
    if (worldPositionStays) {
        setPosition(worldPos);
        setRotation(worldRot);
        const Transform* p = parent();
        const Vec3 parentScale = p ? p->lossyScale() : Vec3(1);
        // Divides the old world scale by the new parent's, per axis: 6 under a parent scale of 2
        // is stored as 3. Where the parent's axis is zero, the world value is stored undivided.
        setLocalScale(Vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                           parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                           parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z));
    }
    self->refreshActivation();
}

int Transform::childCount() const {
    return gameObject()->childCount();
}

Transform* Transform::child(int index) const {
    GameObject* c = gameObject()->child(index);
    return c ? c->transform() : nullptr;
}

int Transform::siblingIndex() const {
    GameObject* self = gameObject();
    const auto& list = self->parent_ ? self->parent_->children_ : self->scene_->roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == self) return static_cast<int>(i);
    return 0;
}

void Transform::setSiblingIndex(int index) {
    GameObject* self = gameObject();
    auto& list = self->parent_ ? self->parent_->children_ : self->scene_->roots_;
    const int from = siblingIndex();
    const int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from == to) return;
    auto owned = std::move(list[static_cast<size_t>(from)]);
    list.erase(list.begin() + from);
    // `to` counts places after the removal: moving A in [A, B, C] to 2 first leaves [B, C], and
    // inserting at 2 gives [B, C, A].
    list.insert(list.begin() + to, std::move(owned));
}

void Transform::setAsLastSibling() {
    setSiblingIndex(childCount() >= 0 ? 1 << 30 : 0);
}

Transform* Transform::find(std::string_view path) const {
    GameObject* g = gameObject()->find(path);
    return g ? g->transform() : nullptr;
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (Transform* p = t->parent()) t = p;
    return const_cast<Transform*>(t);
}

// The walk starts at this transform, so the answer is also true for the transform itself;
// setParent relies on the walk to refuse cycles.
bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == &ancestor) return true;
    return false;
}

// Takes index 0 each time because a detach shifts the remaining children down; counting an index
// up would skip some.
void Transform::detachChildren() {
    while (childCount() > 0) child(0)->setParent(nullptr, true);
}

}  // namespace engine
