/*
 * Sends a press that hits a collider to the behaviours on its object, and finds an object's
 * collider on screen. installWorldTaps registers both with the current engine's input; a press
 * then runs tapWorld, which casts a ray from the main camera.
 */
#include "platform/physics/world_taps.h"

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"

namespace engine::physics_detail {
namespace {

constexpr int kWorldTapPriority = 100;

bool tapWorld(PhysicsWorld& world, Vec2 screen) {
    Camera* camera = Camera::main();
    if (!camera) return false;
    RaycastHit hit;
    if (!world.raycast(camera->screenPointToRay(screen), camera->farClip, hit) || !hit.collider) return false;
    Ref<GameObject> target = hit.collider->gameObject();
    // Refs are taken before the first onTap, because a handler may destroy behaviours later in the
    // list; a null Ref is skipped below.
    std::vector<Ref<Behaviour>> behaviours;
    for (Behaviour* b : target->getComponents<Behaviour>()) behaviours.emplace_back(b);
    bool delivered = false;
    for (const Ref<Behaviour>& ref : behaviours) {
        Behaviour* b = ref.get();
        if (!b || !b->isActiveAndEnabled()) continue;  // an earlier onTap may have switched it off
        b->onTap();
        delivered = true;
    }
    return delivered;
}

std::optional<Vec2> locateCollider(GameObject& object) {
    Camera* camera = Camera::main();
    if (!camera) return std::nullopt;
    for (Collider* collider : object.getComponents<Collider>()) {
        if (!collider->isActiveAndEnabled()) continue;
        const Vec3 screen = camera->worldToScreenPoint(collider->bounds().center);
        // The first enabled collider decides: when it is behind the camera, the others are not
        // tried.
        if (screen.z <= 0) return std::nullopt;  // behind the camera
        return Vec2(screen.x, screen.y);
    }
    return std::nullopt;
}

}  // namespace

void installWorldTaps(PhysicsWorld& world) {
    InputSystem& input = Engine::current().input();
    // The handler keeps a reference to the world, so the world must outlive it.
    input.addPointerHandler(kWorldTapPriority, [&world](const PointerEvent& event) {
        if (event.phase != PointerEvent::Phase::Down) return false;
        return tapWorld(world, event.screen);
    });
    input.addObjectLocator(locateCollider);
}

}  // namespace engine::physics_detail
