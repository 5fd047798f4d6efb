#pragma once
// The mini-games' human figure, built from primitives and animated procedurally by the engine's
// animator, clips and ragdoll.
//
//   Figure (root: Animator, Ragdoll, Figure)
//     Model (scales the body to the style's height)
//       Hips ─ Spine ─ Head
//              Spine ─ UpperArm.L ─ LowerArm.L,  Spine ─ UpperArm.R ─ LowerArm.R
//       Hips ─ UpperLeg.L ─ LowerLeg.L,  Hips ─ UpperLeg.R ─ LowerLeg.R
//
// Each joint is an empty object at its pivot (so turning it swings the limb from the shoulder, elbow, hip
// or knee) holding a mesh child ("<joint>.Mesh", always its first child) and, for the ragdoll, a kinematic
// Rigidbody, a collider and a Joint to its parent part. The limbs' rounded ends sit on their joints, so
// bent limbs stay joined; the head has eyes, a smile and hair. The root stands at the feet, faces +z and
// casts a blob shadow (a BlobShadow and its "Shadow" child, after "Model").
//
// The shared figure controller (figureController) has these states, each reached from Any State by a
// trigger of the same name: "Idle", "Idle1", "Idle2", "Idle3", "Win", "Victory", "Lose", "Dance", "Jump",
// "Fall", "Dead", "Attack", "Pull", "SweepFall". Besides:
//   "Locomotion"  walk-to-run blend by the float "Speed" (Idle ⇄ Locomotion at Speed 0.1)
//   "Run"         running, while the bool "IsRunning" is set
//   "Win"         with the float "WinType": 0 "Win", 1 "Victory", 2 "Dance", 3 "Cheer"
//   "JumpGoal"    trigger to "Victory"
//   "ChangeAnim"  trigger with the int "Param_Anim": 0 "Idle", 1 "Run", 2 "Idle1"/"Idle2"/"Idle3" by the
//                 float "Blend" (0/1/2), 3 "Dance"/"Victory"/"Win" by "Blend", 4 "Dead"
//   "Apply"       trigger with the int "AnimNum": 0 "Idle"
//   "Attack"      (bool, or a trigger with FigureAttack::Trigger) to the lunge; its speed is multiplied by
//                 the float "SpeedAttack" (default 1); the bool leaves it when cleared, the trigger
//                 version when the lunge ends
// Layer 1, "UpperBody" (weight 1): "Empty" (no effect) and "Bite" (arms and head), entered with "Attack"
// like the lunge and left the same way; an "Idle" trigger also ends it.
// "Jump" returns to "Idle" when it ends; "Lose", "Dead" and "SweepFall" hold their last pose.
#include <array>
#include <memory>

#include "platform/anim/controller.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/math/types.h"

namespace engine {
class Material;
}  // namespace engine

namespace minigames {

struct FigureStyle {
    engine::Color body{0.05f, 0.55f, 0.5f};    // torso, hips and shoulders
    engine::Color head{0.96f, 0.8f, 0.66f};    // head, neck and hands (the skin)
    engine::Color limbs{0.16f, 0.18f, 0.24f};  // arms and legs
    float height = 1.8f;                       // metres, feet to the top of the head
    engine::Color face{0.12f, 0.09f, 0.09f};   // eyes and smile
    engine::Color hair{0.40f, 0.25f, 0.13f};   // a cap of hair; alpha 0: bald
};

// Skin tones for the figures' heads and hands.
enum class SkinTone { Light, Tan, Brown, Dark };
engine::Color skinTone(SkinTone tone);

// Team shirts: bright, clearly told apart, and the same in every mini-game.
namespace team {
inline constexpr engine::Color kTeal{0.05f, 0.62f, 0.55f};
inline constexpr engine::Color kRed{0.90f, 0.20f, 0.20f};
inline constexpr engine::Color kBlue{0.16f, 0.42f, 0.92f};
inline constexpr engine::Color kYellow{0.98f, 0.80f, 0.15f};
inline constexpr engine::Color kPurple{0.55f, 0.28f, 0.85f};
inline constexpr engine::Color kOrange{0.98f, 0.52f, 0.12f};
inline constexpr engine::Color kGreen{0.30f, 0.72f, 0.22f};
inline constexpr engine::Color kPink{0.95f, 0.42f, 0.66f};
}  // namespace team

// A figure in a team's shirt, with a skin tone and matching hair.
FigureStyle teamStyle(engine::Color shirt, SkinTone tone = SkinTone::Light,
                      engine::Color legs = {0.16f, 0.18f, 0.24f}, float height = 1.8f);
// One of a few ready looks (any index: they repeat), for crowds of different figures.
FigureStyle figureSkin(int index);

// The joint names, in child order (the order of Ragdoll::bodies()).
inline constexpr std::array<const char*, 11> kFigureJoints = {
    "Hips",       "Spine",      "Head",       "UpperArm.L", "LowerArm.L", "UpperArm.R",
    "LowerArm.R", "UpperLeg.L", "LowerLeg.L", "UpperLeg.R", "LowerLeg.R"};

// Whether "Attack" is a bool (held while biting) or a trigger (one lunge per trigger).
enum class FigureAttack { Bool, Trigger };

// The shared controller of every figure (made once, never changed).
std::shared_ptr<const engine::AnimatorController> figureController(FigureAttack attack = FigureAttack::Bool);

// Builds a figure under `parent` (the active scene's root when null). Usable as a prefab: see figurePrefab.
// A height that is not a positive number is logged and taken as 1.8.
engine::GameObject* makeFigure(engine::Transform* parent, const FigureStyle& style = {});
engine::Prefab figurePrefab(FigureStyle style = {});

// The figure's look: its style and the three materials its meshes share.
class Figure final : public engine::Component {
  public:
    const FigureStyle& style() const { return style_; }
    // Recolours this figure only.
    void setColors(engine::Color body, engine::Color head, engine::Color limbs);
    // Puts this figure in a team's shirt (the body colour only).
    void setTeamColor(engine::Color shirt);

  private:
    friend engine::GameObject* makeFigure(engine::Transform*, const FigureStyle&);
    FigureStyle style_;
    std::shared_ptr<engine::Material> body_, head_, limbs_, face_, hair_;
};

}  // namespace minigames
