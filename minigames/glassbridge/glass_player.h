#pragma once
// glassPlayer, a jumper on the glass bridge: the player's figure (IsMain), and the base of every bot.
//
// The player's jump (Movement) is a set of tweens that start together: Z and X to the panel over 1 s, Y up
// to the arc's top (16.26) over 0.5 s and then down to the bridge (14.4) over 0.5 s; the camera rig goes
// the same way in Y and Z, and its Z tween's end releases the jump lock (`canJump`, true while a jump is
// under way). Whether the panel holds is up to the contact: a jumper that touches a panel tagged "break"
// breaks it and falls `deltaYDie` over `timeDie`; the player's fall ends in the loss.
//
// At the end of the bridge the jumper steps onto the goal (EndMovement); for the player the closing follows:
// 2 s, then the guards shoot every bot that never left the start (0.1 s apart), then the bridge shatters
// row by row (0.5 s a row) and every bot on a row falls with it, and only then is the win reported.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/instance_ref.h"
#include "platform/core/object.h"
#include "platform/core/sequence.h"
#include "platform/physics/collider.h"
#include "platform/tween/tween.h"

namespace engine {
class Animator;
class AudioSource;
class GameObject;
class Rigidbody;
class Transform;
}  // namespace engine

namespace Game10 {

class glassCntrl;

class glassPlayer : public engine::Behaviour {
  public:
    // World heights of the set: the top of a jump's arc, the bridge's surface and the goal platform's.
    static constexpr float kArcTop = 16.26f;
    static constexpr float kBridgeHeight = 14.4f;
    static constexpr float kGoalHeight = 15.4f;
    static constexpr float kGoalStep = 4.0f;     // how far the step onto the goal goes along the bridge
    static constexpr float kJumpSeconds = 1.0f;  // a jump from row to row
    static constexpr float kTurnSeconds = 0.5f;  // the turn back over the bridge at the goal
    static constexpr float kClosingWait = 2.0f;  // from the step onto the goal to the first shot
    static constexpr float kShotGap = 0.1f;      // between the shots of the closing
    static constexpr float kShatterStep = 0.5f;  // between the rows shattering at the closing
    static constexpr const char* kTagBreak = "break";

    // The player's jumper, set at creation to the one with IsMain when none is live.
    static engine::InstanceRef<glassPlayer> Instance;

    bool IsMain = false;                              // the player's figure (bots: false)
    int CurJumpRow = 0;                               // the player's next row to jump to
    float GlassHeight = 0.1f;                         // how far above a panel a bot lands
    engine::Ref<engine::Animator> anim;               // triggers "Jump", "JumpGoal", "Fall", "Dead"
    engine::Ref<engine::Transform> camObj;            // the camera rig that follows the player (bots: none)
    std::vector<engine::Ref<engine::Rigidbody>> rbs;  // every body of the jumper, looked up when first active
    engine::Ref<engine::GameObject> finalCam;         // optional: switched on when the jumper falls
    engine::Ref<engine::GameObject> indicator;        // the marker over the jumper
    engine::Ref<engine::AudioSource> audio;           // the fall sound (the object's first voice)
    engine::Ref<engine::AudioSource> Jumpaudio;       // the jump sound (its second voice)
    engine::Ref<glassCntrl> GlassCntrl;
    float TimeMove = 1.0f;                                    // seconds of the step onto the goal
    float JumpForce = 3.0f;                                   // height of a bot's jump arc
    engine::Ref<engine::Rigidbody> RigidbodyIgnoreKinematic;  // the jumper's own body, never kinematic
    float deltaYDie = 4.0f;                                   // how far a fall goes
    float timeDie = 1.0f;                                     // seconds of a fall
    engine::Ref<engine::GameObject> GOBlood;                  // shown when the jumper is shot
    engine::Ref<engine::GameObject> GOArrow;  // optional: the hint shown while the player may jump
    bool isDead = false;
    bool hasArrived = false;
    bool canJump = false;   // a jump is under way (taps are refused meanwhile)
    bool gameOver = false;  // the teleport is under way: no more jumps for anybody

    // The player jumps to the left or right panel of CurJumpRow. Refused while dead, mid-jump, after the
    // teleport, or before play.
    void Movement(bool right);
    // The step onto the goal (once: a jumper that has arrived stays where it is); the player's closing.
    void EndMovement();
    // Falls through the bridge (the closing's sweep); a jumper that fell already falls again.
    void FallDown();
    // The clock ran out: a guard shoots the player, who drops where they stand; the loss follows the fall.
    void TimeUp();
    // The closing of the player's crossing, and its two steps.
    engine::Sequence Win();
    engine::Sequence KillAllAliveBots();
    engine::Sequence BreakAllGlasses(float wfs);
    // Every body of `rbs` kinematic (true) or free, except RigidbodyIgnoreKinematic.
    void IsKinematic(bool option);

    // The player may tap a panel now (standing, alive, in play).
    bool CanTap() const;

    void onCreate() override;
    void onStart() override;
    void onTriggerEnter(engine::Collider& other) override;

  protected:
    // Landing on breaking glass: the panel breaks and the jumper falls. False when nothing happened.
    bool HandleBreakingGlass(engine::Collider& other);
    glassCntrl* Bridge() const;

  private:
    // The fall of a jumper: down by deltaYDie over timeDie; the player's ends in the loss.
    void Drop();

    engine::Tween jumpUp_, jumpDown_;  // the player's jump in Y, stopped when the jumper falls mid-air
};

}  // namespace Game10
