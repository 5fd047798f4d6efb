/*
 * Emits particles in a cone around the object's up direction, moves them under gravity and turns
 * them into one mesh of camera-facing squares. Enabling registers the burst and only marks a play
 * as pending; the next simulate() emits it, ages the particles and drops the expired ones.
 * buildMesh() then refills the same mesh from whatever is still alive, so simulation has to come
 * before drawing within a frame.
 */
#include "platform/render/particle_burst.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/math/math.h"
#include "platform/render/render_system.h"

namespace engine {
namespace {

// A unit direction within `spreadDegrees` of `axis`, uniform over that cap of the sphere.
Vec3 directionInCone(RandomGenerator& random, Vec3 axis, float spreadDegrees) {
    // The cosine is drawn evenly between cosMax and 1, because equal steps in cosine cover equal
    // areas of a sphere. At 180 degrees cosMax is -1 and the whole sphere is covered; at 0 it is 1
    // and the result is the axis itself.
    const float cosMax = std::cos(std::clamp(spreadDegrees, 0.0f, 180.0f) * kDeg2Rad);
    const float cosTheta = 1.0f - random.value() * (1.0f - cosMax);
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = random.value() * 2.0f * kPi;
    // A helper almost parallel to the axis would give a cross product near zero, which cannot be
    // normalised, so x replaces y once the axis is close to vertical.
    const Vec3 helper = std::abs(axis.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
    const Vec3 u = glm::normalize(glm::cross(helper, axis));
    const Vec3 v = glm::cross(axis, u);
    return axis * cosTheta + (u * std::cos(phi) + v * std::sin(phi)) * sinTheta;
}

}  // namespace

void ParticleBurst::onCreate() {
    Engine& e = Engine::current();
    random_.setSeed(e.config().seed * 0x9E3779B97F4A7C15ull +
                    e.ensureSystem<RenderSystem>().nextEffectSerial());
}

void ParticleBurst::onEnable() {
    Engine::current().ensureSystem<RenderSystem>().add(*this);
    if (settings.playOnEnable) pendingPlay_ = true;
}

void ParticleBurst::onDisable() {
    stop(false);
    if (Engine* e = Engine::currentOrNull())
        if (auto* r = e->system<RenderSystem>()) r->remove(*this);
}

void ParticleBurst::play(bool includeChildren) {
    if (includeChildren) {
        // The list already holds the bursts below, so each is played with false; passing true
        // would start deeper ones again.
        for (ParticleBurst* b : gameObject()->getComponentsInChildren<ParticleBurst>())
            if (b != this) b->play(false);
    }
    looping_ = settings.looping;
    emit();
}

void ParticleBurst::stop(bool includeChildren) {
    if (includeChildren && gameObject()) {
        for (ParticleBurst* b : gameObject()->getComponentsInChildren<ParticleBurst>(true))
            if (b != this) b->stop(false);
    }
    looping_ = false;
    pendingPlay_ = false;
    particles_.clear();
}

bool ParticleBurst::isPlaying() const {
    return looping_ || pendingPlay_ || !particles_.empty();
}

void ParticleBurst::emit() {
    sinceEmit_ = 0;
    if (!isActiveAndEnabled()) return;  // a burst on an inactive object shows nothing
    const Vec3 origin = transform()->position();
    const Vec3 up = normalizeSafe(transform()->up());
    const Vec3 axis = isZero(up) ? Vec3(0, 1, 0) : up;
    const int n = std::clamp(settings.count, 0, 10000);
    particles_.reserve(particles_.size() + static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        Particle p;
        p.position = origin;
        // Randomness only slows particles down: speed 4 with randomness 0.5 gives speeds from 2 to
        // 4.
        const float s = settings.speed * (1.0f - clamp01(settings.speedRandomness) * random_.value());
        p.velocity = directionInCone(random_, axis, settings.spreadAngle) * s;
        // The floor of 0.01 keeps the division by lifetime in buildMesh() away from zero.
        p.lifetime = std::max(
            0.01f, settings.lifetime * (1.0f - clamp01(settings.lifetimeRandomness) * random_.value()));
        particles_.push_back(p);
    }
}

void ParticleBurst::simulate(float dt) {
    if (pendingPlay_) {
        pendingPlay_ = false;
        looping_ = settings.looping;
        emit();
    }
    // A zero step still starts a pending burst above, but moves and ages nothing.
    if (dt <= 0) return;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= settings.gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (looping_) {
        sinceEmit_ += dt;
        // The floor of 0.05 limits how often a loop with a tiny or zero lifetime can emit. emit()
        // resets the timer to zero, so time past the mark is not carried over.
        if (sinceEmit_ >= std::max(settings.lifetime, 0.05f)) emit();
    }
}

std::shared_ptr<const Mesh> ParticleBurst::buildMesh(Vec3 viewForward, Vec3 viewUp) {
    if (particles_.empty()) return nullptr;
    if (!mesh_) {
        mesh_ = std::make_shared<Mesh>();
        mesh_->name = "Particles";
    }
    Mesh& m = *mesh_;
    m.clearGeometry();
    const Vec3 right = glm::cross(viewUp, viewForward);
    const Vec3 facing = -viewForward;
    for (const Particle& p : particles_) {
        const float life = clamp01(p.age / p.lifetime);
        // With size 0.15 and shrink on, a particle halfway through its life gets 0.075 * 0.5 =
        // 0.0375.
        const float half = settings.size * 0.5f * (settings.shrink ? 1.0f - life : 1.0f);
        Color c = settings.color;
        if (settings.fadeOut) c.a *= 1.0f - life;
        const uint32_t first = static_cast<uint32_t>(m.positions.size());
        // Same corner order and winding as Mesh::quad, so the square faces the camera.
        const Vec2 corners[4] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
        for (const Vec2& k : corners) {
            m.positions.push_back(p.position + (right * k.x + viewUp * k.y) * half);
            m.normals.push_back(facing);
            m.uvs.push_back({(k.x + 1) * 0.5f, (k.y + 1) * 0.5f});
            m.colors.push_back(c);
        }
        // Two triangles share the corners first and first + 2; the second particle uses 4, 5, 6
        // and 4, 6, 7.
        m.indices.insert(m.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    // This also refreshes the bounds, whose centre the render system uses to sort the burst by
    // depth.
    m.markChanged();
    return mesh_;
}

ParticleBurst* addParticleBurst(GameObject* object, ParticleBurstSettings settings) {
    return object->addComponent<ParticleBurst>(std::move(settings));
}

}  // namespace engine
