#pragma once
// One lamp of Memorize: a coloured bulb on a post that the game flashes and the player taps. A flash sounds
// the lamp's colour, bursts its particles and presses the bulb down for a moment; a tap is taken only while
// the player is repeating the sequence, and it flashes the lamp before the controller judges it.
//
// The press runs in the update: the bulb eases (smooth-damp) toward its rest position lowered by
// kPressDepth while the press lasts, and back to rest afterwards.
#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "platform/math/types.h"

namespace engine {
class ParticleBurst;
class Transform;
}  // namespace engine

class Memorize_Item : public engine::Behaviour {
  public:
    static constexpr float kPressDepth = 0.1f;        // how far a flash presses the bulb down
    static constexpr float kPressSeconds = 0.1f;      // how long the bulb stays pressed
    static constexpr float kParticleDistance = 1.0f;  // the burst sits this far from the bulb, toward the eye

    int Val = 0;                                        // the lamp number: 1 red, 2 yellow, 3 green
    engine::Ref<engine::Transform> Sphere;              // the bulb that is pressed
    engine::Ref<engine::ParticleBurst> ParticleSystem;  // the burst of a flash (with the bursts below it)
    float TimeSmoothDamp = 0.05f;                       // smoothing time of the press, seconds
    engine::Vec3 beginSphereLocalPos{0, 0, 0};          // the bulb's rest position, taken at creation
    engine::Vec3 clickSphereLocalPos{0, 0, 0};          // the rest position lowered by kPressDepth
    float counter = 0;                                  // seconds left of the press
    engine::Vec3 velocity{0, 0, 0};                     // carried from frame to frame by the smoothing

    // A flash: the lamp's colour sound (17 + Val for Val 1 to 3), the particles with their children, the
    // press, and the glow when the lamp has one.
    void ShowParticle();
    // Places the burst kParticleDistance from the bulb toward `cameraPos` (world), so it shows in front of
    // the lamp; at the bulb itself when the two are all but at the same place.
    void SetParticlePos(engine::Vec3 cameraPos);

    // Takes the bulb's rest position.
    void onCreate() override;
    // The press: toward the lowered position while it lasts, else back to rest.
    void onUpdate() override;
    // A tap flashes the lamp and hands it to the controller, only while the player repeats the sequence.
    void onTap() override;
};
