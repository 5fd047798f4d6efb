#pragma once
// One cell of the floor (and the topic board, which is a cell too): a block with a picture on top that can
// shake about its rest pose and break.
//
// Every frame, by state:
//   IDLE     heavy; rests at the pose cached the first idle frame
//   SHAKING  light; cracks show on its top; jumps to the other side of its rest pose each frame, along its
//   right or (one time in
//            three) its up axis, at most ShakeSpeed units per second, easing back to its rest rotation
//   BROKEN   the block hidden and the breaking effect shown; the explosion sounds in the first broken frame
#include <optional>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/math/types.h"
#include "platform/render/sprite.h"

namespace engine {
class Rigidbody;
class SpriteRenderer;
}  // namespace engine

namespace Game1 {

class GameCell : public engine::Behaviour {
  public:
    enum class STATE { IDLE = 0, SHAKING = 1, BROKEN = 2, Total = 3 };

    static constexpr float SHAKE_BOUNDARY_FACTOR = 0.1f;
    static constexpr float RIGIDBODY_100_MASS = 100.0f;
    static constexpr float RIGIDBODY_1_MASS = 1.0f;

    bool HasBroken = false;                              // broken since its last reset
    engine::Ref<engine::SpriteRenderer> SpriteRenderer;  // the picture (a child object)
    engine::Ref<engine::GameObject> GOCube;              // the visible block
    engine::Ref<engine::GameObject> GOBrokenParticleSystem;
    engine::Ref<engine::GameObject>
        GOCracks;  // optional; shown while it shakes, so a still frame shows it too
    engine::Ref<engine::Rigidbody> myRigidbody;
    float ShakeSpeed = 10.0f;  // units per second

    STATE currentState() const { return currentState_; }
    // The cell's own local scale along x and y.
    float Size() const;
    float Height() const;

    // Shows the picture; none hides it.
    void ChangeSprite(const std::optional<engine::Sprite>& sprite);
    void SwitchState(STATE state) { currentState_ = state; }
    // An intact, idle cell showing the default topic picture.
    void ResetData();

    void onUpdate() override;

    static const char* StateName(STATE state);

  private:
    void UpdateIdle();
    void UpdateShaking();
    void UpdateBroken();
    void SetMass(float mass);

    STATE currentState_ = STATE::IDLE;
    bool hasCachedIdleTransform = false;
    engine::Vec3 cachedIdlePosition{0, 0, 0};
    engine::Quat cachedIdleRotation{1, 0, 0, 0};
    bool hasShakenLastFrame = false;
    engine::Vec3 shakeDirection{0, 0, 0};
    std::vector<int> listRandomShakeDir;
};

}  // namespace Game1
