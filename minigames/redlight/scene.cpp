#include "minigames/redlight/scene.h"

#include <memory>
#include <string>
#include <vector>

#include "minigames/arcade/common/scene_parts.h"
#include "minigames/common/figure.h"
#include "minigames/common/skill_wheel.h"
#include "minigames/common/soilder.h"
#include "minigames/redlight/bot.h"
#include "minigames/redlight/canvas_manager.h"
#include "minigames/redlight/character_animator.h"
#include "minigames/redlight/configs.h"
#include "minigames/redlight/detector.h"
#include "minigames/redlight/enemy.h"
#include "minigames/redlight/game_manager.h"
#include "minigames/redlight/my_input.h"
#include "minigames/redlight/player.h"
#include "minigames/redlight/ragdoll_bodies.h"
#include "minigames/redlight/skill_icons.h"
#include "minigames/redlight/skill_manager.h"
#include "minigames/redlight/skill_wheel_panel.h"
#include "platform/anim/animator.h"
#include "platform/anim/controller.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/sound_library.h"
#include "platform/audio/synth.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/math/math.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_surface.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_burst.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "shell/boot/quick_start.h"
#include "shell/interface/cue_pictures.h"
#include "shell/interface/pictures.h"
#include "shell/interface/ui_kit.h"
#include "shell/text/language.h"
#include "shell/utility/character_scroll.h"

namespace Game2 {
namespace {

using arcade::Shape;
using engine::Color;
using engine::PrimitiveType;
using engine::Vec2;
using engine::Vec3;
using kit::T;

// ---- Designer values of red light, green light ----------------------------------------------------------
// The match: a 60 s clock, 4 s green phases, a red phase of 2 s after a 0.5 s head turn. The player (5 units
// a second) needs about 22 s of running to cover the 110 units of the field, so about six green phases.
constexpr float kMatchSeconds = 60.0f;
// A full green phase is worth 4 x 5 = 20 units to the player. From kPlayerStart to the finish line
// it is 112.4 units, or 5.6 phases; with five red phases of 2.5 s between them a faultless run
// takes about 35 of the 60 seconds.
constexpr float kTimeGreenLight = 4.0f;
constexpr float kIntervalTick = 0.5f;       // the clock's tick in the last 3 seconds
// Goes to both the GameManager and the canvas manager, so the two work with the same flight time.
constexpr float kTimeMoveCamera = 2.0f;     // the camera's flight from the field view to the player
constexpr float kIntervalKillEnemy = 2.5f;  // a shot runner lies this long before it is taken away
constexpr float kTimeWinAfterScroll = 2.0f;
// Lies inside the runners' range of 3.2 to 5.6, so part of the crowd can outrun a player without
// the speed boost.
constexpr float kPlayerSpeed = 5.0f;
// The remaining-players figure by wave: from about a hundred down to a handful over the red lights.
const std::vector<ConfigLevelDesign::EnemyQuant> kListEnemyQuants = {
    {"start", 96, 100}, {"wave 1", 80, 92}, {"wave 2", 66, 80}, {"wave 3", 52, 68},
    {"wave 4", 40, 54}, {"wave 5", 30, 42}, {"wave 6", 22, 32}, {"wave 7", 14, 24},
    {"wave 8", 8, 16},  {"wave 9", 4, 10},  {"wave 10", 2, 6}};

// The crowd: 32 runners, each at its own speed between 3.2 and 5.6, on a 6 x 6 grid of start points behind
// the start line and a 6 x 6 grid of destination points past the finish line.
constexpr int kRunnerCount = 32;
constexpr float kMinRunSpeed = 3.2f;
constexpr float kMaxRunSpeed = 5.6f;
constexpr float kArriveDistance = 1.0f;
// 36 points for 32 runners leave four spare. Raising kRunnerCount above the product makes
// SceneDataProblems() report a shortage.
constexpr int kPointColumns = 6, kPointRows = 6;
constexpr float kPointSpacingX = 4.4f, kPointSpacingZ = 1.2f;
constexpr float kSpawnFrontZ = -1.2f;  // the first row of start points
// Six rows from here end at z = 119, short of the guards at 122 and inside the walkable plane,
// which ends at 121.
constexpr float kDestinationFrontZ = 113.0f;
// Used for the nav surface and for the agents alike; the two have to agree, or the surface would
// leave the wrong margin for the runners on it.
constexpr float kAgentRadius = 0.35f;

// The field (z runs from the start line toward the doll).
constexpr float kStartZ = 0.0f;
constexpr float kFinishZ = 110.0f;
// The walls' inner faces are at 16, so the player's centre stays 2.5 units clear of them.
constexpr float kFieldHalfWidth = 13.5f;  // the player is held within this of the middle
constexpr float kWallX = 16.0f;
constexpr float kWallHeight = 7.0f;
const Vec3 kPlayerStart{0.0f, 0.0f, -2.4f};
constexpr float kDollZ = 128.0f;
constexpr float kDollHeadY = 7.2f;
constexpr float kGuardZ = 122.0f;
// Evenly spaced at 5.5 except for the gap at 0, so no guard stands straight in front of the doll.
// BuildGuards() makes one guard per entry, and the scene check counts the same array.
const float kGuardX[] = {-11.0f, -5.5f, 5.5f, 11.0f};

// The skills: the wheel's pieces (index = skill) and their chances, the wheel order by match record, the
// paid spin's price and the length of a spin.
const char* const kSkillLabels[SkillManager::kSkillCount] = {"skill.time", "redlight.skill_speed",
                                                             "redlight.skill_shield", "redlight.skill_hide"};
// The chances add up to 100, so they read as percentages. The compiler accepts too few entries
// here and in kSkillLabels and fills the rest with 0 or null, so a new skill needs its own entry
// in both arrays.
const float kSkillChances[SkillManager::kSkillCount] = {35, 30, 25, 10};
const std::vector<SKILL_WHEEL_TYPE> kListShowWheel = {SKILL_WHEEL_TYPE::FREE, SKILL_WHEEL_TYPE::FEE,
                                                      SKILL_WHEEL_TYPE::NONE};
constexpr int kSpinFee = 2;
constexpr int kSpinTime = 5;
// The first entry of kSkillLabels spells this number out on the wheel, so the two have to change
// together.
constexpr float kAddTimeSeconds = 15.0f;

// Looks.
const Color kSky{0.55f, 0.78f, 0.96f, 1};
const Color kSand{0.90f, 0.78f, 0.56f, 1};
const Color kTrack{0.94f, 0.84f, 0.64f, 1};
const Color kWall{0.62f, 0.82f, 0.95f, 1};
const Color kWallTop{0.95f, 0.96f, 1.0f, 1};
const Color kLineWhite{1, 1, 1, 1};
const Color kLineGreen{0.15f, 0.85f, 0.30f, 1};
const Color kLineRed{0.95f, 0.12f, 0.12f, 1};
const Color kDress{1.0f, 0.55f, 0.12f, 1};
const Color kShirt{1.0f, 0.85f, 0.25f, 1};
const Color kSkin{0.98f, 0.82f, 0.68f, 1};
const Color kHair{0.12f, 0.10f, 0.12f, 1};
const Color kGuardSuit{0.90f, 0.20f, 0.42f, 1};
const Color kMask{0.08f, 0.08f, 0.10f, 1};
const Color kRunnerSuit{0.10f, 0.55f, 0.46f, 1};
const Color kPlayerSuit{0.12f, 0.70f, 0.55f, 1};
const Color kMarker{1.0f, 0.85f, 0.10f, 1};
const Color kMuzzle{1.0f, 0.85f, 0.35f, 1};
const Color kBlood{0.75f, 0.02f, 0.04f, 1};
// The alpha below 1 goes together with the transparent flag that is set where the shield's
// material is made; the boost and invisibility colours work the same way.
const Color kShield{0.35f, 0.75f, 1.0f, 0.35f};
const Color kBoost{1.0f, 0.75f, 0.15f, 0.85f};
const Color kInvisible{0.85f, 0.90f, 1.0f, 0.28f};
const Vec3 kLightEuler{55, 20, 0};
// BuildRunners() picks from these with i % 4, so the array has to keep at least four entries.
const Color kSkins[] = {
    {0.98f, 0.82f, 0.68f, 1}, {0.85f, 0.64f, 0.48f, 1}, {0.62f, 0.44f, 0.30f, 1}, {0.95f, 0.76f, 0.60f, 1}};

// The camera: before play it looks down the field at the doll; in play it rides behind the player.
constexpr float kFieldOfView = 55.0f;
constexpr float kCameraDepth = 1.0f;  // above the main scene's camera
const arcade::ViewPoint kBeforeStartView{{0, 16, -20}, {0, 2, 45}};
const Vec3 kFollowOffset{0, 6.0f, -9.5f};  // from the player, looking at kFollowLookAt
const Vec3 kFollowLookAt{0, 1.0f, 9.0f};

// The interface (1080 x 1920 portrait canvas): the header below the overlay's top bar, the hold area
// below it, the wheel cards in the upper half (the middle of the screen stays free for tap-to-play).
constexpr int kSkillCanvasOrder = 20;  // above the overlay's tap-to-play (10), below the curtain
const Color kHeaderPanel{0.08f, 0.10f, 0.20f, 0.78f};
const Color kBarBack{0.10f, 0.12f, 0.20f, 0.7f};
const Color kBarGreen{0.20f, 0.90f, 0.35f, 1};
const Color kGreenLamp{0.20f, 0.90f, 0.35f, 1};
const Color kRedLamp{0.95f, 0.15f, 0.15f, 1};
const kit::Place kLampPlace{{1, 1}, {-30, -26}, {310, 110}};
const kit::Place kLampCuePlace{{0, 0.5f}, {14, 0}, {80, 80}};
const kit::Place kLampCaptionPlace{{1, 0.5f}, {-8, 0}, {206, 100}};
const Color kHint{1, 1, 1, 0.85f};
const char* const kHintText = "redlight.hint";  // keys of the text table
constexpr float kHintY = 200;  // above the advertisement banner at the bottom (160 canvas units)
// The skill button stands on the right, above the overlay's "点击开始" (centred at 0.3 of the height).
const kit::Place kSkillButtonPlace{{1, 0.3f}, {-30, 215}, {220, 250}};
// The top of the doll's head stays under the header (whose bottom is at 0.78 of the height), so the
// player always sees the head turn.
constexpr float kDollHeadTopLift = 1.6f;
constexpr float kCueTop = 0.74f;
// -----------------------------------------------------------------------------------------------------------

// ---- Scene data checks
// -------------------------------------------------------------------------------------

}  // namespace

// The values are matched to the struct's fields by position alone, so their order here has to
// follow the declaration. They come from the constants and arrays the builders themselves use,
// which keeps the check in step with the scene.
RedLightSceneCounts DesignedSceneCounts() {
    return {kRunnerCount,
            kPointColumns * kPointRows,
            kPointColumns * kPointRows,
            static_cast<int>(std::size(kGuardX)),
            static_cast<int>(kListShowWheel.size()),
            SkillManager::kSkillCount};
}

// Works on the counts it is given and not on the constants, so it can judge other sets of counts
// as well. It gathers the problems instead of stopping at the first; an empty list means that none
// was found.
std::vector<std::string> SceneDataProblems(const RedLightSceneCounts& c) {
    std::vector<std::string> problems;
    // Equal numbers pass: 32 points are enough for 32 runners.
    if (c.spawnPoints < c.runners) problems.push_back("fewer start points than runners");
    if (c.destinationPoints < c.runners) problems.push_back("fewer destination points than runners");
    if (c.guards < 1) problems.push_back("no guard");
    if (c.wheelOrder < 1) problems.push_back("an empty wheel order");
    if (c.wheelPieces != SkillManager::kSkillCount)
        problems.push_back("the wheel's pieces are not the skills");
    return problems;
}

namespace {

std::shared_ptr<engine::Material> Mat(Color colour, const std::string& name) {
    return engine::Material::make(colour, "Game2 " + name);
}

// ---- The field -------------------------------------------------------------------------------------------

struct Field {
    // A plain pointer to a renderer that belongs to the scene object, while the two materials are
    // shared. Both colours are kept because the canvas manager receives the pair along with the
    // line.
    engine::MeshRenderer* endLine = nullptr;
    std::shared_ptr<engine::Material> lineGreen, lineRed;
};

Field BuildField(engine::Scene& scene) {
    arcade::AddSunlight(scene, kLightEuler);
    auto* ground = engine::GameObject::create("Ground", scene);
    ground->transform()->setPosition({0, 0, 60});
    ground->transform()->setLocalScale({6, 1, 16});
    ground->addComponent<engine::MeshRenderer>(PrimitiveType::Plane, Mat(kSand, "Sand"));
    ground->addComponent<engine::BoxCollider>()->setSize({10, 0.02f, 10});  // the shot fall on it
    engine::markStatic(*ground);

    auto* field = engine::GameObject::create("Field", scene);
    const float length = kDollZ + 14 - (kSpawnFrontZ - 8);  // the walls close the arena round the doll
    const float middle = (kDollZ + 14 + kSpawnFrontZ - 8) * 0.5f;
    Shape("Track", field->transform(), PrimitiveType::Box, {0, 0.01f, middle}, {2 * kWallX, 0.02f, length},
          Mat(kTrack, "Track"));
    auto wall = Mat(kWall, "Wall");
    auto wallTop = Mat(kWallTop, "Wall Top");
    for (const float side : {-1.0f, 1.0f}) {
        const std::string name = side < 0 ? "WallLeft" : "WallRight";
        Shape(name, field->transform(), PrimitiveType::Box,
              {side * (kWallX + 0.5f), kWallHeight * 0.5f, middle}, {1, kWallHeight, length}, wall);
        Shape(name + "Top", field->transform(), PrimitiveType::Box,
              {side * (kWallX + 0.5f), kWallHeight + 0.15f, middle}, {1.3f, 0.3f, length}, wallTop);
    }
    Shape("StartLine", field->transform(), PrimitiveType::Box, {0, 0.03f, kStartZ}, {2 * kWallX, 0.02f, 0.5f},
          Mat(kLineWhite, "Start Line"));
    engine::markStatic(*field);  // the end line, made next, changes colour

    Field made;
    made.lineGreen = Mat(kLineGreen, "Line Green");
    made.lineRed = Mat(kLineRed, "Line Red");
    for (auto* m : {made.lineGreen.get(), made.lineRed.get()}) m->unlit = true;  // bright in any light
    auto* line = Shape("EndLine", field->transform(), PrimitiveType::Box, {0, 0.04f, kFinishZ},
                       {2 * kWallX, 0.03f, 0.9f}, made.lineRed);
    made.endLine = line->getComponent<engine::MeshRenderer>();
    auto* finish = engine::GameObject::create("FinishTrigger", field->transform());
    finish->setTag("Finish");
    finish->transform()->setPosition({0, 1.5f, kFinishZ + 0.3f});
    auto* trigger = finish->addComponent<engine::BoxCollider>();
    trigger->setSize({2 * kWallX, 3, 0.6f});
    trigger->setIsTrigger(true);

    auto* floor = engine::GameObject::create("NavFloor", scene);
    auto* surface = floor->addComponent<engine::NavMeshSurface>();
    surface->agentRadius = kAgentRadius;
    surface->cellSize = 0.25f;
    const float walkFrom = kSpawnFrontZ - 8, walkTo = kDestinationFrontZ + 8;
    surface->addWalkablePlane({0, 0, (walkFrom + walkTo) * 0.5f}, {2 * kWallX - 1, walkTo - walkFrom});
    return made;
}

// ---- The doll, its siren and the tree --------------------------------------------------------------------

std::shared_ptr<const engine::AnimatorController> SirenController() {
    // Two states: Off has an empty clip, and Spin runs once and returns to Off at its end. The
    // transition from any state with allowSelf() lets a new "start" restart a spin that is still
    // running.
    auto controller = std::make_shared<engine::AnimatorController>("Game2 Siren");
    controller->addTrigger("start");
    controller->addState("Off", engine::Clip{});
    controller->addState("Spin", engine::Clip("Spin", 2.5f, false, [](float t, engine::Pose& pose) {
                             // The pose finds its part by name, so the object made in BuildDoll()
                             // has to stay called "Beacon" and remain below the one that holds the
                             // animator.
                             pose.setEuler("Beacon", {0, t * 720.0f, 0});
                         }));
    controller->setDefaultState("Off");
    controller->addAnyStateTransition("Spin").when(engine::Condition::trigger("start")).allowSelf();
    controller->addTransition("Spin", "Off").withExitTime(1);
    return controller;
}

// Both pointers refer to parts owned by the scene: the head goes to the Detector and the siren's
// animator to the canvas manager.
struct Doll {
    engine::Transform* head = nullptr;
    engine::Animator* siren = nullptr;
};

Doll BuildDoll(engine::Scene& scene) {
    auto* doll = engine::GameObject::create("Doll", scene);
    doll->transform()->setPosition({0, 0, kDollZ});
    engine::Transform* d = doll->transform();
    Shape("Dress", d, PrimitiveType::Cylinder, {0, 2.0f, 0}, {3.6f, 2.0f, 3.6f}, Mat(kDress, "Dress"));
    Shape("Shirt", d, PrimitiveType::Capsule, {0, 4.7f, 0}, {2.4f, 1.7f, 2.0f}, Mat(kShirt, "Shirt"));
    for (const float side : {-1.0f, 1.0f})
        Shape(side < 0 ? "ArmL" : "ArmR", d, PrimitiveType::Capsule, {side * 1.55f, 4.4f, 0},
              {0.6f, 1.3f, 0.6f}, Mat(kSkin, "Doll Skin"));
    Shape("Legs", d, PrimitiveType::Box, {0, 0.3f, 0}, {1.6f, 0.6f, 0.8f}, Mat(kSkin, "Doll Skin"));

    // The head faces away (+z) during green; it turns half a turn to watch the field.
    auto* head = engine::GameObject::create("DollHead", d);
    // The face, the hair, the buns and the eyes hang below this object, so turning it alone turns
    // the whole head while the body stands still.
    head->transform()->setLocalPosition({0, kDollHeadY, 0});
    engine::Transform* h = head->transform();
    // First child: the glowing eyes, switched on at the first head turn.
    auto glow = Mat({1.0f, 0.1f, 0.05f, 1}, "Eyes Glow");
    glow->unlit = true;
    auto* eyes = engine::GameObject::create("EyesGlow", h);
    // These spheres are a little larger than the dark eyes below (0.36 against 0.30) and sit
    // further forward (1.38 against 1.32), so they cover them once shown.
    for (const float side : {-1.0f, 1.0f})
        Shape(side < 0 ? "L" : "R", eyes->transform(), PrimitiveType::Sphere, {side * 0.5f, 0.15f, 1.38f},
              Vec3(0.36f), glow);
    eyes->setActive(false);
    Shape("Face", h, PrimitiveType::Sphere, {0, 0, 0}, Vec3(3.0f), Mat(kSkin, "Doll Skin"));
    // Larger than the face sphere but pushed back, so it wraps the head and leaves the front free.
    Shape("Hair", h, PrimitiveType::Sphere, {0, 0.25f, -0.28f}, {3.15f, 3.0f, 2.85f}, Mat(kHair, "Hair"));
    for (const float side : {-1.0f, 1.0f})
        Shape(side < 0 ? "BunL" : "BunR", h, PrimitiveType::Sphere, {side * 1.5f, 0.6f, -0.4f}, Vec3(1.1f),
              Mat(kHair, "Hair"));
    for (const float side : {-1.0f, 1.0f})
        Shape(side < 0 ? "EyeL" : "EyeR", h, PrimitiveType::Sphere, {side * 0.5f, 0.15f, 1.32f}, Vec3(0.3f),
              Mat(kHair, "Hair"));
    Shape("Mouth", h, PrimitiveType::Box, {0, -0.6f, 1.4f}, {0.5f, 0.1f, 0.1f}, Mat(kLineRed, "Mouth"));

    // The siren beside the doll: a pole with a red beacon that spins at every head turn.
    Shape("SirenPole", d, PrimitiveType::Cylinder, {4.5f, 3.5f, 0}, {0.3f, 3.5f, 0.3f}, Mat(kHair, "Pole"));
    auto* siren = engine::GameObject::create("LightAnim", d);
    siren->transform()->setLocalPosition({4.5f, 7.3f, 0});
    // The beacon is a child of its own because the clip turns it, while the object above it
    // carries the animator and is the one that gets hidden.
    auto* beacon = engine::GameObject::create("Beacon", siren->transform());
    auto lamp = Mat(kLineRed, "Beacon");
    lamp->unlit = true;
    Shape("Lamp", beacon->transform(), PrimitiveType::Sphere, {0, 0, 0}, Vec3(0.9f), lamp);
    Shape("Flap", beacon->transform(), PrimitiveType::Box, {0, 0, 0.5f}, {0.8f, 0.5f, 0.2f},
          Mat({1, 0.9f, 0.3f, 1}, "Beacon Flap"));
    auto* animator = siren->addComponent<engine::Animator>(SirenController());
    siren->setActive(false);

    // The tree behind the doll.
    Shape("TreeTrunk", d, PrimitiveType::Cylinder, {-6.5f, 4, 3}, {1.0f, 4, 1.0f},
          Mat({0.45f, 0.30f, 0.18f, 1}, "Trunk"));
    Shape("TreeTop", d, PrimitiveType::Sphere, {-6.5f, 9, 3}, {6, 4.5f, 6},
          Mat({0.25f, 0.6f, 0.25f, 1}, "Leaves"));
    return {h, animator};
}

// ---- Guards ----------------------------------------------------------------------------------------------

engine::Transform* BuildGuards(engine::Scene& scene) {
    auto* guards = engine::GameObject::create("Guards", scene);
    auto tracer = Mat(kMuzzle, "Tracer");
    tracer->unlit = true;
    auto gun = Mat(kMask, "Gun");
    int n = 0;
    for (const float x : kGuardX) {
        const std::string name = "Soilder_" + std::to_string(++n);
        auto* guardObject = engine::GameObject::create(name, guards->transform());
        guardObject->transform()->setPosition({x, 0, kGuardZ});
        guardObject->transform()->setEulerAngles({0, 180, 0});  // facing the field
        engine::GameObject* figure =
            minigames::makeFigure(guardObject->transform(), {kGuardSuit, kMask, kGuardSuit, 1.9f});
        SetRagdollInWorld(*figure, false);  // guards never fall
        if (engine::GameObject* head = figure->find("Model/Hips/Spine/Head"))
            Shape("Mark", head->transform(), PrimitiveType::Cylinder, {0, 0.1f, 0.13f}, {0.12f, 0.01f, 0.12f},
                  Mat(kLineWhite, "Mask Mark"))
                ->transform()
                ->setLocalEulerAngles({90, 0, 0});
        auto* gunObject = Shape("Gun", guardObject->transform(), PrimitiveType::Box, {0.28f, 1.2f, 0.45f},
                                {0.14f, 0.18f, 0.8f}, gun);
        auto* muzzle = engine::GameObject::create("Muzzle", gunObject->transform());
        muzzle->transform()->setLocalPosition({0, 0, 0.55f});
        auto* guard = guardObject->addComponent<Soilder>();
        guard->bulletParticle = engine::addParticleBurst(muzzle, {.count = 14,
                                                                  .speed = 9,
                                                                  .spreadAngle = 12,
                                                                  .lifetime = 0.18f,
                                                                  .gravity = 0,
                                                                  .size = 0.12f,
                                                                  .color = kMuzzle,
                                                                  .playOnEnable = false});
        auto* voice = guardObject->addComponent<engine::AudioSource>();
        voice->playOnAwake = false;
        voice->clip = engine::sounds::shot(static_cast<uint64_t>(n));
        voice->volume = 0.6f;
        guard->audio = voice;
        guard->anim = figure->getComponent<engine::Animator>();
        guard->TFBody = guardObject->transform();
        auto* streak = engine::GameObject::create(name + "_Tracer", scene);
        streak->transform()->setLocalScale({0.06f, 0.06f, 1});
        streak->addComponent<engine::MeshRenderer>(PrimitiveType::Box, tracer);
        streak->setActive(false);
        guard->GOTracer = streak;
    }
    return guards->transform();
}

// ---- Runners and points ----------------------------------------------------------------------------------

engine::Transform* BuildPoints(engine::Scene& scene, const char* name, float frontZ, float direction) {
    auto* points = engine::GameObject::create(name, scene);
    for (int row = 0; row < kPointRows; ++row)
        for (int column = 0; column < kPointColumns; ++column) {
            auto* point = engine::GameObject::create(
                std::string(name) + "_" + std::to_string(row) + "_" + std::to_string(column),
                points->transform());
            // The columns are centred on 0: column 0 is at (0 - 2.5) x 4.4 = -11 and column 5 at
            // 11. Odd rows shift by half a column, to -8.8 up to 13.2, so neighbouring rows are
            // staggered. The widest point has to stay within the 15.5 of the nav plane.
            const float x = (static_cast<float>(column) - (kPointColumns - 1) * 0.5f) * kPointSpacingX +
                            (row % 2 == 0 ? 0.0f : kPointSpacingX * 0.5f);
            point->transform()->setPosition(
                {x, 0, frontZ + direction * static_cast<float>(row) * kPointSpacingZ});
        }
    return points->transform();
}

engine::Transform* BuildRunners(engine::Scene& scene) {
    auto* parent = engine::GameObject::create("Enemies", scene);
    for (int i = 0; i < kRunnerCount; ++i) {
        auto* runner = engine::GameObject::create("Enemy_" + std::to_string(i + 1), parent->transform());
        runner->transform()->setPosition({0, 0, kSpawnFrontZ});
        const float shade = 0.85f + 0.05f * static_cast<float>(i % 4);
        const Color suit{kRunnerSuit.r * shade, kRunnerSuit.g * shade, kRunnerSuit.b * shade, 1};
        engine::GameObject* figure = minigames::makeFigure(
            runner->transform(), {suit, kSkins[i % 4], suit, 1.7f + 0.04f * static_cast<float>(i % 5)});
        auto* agent = runner->addComponent<engine::NavMeshAgent>();
        agent->speed = 0;  // it stands until its first run()
        agent->radius = kAgentRadius;
        agent->acceleration = 30;
        agent->angularSpeed = 720;
        runner->addComponent<CharacterScroll>()->ScrollDistance = 1.5f;
        runner->addComponent<CharacterAnimatorController>()->anim = figure->getComponent<engine::Animator>();
        runner->addComponent<Enemy>();
    }
    return parent->transform();
}

// ---- The player -------------------------------------------------------------------------------------------

Player* BuildPlayer(engine::Scene& scene, engine::Transform** cameraStart) {
    auto* object = engine::GameObject::create("Player", scene);
    object->transform()->setPosition(kPlayerStart);
    auto* rig = engine::GameObject::create("PlayerRig", object->transform());
    engine::GameObject* figure =
        minigames::makeFigure(rig->transform(), {kPlayerSuit, kSkin, kPlayerSuit, 1.8f});
    auto* body = object->addComponent<engine::Rigidbody>();
    body->setIsKinematic(true);
    auto* capsule = object->addComponent<engine::CapsuleCollider>();
    capsule->setRadius(0.35f);
    capsule->setHeight(1.8f);
    capsule->setCenter({0, 0.9f, 0});
    capsule->setIsTrigger(true);
    object->addComponent<CharacterScroll>()->ScrollDistance = 1.5f;
    object->addComponent<CharacterAnimatorController>()->anim = figure->getComponent<engine::Animator>();

    auto* player = object->addComponent<Player>();
    player->playerRig = rig->transform();
    player->playerSpeed = kPlayerSpeed;
    player->TimeWinAfterScroll = kTimeWinAfterScroll;
    player->FieldHalfWidth = kFieldHalfWidth;
    player->CharacterScroll = object->getComponent<CharacterScroll>();
    figure->visit(true, [&](const engine::GameObject& g) {
        if (auto* r = g.getComponent<engine::MeshRenderer>()) player->SkinnedMeshRenderer.emplace_back(r);
        return true;
    });

    // The marker over the player's head, so the player finds their runner in the crowd.
    auto marker = Mat(kMarker, "Marker");
    marker->unlit = true;
    auto* diamond = Shape("Marker", object->transform(), PrimitiveType::Box, {0, 2.45f, 0},
                          {0.36f, 0.36f, 0.08f}, marker);
    diamond->transform()->setLocalEulerAngles({0, 0, 45});

    auto boost = Mat(kBoost, "Boost");
    boost->transparent = true;
    boost->unlit = true;
    auto* speed = Shape("GOSpeedBoost", object->transform(), PrimitiveType::Cylinder, {0, 0.05f, -0.3f},
                        {1.4f, 0.02f, 1.8f}, boost);
    speed->setActive(false);
    player->GOSpeedBoost = speed;
    auto shield = Mat(kShield, "Shield");
    shield->transparent = true;
    auto* bubble = Shape("GOShield", object->transform(), PrimitiveType::Sphere, {0, 0.95f, 0},
                         {1.6f, 2.2f, 1.6f}, shield);
    bubble->setActive(false);
    player->GOShield = bubble;
    auto* blood = engine::GameObject::create("BloodParticle", object->transform());
    blood->transform()->setLocalPosition({0, 1.1f, 0});
    engine::addParticleBurst(blood, {.count = 60,
                                     .speed = 3.5f,
                                     .spreadAngle = 180,
                                     .lifetime = 1.0f,
                                     .gravity = 6,
                                     .size = 0.12f,
                                     .color = kBlood});
    Shape("Splash", blood->transform(), PrimitiveType::Cylinder, {0, -1.08f, 0}, {1.6f, 0.005f, 1.6f},
          Mat(kBlood, "Blood"));
    blood->setActive(false);
    player->bloodParticle = blood;

    auto* view = engine::GameObject::create("TFCameraStart", object->transform());
    view->transform()->setLocalPosition(kFollowOffset);
    view->transform()->lookAt(object->transform()->position() + kFollowLookAt);
    *cameraStart = view->transform();
    return player;
}

// ---- The interface ----------------------------------------------------------------------------------------

engine::GameObject* Canvas(const char* name, int order) {
    engine::GameObject* canvas = engine::createCanvas(name, order);
    canvas->getComponent<engine::Canvas>()->scaleMode = engine::CanvasScaleMode::Expand;
    return canvas;
}

// The header; returns the clock's label.
engine::Text* BuildHeader(Velor_Game_CanvasManager& game, engine::Transform* root) {
    engine::Image* header =
        kit::Panel("GOHeader", root, {{0.5f, 1}, {0, -175}, {1000, 250}}, kHeaderPanel, 40);
    header->raycastTarget = false;
    game.GOHeader = header->gameObject();
    engine::Text* clock = kit::Label("TxtTimer", T(header), {{0.5f, 1}, {0, -10}, {420, 130}},
                                     Detector::ClockText(kMatchSeconds), 112, kit::colour::kWhite);
    kit::Label("CaptionEnemy", T(header), {{0, 1}, {30, -30}, {250, 50}}, kit::Key("redlight.players_left"),
               38, kHint);
    game.TxtCurrentEnemy = kit::Label("TxtCurrentEnemy", T(header), {{0, 1}, {30, -80}, {250, 80}}, "100", 72,
                                      kit::colour::kWhite);
    // Each lamp shows its phase by a shape too (an arrow to run, a stop sign), not by its colour alone.
    engine::Image* green = kit::Panel("GOGreenLight", T(header), kLampPlace, kGreenLamp, 55);
    kit::Icon("Cue", T(green), kLampCuePlace, pictures::GoCue())->color = kit::colour::kInk;
    kit::Label("Caption", T(green), kLampCaptionPlace, kit::Key("redlight.green"), 44, kit::colour::kInk);
    engine::Image* red = kit::Panel("GORedLight", T(header), kLampPlace, kRedLamp, 55);
    kit::Icon("Cue", T(red), kLampCuePlace, pictures::StopCue());
    kit::Label("Caption", T(red), kLampCaptionPlace, kit::Key("redlight.red"), 44, kit::colour::kWhite);
    red->gameObject()->setActive(false);
    game.GOGreenLight = green->gameObject();
    game.GORedLight = red->gameObject();
    engine::Image* back =
        kit::Panel("GreenBarBack", T(header), {{0.5f, 0}, {0, 22}, {772, 40}}, kBarBack, 20);
    engine::Image* bar = kit::Panel("ImgGreenLightRed", T(back), {{0, 0.5f}, {10, 0}, {1, 24}}, kBarGreen);
    game.RecTFImgGreenLightRed = bar->gameObject()->getComponent<engine::RectTransform>();
    return clock;
}

void BuildHoldArea(engine::Transform* root, Player& player) {
    engine::RectTransform* area = kit::Rect("MyInput", root, {{0.5f, 0}, {0, 0}, {1080, 1480}});
    auto* stick = area->gameObject()->addComponent<HoldStick>();
    stick->type = engine::JoystickType::Floating;
    stick->axisOptions = engine::AxisOptions::Horizontal;
    stick->backgroundRadius = 130;
    stick->handleRadius = 55;
    stick->backgroundColor = {1, 1, 1, 0.16f};  // the runner under the finger stays visible
    stick->handleColor = {1, 1, 1, 0.45f};
    player.MyInput = area->gameObject()->addComponent<MyInput>();
    player.variableJoystick = stick;
    engine::Text* hint =
        kit::Label("Hint", T(area), {{0.5f, 0}, {0, kHintY}, {1000, 60}}, kit::Key(kHintText), 38, kHint);
    hint->raycastTarget = false;
}

std::vector<engine::WheelPiece> WheelPieces() {
    std::vector<engine::WheelPiece> pieces;
    const auto icons = SkillIcons();
    for (int i = 0; i < SkillManager::kSkillCount; ++i)
        pieces.push_back({i, 0, lang::Tr(kSkillLabels[i]), icons[static_cast<size_t>(i)], kSkillChances[i]});
    return pieces;
}

void BuildSkillSection(Velor_Game_CanvasManager& game) {
    engine::GameObject* canvas = Canvas("Velor_Game_Skill", kSkillCanvasOrder);
    engine::Transform* root = canvas->transform();
    const std::vector<Color> colours = {{0.25f, 0.60f, 0.95f, 1},
                                        {1.0f, 0.62f, 0.15f, 1},
                                        {0.25f, 0.72f, 0.42f, 1},
                                        {0.58f, 0.38f, 0.88f, 1}};
    auto close = kit::Bind(&game, &Velor_Game_CanvasManager::CloseWheels);
    SkillWheelCardLook free{.name = "SkillWheelFree",
                            .suffix = "Free",
                            .title = lang::Tr("redlight.free_wheel"),
                            .spinTime = kSpinTime,
                            .pieces = WheelPieces(),
                            .segmentColors = colours};
    SkillWheelCard freeCard = BuildSkillWheelCard(root, free, close);
    SkillWheelCardLook paid = free;
    paid.name = "SkillWheelFeeAndAds";
    paid.suffix = "Paid";
    paid.title = lang::Tr("skill.wheel");
    paid.paid = true;
    paid.fee = kSpinFee;
    SkillWheelCard paidCard = BuildSkillWheelCard(root, paid, close);
    for (SkillWheel* wheel : {freeCard.wheel, paidCard.wheel}) {
        wheel->SetHost(&game);
        wheel->gameObject()->setActive(false);
    }
    game.SkillWheelFree = freeCard.wheel;
    game.SkillWheelFeeAndAds = paidCard.wheel;

    engine::Button* boost = kit::Button("BtnBoostSpin", root, {{1, 1}, {-24, -470}, {230, 120}},
                                        kit::colour::kAds, kit::Key("redlight.boost"), 44,
                                        kit::Bind(&game, &Velor_Game_CanvasManager::OnBtnBoostSpinClick));
    kit::Icon("Wheel", T(boost), {{0, 0.5f}, {14, 0}, {80, 80}}, pictures::WheelIcon());
    boost->gameObject()->setActive(false);
    game.BtnBoostSpin = boost->gameObject();

    engine::Button* skill = kit::Button("GOSkill", root, kSkillButtonPlace, kit::colour::kPanel, "", 40,
                                        kit::Bind(&game, &Velor_Game_CanvasManager::OnBtnSkillClick));
    game.ImgIconSkill = kit::Icon("ImgIconSkill", T(skill), {{0.5f, 1}, {0, -16}, {160, 160}}, nullptr);
    kit::Label("Caption", T(skill), {{0.5f, 0}, {0, 10}, {210, 60}}, kit::Key("skill.use"), 40,
               kit::colour::kInk);
    skill->gameObject()->setActive(false);
    game.GOSkill = skill->gameObject();
}

// Melody and bass both add up to 8 beats, and at 120 beats a minute that is 4 s, the length of
// kTimeGreenLight. Nothing ties the two together, so a new phase length needs a new tempo or tune.
// Both voices have to keep the same total to stay together when the loop repeats.
engine::AudioClipPtr GreenLightSong() {
    // A playground chant, two bars at 120 beats a minute: about as long as a green phase.
    return engine::sounds::barLoop("Game2 Green Light",
                                   "G4:0.5 G4:0.5 E4:1 A4:0.5 G4:0.5 E4:1 G4 E4 C5:1 R:1",
                                   "C3:2 G2:2 C3:2 G2:2", 120, 2, engine::synth::Wave::Triangle);
}

}  // namespace

void buildRedLightScene(engine::Scene& scene) {
    addQuickStart(scene);
    for (const std::string& problem : SceneDataProblems(DesignedSceneCounts()))
        engine::log::error("Game2: the scene's data holds " + problem +
                           "; the match skips what it cannot draw");

    auto* configsObject = engine::GameObject::create("ManagerConfigs", scene);
    auto* configs = configsObject->addComponent<ManagerConfigs>();
    configs->ConfigLevelDesign.TimeGreenLight = kTimeGreenLight;
    configs->ConfigLevelDesign.ListEnemyQuants = kListEnemyQuants;
    configs->ConfigEnemy = {kMinRunSpeed, kMaxRunSpeed, kArriveDistance};
    configs->ConfigSkill.ListSpriteSkills = SkillIcons();
    configs->ConfigSkill.Skill1_Sprite = SkillIcons()[0];

    const Field field = BuildField(scene);
    const Doll doll = BuildDoll(scene);
    engine::Transform* guards = BuildGuards(scene);
    engine::Transform* spawn = BuildPoints(scene, "SpawnPos", kSpawnFrontZ, -1);
    engine::Transform* destinations = BuildPoints(scene, "MovePos", kDestinationFrontZ, 1);
    engine::Transform* runners = BuildRunners(scene);
    engine::Transform* cameraStart = nullptr;
    Player* player = BuildPlayer(scene, &cameraStart);

    auto* cameraObject = engine::GameObject::create("Main Camera", scene);
    cameraObject->setTag("MainCamera");
    auto* camera = cameraObject->addComponent<engine::Camera>();
    camera->fieldOfView = kFieldOfView;
    camera->depth = kCameraDepth;
    camera->clearColor = kSky;
    camera->farClip = 260;
    auto* beforeStart = engine::GameObject::create("TFCameraBeforeStart", scene);
    beforeStart->transform()->setPosition(kBeforeStartView.position);
    beforeStart->transform()->lookAt(kBeforeStartView.lookAt);
    cameraObject->transform()->setPositionAndRotation(beforeStart->transform()->position(),
                                                      beforeStart->transform()->rotation());

    auto* managerObject = engine::GameObject::create("GameManager", scene);
    auto* manager = managerObject->addComponent<GameManager>();
    manager->enemyParent = runners;
    manager->spawnPos = spawn;
    manager->movePos = destinations;
    manager->IntervalKillEnemy = kIntervalKillEnemy;
    manager->TFCamera = cameraObject->transform();
    manager->TimeMoveCamera = kTimeMoveCamera;
    manager->TFCameraBeforeStart = beforeStart->transform();
    manager->TFCameraStart = cameraStart;
    manager->KeepInView = doll.head;
    manager->KeepInViewLift = kDollHeadTopLift;
    manager->KeepInViewTop = kCueTop;

    auto* detectorObject = engine::GameObject::create("Detector", scene);
    auto* detector = detectorObject->addComponent<Detector>();
    detector->dollHead = doll.head;
    detector->timer = kMatchSeconds;
    detector->guardParent = guards;
    detector->IntervalTick = kIntervalTick;
    auto* song = detectorObject->addComponent<engine::AudioSource>();
    song->playOnAwake = false;
    song->clip = GreenLightSong();
    song->volume = 0.5f;
    detector->greenlightAudio = song;

    auto* skills = engine::GameObject::create("SkillManager", scene)->addComponent<SkillManager>();
    skills->ListShowWheel = kListShowWheel;
    skills->AddTimeSeconds = kAddTimeSeconds;
    auto invisible = Mat(kInvisible, "Invisible");
    invisible->transparent = true;
    skills->MatInvisible = invisible;

    engine::GameObject* canvas = Canvas("Velor_Game_Canvas", 0);
    auto* game = canvas->addComponent<Velor_Game_CanvasManager>();
    game->HaveRevive = true;  // the doll waits for a revived player
    game->TimeMoveCamera = kTimeMoveCamera;
    game->lightAnim = doll.siren;
    game->EndLine = field.endLine;
    game->MatLineGreen = field.lineGreen;
    game->MatLineRed = field.lineRed;
    game->startGame = false;  // nothing moves before RealStartGame
    BuildHoldArea(canvas->transform(), *player);
    detector->timerText = BuildHeader(*game, canvas->transform());
    BuildSkillSection(*game);

    arcade::AddAutoplayBot<RedLight_Bot>(scene, "RedLight_Bot");
}

}  // namespace Game2
