/*
 * Builds a jointed figure from primitive meshes and gives it physics bodies, a ragdoll, a ground
 * shadow and an animator. The kParts table drives the work: makeFigure walks it once, creating one
 * object per row under its parent's joint, then hangs the kDetails meshes on the finished joints.
 * Each figure gets its own five materials, so recolouring one leaves the others alone, while the
 * animation state machines are built once and shared. The bodies start kinematic and follow the
 * animation until the ragdoll takes over.
 */
#include "minigames/common/figure.h"

#include <cmath>
#include <string>

#include "minigames/common/figure_clips.h"
#include "platform/anim/animator.h"
#include "platform/anim/ragdoll.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/joint.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/blob_shadow.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"

namespace minigames {

using namespace engine;

namespace {

constexpr float kReferenceHeight = 1.8f;  // the body below is drawn for this height and scaled to the style's
constexpr float kShadowRadius = 0.36f;

// Names the material a mesh takes. The hands use Head and so share the skin colour, the feet use
// Limbs, and only the hips and spine wear the Body colour.
enum class Paint { Body, Head, Limbs, Face, Hair };

// One visible primitive, placed in its joint's space. It gets an object of its own below the
// joint, so its stretched scale does not spread to the child joints.
struct MeshShape {
    const char* name;  // "" for "<joint>.Mesh"
    PrimitiveType primitive;
    Vec3 position;
    Vec3 scale;
    Paint paint;
};

// One row per body part. A parent's row must come before its children's, because makeFigure looks
// up the parent's transform and body by index while it is still filling those arrays. Positions
// are relative to the parent joint: the head joint stands at 0.92 + 0.08 + 0.5 = 1.5 above the
// floor.
struct PartLayout {
    const char* name;
    int parent;  // index into kParts, -1 for the model root
    Vec3 position;
    MeshShape mesh;
    MeshShape extra;  // a hand or a foot (primitive Plane: none)
    ColliderShape collider;
    float mass;
    JointType joint;
    Vec3 jointAxis;
    float limit1, limit2, twist;  // cone: the swing half-angles and twist; hinge: lower and upper limit
};

ColliderShape box(Vec3 center, Vec3 size) {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = center;
    s.size = size;
    return s;
}
ColliderShape sphere(Vec3 center, float radius) {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
}
ColliderShape capsule(Vec3 center, float radius, float height) {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = center;
    s.radius = radius;
    s.height = height;
    return s;
}

// Plane serves as the mark for "no extra mesh", so a real hand or foot cannot be drawn with that
// primitive.
const MeshShape kNoMesh{"", PrimitiveType::Plane, {}, {}, Paint::Body};

// Metres of a 1.8 m figure. Joint rotations follow the clips' convention (figure_clips.h): knees bend
// with positive turns about x, elbows with negative ones.
const PartLayout kParts[] = {
    {"Hips",
     -1,
     {0, 0.92f, 0},
     {"", PrimitiveType::Sphere, {0, 0, 0}, {0.34f, 0.2f, 0.22f}, Paint::Body},
     kNoMesh,
     box({0, 0, 0}, {0.32f, 0.2f, 0.2f}),
     3.0f,
     JointType::Fixed,
     {},
     0,
     0,
     0},
    {"Spine",
     0,
     {0, 0.08f, 0},
     {"", PrimitiveType::Capsule, {0, 0.22f, 0}, {0.34f, 0.27f, 0.22f}, Paint::Body},
     kNoMesh,
     capsule({0, 0.25f, 0}, 0.13f, 0.46f),
     3.0f,
     JointType::ConeTwist,
     {0, 1, 0},
     30,
     30,
     20},
    {"Head",
     1,
     {0, 0.5f, 0},
     {"", PrimitiveType::Sphere, {0, 0.14f, 0}, {0.27f, 0.27f, 0.27f}, Paint::Head},
     kNoMesh,
     sphere({0, 0.14f, 0}, 0.135f),
     1.0f,
     JointType::ConeTwist,
     {0, 1, 0},
     40,
     40,
     40},
    {"UpperArm.L",
     1,
     {-0.22f, 0.44f, 0},
     {"", PrimitiveType::Capsule, {0, -0.15f, 0}, {0.1f, 0.2f, 0.1f}, Paint::Limbs},
     kNoMesh,
     capsule({0, -0.15f, 0}, 0.05f, 0.3f),
     0.8f,
     JointType::ConeTwist,
     {0, -1, 0},
     80,
     80,
     40},
    {"LowerArm.L",
     3,
     {0, -0.3f, 0},
     {"", PrimitiveType::Capsule, {0, -0.13f, 0}, {0.09f, 0.175f, 0.09f}, Paint::Limbs},
     {"Hand.L", PrimitiveType::Sphere, {0, -0.29f, 0}, {0.1f, 0.1f, 0.1f}, Paint::Head},
     capsule({0, -0.16f, 0}, 0.045f, 0.34f),
     0.6f,
     JointType::Hinge,
     {1, 0, 0},
     -130,
     0,
     0},
    {"UpperArm.R",
     1,
     {0.22f, 0.44f, 0},
     {"", PrimitiveType::Capsule, {0, -0.15f, 0}, {0.1f, 0.2f, 0.1f}, Paint::Limbs},
     kNoMesh,
     capsule({0, -0.15f, 0}, 0.05f, 0.3f),
     0.8f,
     JointType::ConeTwist,
     {0, -1, 0},
     80,
     80,
     40},
    {"LowerArm.R",
     5,
     {0, -0.3f, 0},
     {"", PrimitiveType::Capsule, {0, -0.13f, 0}, {0.09f, 0.175f, 0.09f}, Paint::Limbs},
     {"Hand.R", PrimitiveType::Sphere, {0, -0.29f, 0}, {0.1f, 0.1f, 0.1f}, Paint::Head},
     capsule({0, -0.16f, 0}, 0.045f, 0.34f),
     0.6f,
     JointType::Hinge,
     {1, 0, 0},
     -130,
     0,
     0},
    {"UpperLeg.L",
     0,
     {-0.1f, -0.04f, 0},
     {"", PrimitiveType::Capsule, {0, -0.21f, 0}, {0.14f, 0.28f, 0.14f}, Paint::Limbs},
     kNoMesh,
     capsule({0, -0.21f, 0}, 0.07f, 0.44f),
     1.5f,
     JointType::ConeTwist,
     {0, -1, 0},
     60,
     40,
     20},
    {"LowerLeg.L",
     7,
     {0, -0.42f, 0},
     {"", PrimitiveType::Capsule, {0, -0.2f, 0}, {0.12f, 0.26f, 0.12f}, Paint::Limbs},
     {"Foot.L", PrimitiveType::Sphere, {0, -0.43f, 0.05f}, {0.13f, 0.09f, 0.25f}, Paint::Limbs},
     capsule({0, -0.21f, 0}, 0.06f, 0.44f),
     1.0f,
     JointType::Hinge,
     {1, 0, 0},
     0,
     130,
     0},
    {"UpperLeg.R",
     0,
     {0.1f, -0.04f, 0},
     {"", PrimitiveType::Capsule, {0, -0.21f, 0}, {0.14f, 0.28f, 0.14f}, Paint::Limbs},
     kNoMesh,
     capsule({0, -0.21f, 0}, 0.07f, 0.44f),
     1.5f,
     JointType::ConeTwist,
     {0, -1, 0},
     60,
     40,
     20},
    {"LowerLeg.R",
     9,
     {0, -0.42f, 0},
     {"", PrimitiveType::Capsule, {0, -0.2f, 0}, {0.12f, 0.26f, 0.12f}, Paint::Limbs},
     {"Foot.R", PrimitiveType::Sphere, {0, -0.43f, 0.05f}, {0.13f, 0.09f, 0.25f}, Paint::Limbs},
     capsule({0, -0.21f, 0}, 0.06f, 0.44f),
     1.0f,
     JointType::Hinge,
     {1, 0, 0},
     0,
     130,
     0},
};
// This compares the number of rows only; a renamed or reordered row still compiles, so names and
// order have to be checked by hand against kFigureJoints and the indices in `parent` and kDetails.
static_assert(std::size(kParts) == kFigureJoints.size());

// The face and hair on the head (part 2), after its own mesh, in its space. The limbs need no joining
// pieces: each capsule's rounded ends sit on its joints, so bent elbows and knees stay closed.
struct Detail {
    // An index into kParts, which has to be updated if rows are inserted before the one it points
    // to.
    int joint;
    MeshShape mesh;
    Vec3 turn;  // local rotation in degrees: the mouth lies across the face, a capsule on its side
};
const Detail kDetails[] = {
    {2, {"Eye.L", PrimitiveType::Sphere, {-0.048f, 0.16f, 0.118f}, {0.042f, 0.05f, 0.03f}, Paint::Face}, {}},
    {2, {"Eye.R", PrimitiveType::Sphere, {0.048f, 0.16f, 0.118f}, {0.042f, 0.05f, 0.03f}, Paint::Face}, {}},
    {2,
     {"Mouth", PrimitiveType::Capsule, {0, 0.093f, 0.122f}, {0.022f, 0.03f, 0.018f}, Paint::Face},
     {0, 0, 90}},
    {2, {"Hair", PrimitiveType::Sphere, {0, 0.2f, -0.04f}, {0.29f, 0.22f, 0.3f}, Paint::Hair}, {}},
};

// The materials of one figure, by paint.
struct Paints {
    // All five have the same type and are filled by position in makeFigure, so swapping two of
    // them would compile and silently swap the colours.
    std::shared_ptr<Material> body, head, limbs, face, hair;
    const std::shared_ptr<Material>& of(Paint paint) const {
        switch (paint) {
            case Paint::Body:
                return body;
            case Paint::Head:
                return head;
            case Paint::Limbs:
                return limbs;
            case Paint::Face:
                return face;
            case Paint::Hair:
                return hair;
        }
        // Reached only by a value outside the enum, since the switch covers each enumerator.
        return body;
    }
};

void addMesh(Transform* joint, const MeshShape& shape, const std::string& fallbackName, const Paints& paints,
             Vec3 turn = {}) {
    // An empty name selects the fallback, for example "Hips.Mesh". The name itself must not be
    // null, as its first character is read.
    auto* mesh = GameObject::create(shape.name[0] ? shape.name : fallbackName, joint);
    mesh->transform()->setLocalPosition(shape.position);
    mesh->transform()->setLocalScale(shape.scale);
    if (turn != Vec3(0)) mesh->transform()->setLocalEulerAngles(turn);
    mesh->addComponent<MeshRenderer>(shape.primitive, paints.of(shape.paint));
}

// Reads just the fields that belong to the shape's kind, the same ones that box(), sphere() and
// capsule() fill in.
void addCollider(GameObject* part, const ColliderShape& shape) {
    switch (shape.kind) {
        case ColliderShape::Kind::Box: {
            auto* c = part->addComponent<BoxCollider>();
            c->setSize(shape.size);
            c->setCenter(shape.center);
            break;
        }
        case ColliderShape::Kind::Sphere: {
            auto* c = part->addComponent<SphereCollider>();
            c->setRadius(shape.radius);
            c->setCenter(shape.center);
            break;
        }
        case ColliderShape::Kind::Capsule: {
            auto* c = part->addComponent<CapsuleCollider>();
            c->setRadius(shape.radius);
            c->setHeight(shape.height);
            c->setCenter(shape.center);
            break;
        }
    }
}

// Builds the state machine for one of two attack styles. Both use a parameter called "Attack": as
// a trigger it plays the attack through once and returns to Idle, as a bool it holds the attack
// until the flag is cleared. The rest of the base layer is the same for both.
std::shared_ptr<AnimatorController> buildController(FigureAttack attack) {
    const bool attackIsTrigger = attack == FigureAttack::Trigger;
    auto c = std::make_shared<AnimatorController>(attackIsTrigger ? "Figure (attack trigger)" : "Figure");
    for (const char* trigger : {"Idle", "Idle1", "Idle2", "Idle3", "Win", "Victory", "Lose", "Dance", "Jump",
                                "JumpGoal", "Fall", "Dead", "Pull", "SweepFall", "ChangeAnim", "Apply"})
        c->addTrigger(trigger);
    if (attackIsTrigger) {
        c->addTrigger("Attack");
    } else {
        c->addBool("Attack");
    }
    c->addBool("IsRunning");
    c->addFloat("Speed");
    c->addFloat("WinType");
    // Starts at 1 because it multiplies the playback speed of Attack and Bite; at 0 they would
    // stand still.
    c->addFloat("SpeedAttack", 1);
    c->addFloat("Blend");
    c->addInt("Param_Anim");
    c->addInt("AnimNum");

    for (const char* state : {"Idle", "Idle1", "Idle2", "Idle3"}) c->addState(state, figureClip(state));
    // Walk is placed at Speed 1.5 and Run at 4.5, so a Speed of 3 lies midway between the two
    // clips.
    c->addBlendState("Locomotion", "Speed", {{1.5f, figureClip("Walk")}, {4.5f, figureClip("Run")}});
    for (const char* state :
         {"Run", "Win", "Victory", "Cheer", "Dance", "Lose", "Jump", "Fall", "Dead", "SweepFall", "Pull"})
        c->addState(state, figureClip(state));
    c->addState("Attack", figureClip("Attack")).multipliedBy("SpeedAttack");

    constexpr float kFade = 0.2f, kQuick = 0.1f;
    using C = Condition;
    // Here the trigger and the state share one name, so a name added to this list must also be
    // declared as both. "Win" is left out because its trigger chooses among four states below.
    // allowSelf lets a repeated trigger restart a state that is already playing.
    for (const char* state : {"Idle", "Idle1", "Idle2", "Idle3", "Victory", "Lose", "Dance", "Jump", "Pull"})
        c->addAnyStateTransition(state).when(C::trigger(state)).fade(kFade).allowSelf();
    // Falls and deaths cut in with half the fade of the other states.
    for (const char* state : {"Fall", "Dead", "SweepFall"})
        c->addAnyStateTransition(state).when(C::trigger(state)).fade(kQuick).allowSelf();
    // Four ways to celebrate, picked by "WinType" (a whole number 0..3 stored as a float).
    c->addAnyStateTransition("Win")
        .when(C::trigger("Win"))
        .when(C::less("WinType", 0.5f))
        .fade(kFade)
        .allowSelf();
    // The limits lie halfway between whole numbers, so float rounding cannot pick the wrong state.
    // A WinType of 1 lies between 0.5 and 1.5 and gives Victory; 2 fails the upper test here and
    // gives Dance.
    c->addAnyStateTransition("Victory")
        .when(C::trigger("Win"))
        .when(C::greater("WinType", 0.5f))
        .when(C::less("WinType", 1.5f))
        .fade(kFade)
        .allowSelf();
    c->addAnyStateTransition("Dance")
        .when(C::trigger("Win"))
        .when(C::greater("WinType", 1.5f))
        .when(C::less("WinType", 2.5f))
        .fade(kFade)
        .allowSelf();
    c->addAnyStateTransition("Cheer")
        .when(C::trigger("Win"))
        .when(C::greater("WinType", 2.5f))
        .fade(kFade)
        .allowSelf();
    // A goal celebration has no state of its own and shares Victory.
    c->addAnyStateTransition("Victory").when(C::trigger("JumpGoal")).fade(kFade).allowSelf();
    if (attackIsTrigger) {
        c->addAnyStateTransition("Attack").when(C::trigger("Attack")).fade(kQuick).allowSelf();
    } else {
        // There is no allowSelf here: the flag stays true for as long as the attack is held, so
        // the state would keep restarting instead of playing on.
        c->addAnyStateTransition("Attack").when(C::isTrue("Attack")).fade(kQuick);
    }
    // "ChangeAnim" with "Param_Anim" picks a state; "Blend" (0, 1 or 2) picks one of three variants.
    auto changeAnim = [&](const char* state, int param) -> Transition& {
        // The transition is returned by reference so that a call below can add a "Blend" test or
        // replace the fade.
        return c->addAnyStateTransition(state)
            .when(C::trigger("ChangeAnim"))
            .when(C::equals("Param_Anim", param))
            .fade(kFade)
            .allowSelf();
    };
    // "Param_Anim" 0 is Idle, 1 Run, 2 one of three idles, 3 one of three celebrations and 4 Dead.
    // With 3, a "Blend" of 1 passes both tests of the middle row and gives Victory.
    changeAnim("Idle", 0);
    changeAnim("Run", 1);
    changeAnim("Idle1", 2).when(C::less("Blend", 0.5f));
    changeAnim("Idle2", 2).when(C::greater("Blend", 0.5f)).when(C::less("Blend", 1.5f));
    changeAnim("Idle3", 2).when(C::greater("Blend", 1.5f));
    changeAnim("Dance", 3).when(C::less("Blend", 0.5f));
    changeAnim("Victory", 3).when(C::greater("Blend", 0.5f)).when(C::less("Blend", 1.5f));
    changeAnim("Win", 3).when(C::greater("Blend", 1.5f));
    // Replaces the 0.2 fade set in changeAnim with the quick one, in line with the "Dead" trigger.
    changeAnim("Dead", 4).fade(kQuick);
    // "Apply" acts only while "AnimNum" is 0; no transition is defined for other numbers.
    c->addAnyStateTransition("Idle")
        .when(C::trigger("Apply"))
        .when(C::equals("AnimNum", 0))
        .fade(kFade)
        .allowSelf();

    // Each idle variant can start moving, but movement ends in plain "Idle", whichever variant it
    // began from.
    for (const char* idle : {"Idle", "Idle1", "Idle2", "Idle3"}) {
        c->addTransition(idle, "Locomotion").when(C::greater("Speed", 0.1f)).fade(kFade);
        c->addTransition(idle, "Run").when(C::isTrue("IsRunning")).fade(0.15f);
    }
    // Both speed tests are strict, so at exactly 0.1 the figure stays in the state it is in.
    c->addTransition("Locomotion", "Idle").when(C::less("Speed", 0.1f)).fade(kFade);
    c->addTransition("Locomotion", "Run").when(C::isTrue("IsRunning")).fade(0.15f);
    // A runner sent by "Param_Anim" = 1 keeps running until another "ChangeAnim".
    c->addTransition("Run", "Locomotion")
        .when(C::isFalse("IsRunning"))
        .when(C::notEqual("Param_Anim", 1))
        .when(C::greater("Speed", 0.1f))
        .fade(kFade);
    // Without a Speed test this also matches a figure that is still moving, so the order counts:
    // the Locomotion transition is listed first and this one is for a figure that has stopped.
    c->addTransition("Run", "Idle")
        .when(C::isFalse("IsRunning"))
        .when(C::notEqual("Param_Anim", 1))
        .fade(kFade);
    // Jump finds its own way back to Idle. Win, Victory, Cheer, Dance, Lose, Fall, Dead, SweepFall
    // and Pull have no such exit and hold until an any-state transition fires.
    c->addTransition("Jump", "Idle").withExitTime(1).fade(0.15f);
    if (attackIsTrigger) {
        c->addTransition("Attack", "Idle").withExitTime(1).fade(0.15f);
    } else {
        c->addTransition("Attack", "Idle").when(C::isFalse("Attack")).fade(0.15f);
    }

    // A second layer answers to the same "Attack" parameter, so Bite goes with the Attack state of
    // the base layer. Between bites it rests in "Empty", and its enter and exit conditions mirror
    // those of the base layer for each attack style.
    const int upper = c->addLayer("UpperBody", 1);
    c->addState("Empty", Clip("Empty", 1, true, {}), upper);
    c->addState("Bite", figureClip("Bite"), upper).multipliedBy("SpeedAttack");
    if (attackIsTrigger) {
        c->addAnyStateTransition("Bite", upper).when(C::trigger("Attack")).fade(kQuick).allowSelf();
        c->addTransition("Bite", "Empty", upper).withExitTime(1).fade(0.15f);
    } else {
        c->addAnyStateTransition("Bite", upper).when(C::isTrue("Attack")).fade(kQuick);
        c->addTransition("Bite", "Empty", upper).when(C::isFalse("Attack")).fade(0.15f);
    }
    // The "Idle" trigger has to reach this layer as well; otherwise the base layer would go idle
    // while a bite was still playing over it.
    c->addAnyStateTransition("Empty", upper).when(C::trigger("Idle")).fade(0.15f);
    return c;
}

}  // namespace

// Both controllers are built the first time this is called, whichever is asked for, and live until
// the program ends. They are handed out as const because many figures share them.
std::shared_ptr<const AnimatorController> figureController(FigureAttack attack) {
    static const std::shared_ptr<const AnimatorController> withBool = buildController(FigureAttack::Bool);
    static const std::shared_ptr<const AnimatorController> withTrigger =
        buildController(FigureAttack::Trigger);
    return attack == FigureAttack::Trigger ? withTrigger : withBool;
}

Color skinTone(SkinTone tone) {
    switch (tone) {
        case SkinTone::Light:
            return {0.97f, 0.82f, 0.69f, 1};
        case SkinTone::Tan:
            return {0.88f, 0.66f, 0.48f, 1};
        case SkinTone::Brown:
            return {0.66f, 0.45f, 0.30f, 1};
        case SkinTone::Dark:
            return {0.45f, 0.30f, 0.20f, 1};
    }
    // A tone outside the enum falls back to the Light colour.
    return {0.97f, 0.82f, 0.69f, 1};
}

// Only the Light tone gets brown hair; the other three share one near-black colour. Fields not set
// here, such as the face colour, keep the defaults of FigureStyle.
FigureStyle teamStyle(Color shirt, SkinTone tone, Color legs, float height) {
    FigureStyle style;
    style.body = shirt;
    style.head = skinTone(tone);
    style.limbs = legs;
    style.height = height;
    // Darker skin goes with darker hair.
    style.hair = tone == SkinTone::Light ? Color{0.42f, 0.26f, 0.13f, 1} : Color{0.13f, 0.09f, 0.07f, 1};
    return style;
}

FigureStyle figureSkin(int index) {
    static const FigureStyle skins[] = {
        teamStyle(team::kTeal, SkinTone::Light),  teamStyle(team::kRed, SkinTone::Tan),
        teamStyle(team::kBlue, SkinTone::Brown),  teamStyle(team::kYellow, SkinTone::Light),
        teamStyle(team::kPurple, SkinTone::Dark), teamStyle(team::kOrange, SkinTone::Tan),
        teamStyle(team::kGreen, SkinTone::Brown), teamStyle(team::kPink, SkinTone::Light),
    };
    constexpr int count = static_cast<int>(std::size(skins));
    // The second remainder makes negative indices wrap too. With 8 skins, 10 gives 2, while -1
    // gives -1, then 7 after adding 8, which is the last skin.
    return skins[((index % count) + count) % count];
}

// The stored style and the live material are changed together so that they keep agreeing. The
// material may still be null on a Figure that makeFigure has not filled in.
void Figure::setTeamColor(Color shirt) {
    style_.body = shirt;
    if (body_) body_->color = shirt;
}

// Hands change with `head` and feet with `limbs`, as they share those materials; face and hair
// keep their colours.
void Figure::setColors(Color body, Color head, Color limbs) {
    style_.body = body;
    style_.head = head;
    style_.limbs = limbs;
    if (body_) body_->color = body;
    if (head_) head_->color = head;
    if (limbs_) limbs_->color = limbs;
}

// Returns the root object, already active. The root carries the Figure, Ragdoll, shadow and
// Animator, while the joints hang below a scaled "Model" child.
GameObject* makeFigure(Transform* parent, const FigureStyle& style) {
    FigureStyle look = style;
    // Written as a negated test so that NaN is caught as well, since any comparison with NaN is
    // false. Infinity passes that test and is stopped by isfinite.
    if (!(look.height > 0) || !std::isfinite(look.height)) {
        log::warn("a figure was asked for with height " + std::to_string(look.height) + "; made 1.8 m tall");
        look.height = kReferenceHeight;
    }
    auto* root = GameObject::create("Figure", parent);
    // Built inactive, so every component's settings are in place before its hooks run.
    root->setActive(false);

    auto* figure = root->addComponent<Figure>();
    figure->style_ = look;
    figure->body_ = Material::make(look.body, "FigureBody");
    figure->head_ = Material::make(look.head, "FigureHead");
    figure->limbs_ = Material::make(look.limbs, "FigureLimbs");
    figure->face_ = Material::make(look.face, "FigureFace");
    figure->hair_ = Material::make(look.hair, "FigureHair");
    const Paints paints{figure->body_, figure->head_, figure->limbs_, figure->face_, figure->hair_};

    auto* model = GameObject::create("Model", root->transform());
    // A height of 0.9 gives a scale of 0.5. Only "Model" is scaled, not the root, so sizes handed
    // to the shadow below must be multiplied by `s` separately.
    const float s = look.height / kReferenceHeight;
    model->transform()->setLocalScale({s, s, s});

    auto* ragdoll = root->addComponent<Ragdoll>();
    // Both arrays run parallel to kParts, so a row's `parent` index finds the body and transform
    // made for it earlier in the loop.
    Rigidbody* bodies[std::size(kParts)] = {};
    Transform* joints[std::size(kParts)] = {};
    for (size_t i = 0; i < std::size(kParts); ++i) {
        const PartLayout& layout = kParts[i];
        Transform* parentJoint = layout.parent < 0 ? model->transform() : joints[layout.parent];
        auto* part = GameObject::create(layout.name, parentJoint);
        joints[i] = part->transform();
        part->transform()->setLocalPosition(layout.position);
        addMesh(part->transform(), layout.mesh, std::string(layout.name) + ".Mesh", paints);
        if (layout.extra.primitive != PrimitiveType::Plane)
            addMesh(part->transform(), layout.extra, layout.extra.name, paints);

        auto* body = part->addComponent<Rigidbody>();
        // The mass is not scaled with the height: a figure of any size weighs 14.8 in total.
        body->setMass(layout.mass);
        body->setIsKinematic(true);  // animated until the ragdoll is switched on
        addCollider(part, layout.collider);
        bodies[i] = body;
        // The hips are the root of the chain and have no body to be joined to.
        if (layout.parent >= 0) {
            auto* joint = part->addComponent<Joint>();
            joint->type = layout.joint;
            joint->connectedBody = bodies[layout.parent];
            joint->axis = layout.jointAxis;
            // The two limits change meaning with the joint type. For an elbow they are angles from
            // -130 to 0, for a knee from 0 to 130, so neither bends backwards; for a cone they are
            // the two swing half-angles.
            if (layout.joint == JointType::Hinge) {
                joint->lowerLimit = layout.limit1;
                joint->upperLimit = layout.limit2;
            } else {
                joint->swingLimit1 = layout.limit1;
                joint->swingLimit2 = layout.limit2;
                joint->twistLimit = layout.twist;
            }
        }
        ragdoll->addPart(*body);
    }
    ragdoll->setHips(*joints[0]);
    for (const Detail& detail : kDetails) {
        // A hair colour with zero alpha means no hair mesh is made at all, rather than a
        // transparent one.
        if (detail.mesh.paint == Paint::Hair && look.hair.a <= 0) continue;  // bald
        addMesh(joints[detail.joint], detail.mesh, detail.mesh.name, paints, detail.turn);
    }
    // Standing on the floor: a soft shadow under the hips, on the ground at the feet.
    BlobShadow* shadow = addBlobShadow(*root, kShadowRadius * s);
    shadow->follow = joints[0];
    // The height of the hips when standing, 0.92 on a 1.8 m figure and 0.46 on one of 0.9 m.
    shadow->restHeight = kParts[0].position.y * s;
    root->addComponent<Animator>(figureController());
    root->setActive(true);
    return root;
}

// The style is captured by value, so the prefab stays usable after the caller's copy is gone. Each
// call builds a new figure with its own materials.
Prefab figurePrefab(FigureStyle style) {
    return [style](Transform* parent) { return makeFigure(parent, style); };
}

}  // namespace minigames
