#pragma once
// ParticleBurst throws out a burst of small coloured squares from its object: `count` at once, flying off
// at about `speed` within `spreadAngle` degrees of the object's up (+y; 180 is every direction), falling
// with `gravity`, and fading out (and shrinking) over `lifetime` seconds of game time. Particles live in
// world space, so moving the object afterwards does not drag them. Simulated in the animate phase, drawn
// as camera-facing squares with the see-through things.
//
// Its look and timing are one `ParticleBurstSettings`, given whole when it is added, e.g.
//   addParticleBurst(object, {.count = 40, .speed = 3, .color = blood});
//
// Each burst has its own random generator (seeded from the run's seed and its creation order), so effects
// never change the game's shared random sequence and runs stay repeatable.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/random.h"
#include "platform/render/mesh.h"
#include "platform/render/texture.h"

namespace engine {

// How a burst looks and behaves; the fields are in the order designated initialisers name them.
struct ParticleBurstSettings {
    int count = 30;
    float speed = 4.0f;
    float speedRandomness = 0.5f;  // 0..1: each particle's speed is speed * (1 - r .. 1)
    float spreadAngle = 180.0f;    // degrees from the object's up
    float lifetime = 0.8f;
    float lifetimeRandomness = 0.3f;  // 0..1, like speedRandomness
    float gravity = 9.81f;            // downward acceleration, units per second squared
    float size = 0.15f;               // world units
    bool shrink = true;               // size goes to zero over the lifetime
    bool fadeOut = true;              // alpha goes to zero over the lifetime
    Color color = Color::white();
    std::shared_ptr<Texture> texture = nullptr;  // null: plain squares
    bool playOnEnable = true;  // bursts once each time it is enabled (on that frame's animate phase,
                               // so settings changed right after addComponent still count)
    bool looping = false;      // bursts again every `lifetime` seconds until stop()
};

class ParticleBurst : public Component {
  public:
    struct Particle {
        Vec3 position;
        Vec3 velocity;
        float age = 0;
        float lifetime = 1;
    };

    explicit ParticleBurst(ParticleBurstSettings burstSettings = {}) : settings(std::move(burstSettings)) {}

    ParticleBurstSettings settings;

    // Starts a new burst (keeping particles still in flight); with `includeChildren` every burst below
    // this object too.
    void play(bool includeChildren = true);
    // Stops emitting and removes the particles in flight (here and, with `includeChildren`, below).
    void stop(bool includeChildren = true);
    // True while particles are in flight, a burst is about to start, or a looping burst is on.
    bool isPlaying() const;

    const std::vector<Particle>& particles() const { return particles_; }
    // Advances the particles by `dt` seconds (the render system calls it each frame).
    void simulate(float dt);
    // Camera-facing squares of the particles in world space, facing along `viewForward` with `viewUp` up.
    // Rebuilt by the render system each frame.
    std::shared_ptr<const Mesh> buildMesh(Vec3 viewForward, Vec3 viewUp);

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

  private:
    void emit();

    std::vector<Particle> particles_;
    std::shared_ptr<Mesh> mesh_;
    RandomGenerator random_;
    bool looping_ = false;
    bool pendingPlay_ = false;
    float sinceEmit_ = 0;
};

// Adds a burst with `settings` to `object` (active or not) and returns it.
ParticleBurst* addParticleBurst(GameObject* object, ParticleBurstSettings settings);

}  // namespace engine
