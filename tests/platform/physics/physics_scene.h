#pragma once
// Small builders for physics tests: boxes, balls and a behaviour that records what touched it.
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/physics.h"

namespace physics_test {

struct ContactLog : engine::Behaviour {
    std::vector<std::string> triggers;    // names of the other objects, in order
    std::vector<std::string> collisions;  // names of the other objects, in order
    std::vector<engine::Collision> details;
    void onTriggerEnter(engine::Collider& other) override { triggers.push_back(other.gameObject()->name()); }
    void onCollisionEnter(const engine::Collision& c) override {
        collisions.push_back(c.gameObject->name());
        details.push_back(c);
    }
};

inline engine::GameObject* staticBox(const std::string& name, engine::Vec3 position, engine::Vec3 size) {
    engine::GameObject* g = engine::GameObject::create(name);
    g->transform()->setPosition(position);
    g->addComponent<engine::BoxCollider>()->setSize(size);
    return g;
}

inline engine::GameObject* floorBox() {
    return staticBox("Floor", {0, -0.5f, 0}, {40, 1, 40});
}

// A body with one collider: a sphere of `radius`, or a box of side 2 × radius when `box` is set.
inline engine::Rigidbody* body(const std::string& name, engine::Vec3 position, float radius = 0.5f,
                               bool box = false) {
    engine::GameObject* g = engine::GameObject::create(name);
    g->transform()->setPosition(position);
    if (box)
        g->addComponent<engine::BoxCollider>()->setSize(engine::Vec3(radius * 2));
    else
        g->addComponent<engine::SphereCollider>()->setRadius(radius);
    return g->addComponent<engine::Rigidbody>();
}

}  // namespace physics_test
