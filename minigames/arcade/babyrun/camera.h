#pragma once
// Baby Run's camera, riding the carrier with the runner: from its first view it moves, during the
// countdown, to a place in front of the runner looking back at it and the figures behind it, then follows
// the runner's lane smoothly. After a fatal bite it leaves the runner and eases in on the biter.
#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "platform/math/types.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

class BabyRun_Camera : public engine::Behaviour {
  public:
    enum class MyState { Waiting = 0, FirstMove = 1, Focus = 2, Win = 3 };

    MyState MyStateVal = MyState::Waiting;
    engine::Ref<engine::Camera> Camera;  // the camera (this object's)
    float SmoothTimePos = 0.15f;
    engine::Ref<engine::Transform> Target;  // followed: the runner, a sibling on the carrier
    bool SetCamera = false;
    engine::Vec3 Relative{0, 2.4f, 4.5f};      // offset from the runner, carrier space
    engine::Quat FocusQuaternion{1, 0, 0, 0};  // its local rotation once it has arrived
    engine::Vec3 curVelocityPos{0, 0, 0};
    float counter = 0;
    engine::Vec3 cachePos{0, 0, 0};  // local pose at creation
    engine::Quat cacheQua{1, 0, 0, 0};
    engine::Vec3 CauseRelative{0.8f, 2.6f, 6.2f};  // the view of a biter: offset from its feet, carrier space
    float CauseLookHeight = 1.7f;                  // it looks at the biter this high above its feet
    float CauseSmoothTime = 0.4f;

    void Init();
    void StartGame() {}
    void SetMyState(MyState state);
    // Leaves the runner for a view of `cause` (the figure whose bite ended the run); null: back to the
    // runner.
    void FocusOnCause(engine::Transform* cause);
    engine::Transform* Cause() const { return cause_.get(); }

    void onLateUpdate() override;

  private:
    void EaseToCause(float dt);

    engine::Ref<engine::Transform> cause_;
};
