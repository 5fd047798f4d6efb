// One physics step of a busy arena: 200 free bodies tumbling onto a floor and into each other, and six
// ragdolls of ten jointed parts each (60 parts) thrown among them. Time per fixed step (0.02 s).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/physics.h"
#include "tests/support/harness.h"

namespace {

using namespace engine;

constexpr int kBodies = 200;
constexpr int kRagdolls = 6;
constexpr int kPartsPerRagdoll = 10;
// Every scene is stepped this long (3 s: the fall, the pile-up and the first settling) before a fresh one.
constexpr int kStepsPerScene = 150;

Rigidbody* part(const std::string& name, Transform* parent, Vec3 local) {
    GameObject* g = GameObject::create(name, parent);
    g->transform()->setLocalPosition(local);
    auto* capsule = g->addComponent<CapsuleCollider>();
    capsule->setRadius(0.12f);
    capsule->setHeight(0.5f);
    capsule->setCenter({0, -0.25f, 0});
    return g->addComponent<Rigidbody>();
}

// A figure: a chain of ten limbs, each tied to the one above it.
void ragdoll(int index) {
    GameObject* root = GameObject::create("Ragdoll" + std::to_string(index));
    root->transform()->setPosition({-6.0f + 2.5f * index, 6, 4});
    Rigidbody* above = part("Part0", root->transform(), {0, 0, 0});
    for (int i = 1; i < kPartsPerRagdoll; ++i) {
        Rigidbody* limb = part("Part" + std::to_string(i), above->transform(), {0.05f, -0.5f, 0});
        auto* joint = limb->gameObject()->addComponent<Joint>();
        joint->type = i % 2 ? JointType::ConeTwist : JointType::Hinge;
        joint->connectedBody = above;
        joint->axis = {0, 0, 1};
        above = limb;
    }
    root->transform()->child(0)->gameObject()->getComponent<Rigidbody>()->setVelocity({1, 0, -2});
}

std::unique_ptr<test::Harness> buildArena() {
    auto h = std::make_unique<test::Harness>();
    GameObject* floor = GameObject::create("Floor");
    floor->transform()->setPosition({0, -0.5f, 0});
    floor->addComponent<BoxCollider>()->setSize({40, 1, 40});
    for (int i = 0; i < kBodies; ++i) {
        GameObject* g = GameObject::create("Body" + std::to_string(i));
        // A loose 8 x 5 x 5 block, so the bodies land on each other.
        g->transform()->setPosition(
            {-4.0f + (i % 8) * 1.1f, 1.0f + (i / 40) * 1.2f, -3.0f + ((i / 8) % 5) * 1.1f});
        if (i % 2)
            g->addComponent<BoxCollider>()->setSize({0.8f, 0.8f, 0.8f});
        else
            g->addComponent<SphereCollider>()->setRadius(0.45f);
        g->addComponent<Rigidbody>()->setVelocity({0.3f * (i % 3), 0, -0.2f * (i % 5)});
    }
    for (int r = 0; r < kRagdolls; ++r) ragdoll(r);
    PhysicsWorld::get().fixedStep(0.02f);  // the first step builds every body
    return h;
}

void BM_PhysicsStep(benchmark::State& state) {
    std::unique_ptr<test::Harness> h;
    int steps = kStepsPerScene;
    for (auto _ : state) {
        if (steps == kStepsPerScene) {
            state.PauseTiming();
            h.reset();
            h = buildArena();
            steps = 0;
            state.ResumeTiming();
        }
        PhysicsWorld::get().fixedStep(0.02f);
        ++steps;
    }
    state.counters["bodies"] = kBodies + kRagdolls * kPartsPerRagdoll;
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

}  // namespace
