/*
 * Maps between world and screen space for a perspective camera and picks which camera is in
 * charge. Cameras enter the CameraRegistry in onEnable and leave it in onDisable; Camera::main()
 * and the draw order are worked out from that list on each call. The projection and the screen
 * conversions share the same field of view limits, so a point taken to the screen and back stays
 * in place.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera_registry.h"

namespace engine {

// A camera already listed is not added twice, but it still gets a fresh stamp and so counts as the
// latest.
uint64_t CameraRegistry::add(Camera& camera) {
    if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end()) cameras_.push_back(&camera);
    return nextStamp_++;
}

void CameraRegistry::remove(Camera& camera) {
    std::erase(cameras_, &camera);
}

Camera* CameraRegistry::mainCamera() const {
    Camera* best = nullptr;
    for (Camera* c : cameras_) {
        if (!c->gameObject()->compareTag("MainCamera")) continue;
        // Higher depth wins, then the larger stamp: of two cameras at depth 0 with stamps 1 and 2,
        // the second is chosen.
        if (!best || c->depth > best->depth ||
            (c->depth == best->depth && c->activationStamp() > best->activationStamp()))
            best = c;
    }
    return best;
}

std::vector<Camera*> CameraRegistry::inDrawOrder() const {
    // Sorting a copy leaves the registration order alone.
    std::vector<Camera*> out = cameras_;
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
        if (a->depth != b->depth) return a->depth < b->depth;
        return a->activationStamp() < b->activationStamp();
    });
    return out;
}

Camera* Camera::main() {
    Engine* engine = Engine::currentOrNull();
    if (!engine) return nullptr;
    auto* registry = engine->system<CameraRegistry>();
    return registry ? registry->mainCamera() : nullptr;
}

void Camera::onEnable() {
    stamp_ = Engine::current().ensureSystem<CameraRegistry>().add(*this);
}

void Camera::onDisable() {
    // The engine or the registry may already be gone when a camera is disabled; then there is
    // nothing to leave.
    if (Engine* e = Engine::currentOrNull())
        if (auto* registry = e->system<CameraRegistry>()) registry->remove(*this);
}

float Camera::aspect() const {
    const Engine& e = Engine::current();
    return static_cast<float>(e.screenWidth()) / static_cast<float>(std::max(1, e.screenHeight()));
}

// View space is the camera's own frame: x right, y up, z forward (left-handed, like the world).
Mat4 Camera::viewMatrix() const {
    const Transform* t = transform();
    // Built from position and rotation only, so the object's scale does not distort the view.
    const Mat4 cameraToWorld = glm::translate(Mat4(1.0f), t->position()) * glm::mat4_cast(t->rotation());
    return glm::inverse(cameraToWorld);
}

Mat4 Camera::projectionMatrix() const {
    const float fov = std::clamp(fieldOfView, 0.01f, 179.0f);
    const float nearPlane = std::max(nearClip, 1e-4f);
    // Keeps the far plane beyond the near one; equal planes would divide by zero in the
    // projection.
    const float farPlane = std::max(farClip, nearPlane * 1.001f);
    return glm::perspectiveLH_NO(glm::radians(fov), aspect(), nearPlane, farPlane);
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    const Engine& e = Engine::current();
    const Vec3 view = Vec3(viewMatrix() * Vec4(world, 1.0f));
    const Vec4 clip = projectionMatrix() * Vec4(view, 1.0f);
    // A point on the camera plane has no projection: keep it finite at the screen centre.
    const float w = std::abs(clip.w) < 1e-6f ? 1e-6f : clip.w;
    const float ndcX = clip.x / w, ndcY = clip.y / w;
    // z keeps its sign. Behind the camera it is negative and x and y come out mirrored, so callers
    // must check z first.
    return {(ndcX + 1.0f) * 0.5f * static_cast<float>(e.screenWidth()),
            (ndcY + 1.0f) * 0.5f * static_cast<float>(e.screenHeight()), view.z};
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
    const Engine& e = Engine::current();
    const float ndcX = screen.x / static_cast<float>(e.screenWidth()) * 2.0f - 1.0f;
    const float ndcY = screen.y / static_cast<float>(e.screenHeight()) * 2.0f - 1.0f;
    // Half the view's height at distance 1: a 60° view gives tan 30° ≈ 0.577, so the top edge lies
    // 5.77 up at z = 10.
    const float halfHeight = std::tan(glm::radians(std::clamp(fieldOfView, 0.01f, 179.0f)) * 0.5f);
    const Vec3 view{ndcX * halfHeight * aspect() * screen.z, ndcY * halfHeight * screen.z, screen.z};
    const Transform* t = transform();
    return t->position() + t->rotation() * view;
}

Ray Camera::screenPointToRay(Vec2 screen) const {
    // The ray starts on the near plane, so things closer than that are not hit.
    const Vec3 onNearPlane = screenToWorldPoint({screen.x, screen.y, std::max(nearClip, 1e-4f)});
    const Vec3 from = transform()->position();
    const Vec3 along = onNearPlane - from;
    const float length = glm::length(along);
    return {onNearPlane, length > 0 ? along / length : transform()->forward()};
}

}  // namespace engine
