/*
 * Builds the glass bridge minigame in code: set, bridge, player, bots, guards, skill props,
 * canvases and game manager. buildGlassBridgeScene at the bottom runs the builders, which take
 * sizes, places and colours from the constants at the top. Objects reach one another through
 * fields filled here: the bridge is made before the player and bots, which hold a pointer to it,
 * and afterwards takes the lists of bots and guards. The skill manager is made before the
 * canvases, because both wheel panels take it as host. Shards, drone, portals, tracers and wheel
 * panels are built inactive.
 */
#include "minigames/glassbridge/scene.h"

#include <memory>
#include <string>
#include <vector>

#include "minigames/arcade/common/scene_parts.h"
#include "minigames/common/figure.h"
#include "minigames/common/labels.h"
#include "minigames/glassbridge/bot.h"
#include "minigames/glassbridge/canvas_manager.h"
#include "minigames/glassbridge/click_detect.h"
#include "minigames/glassbridge/game_manager.h"
#include "minigames/glassbridge/glass_bot.h"
#include "minigames/glassbridge/glass_cntrl.h"
#include "minigames/glassbridge/glass_player.h"
#include "minigames/glassbridge/glass_shards.h"
#include "minigames/glassbridge/skill_icons.h"
#include "minigames/glassbridge/skill_manager.h"
#include "platform/anim/animator.h"
#include "platform/anim/ragdoll.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/sound_library.h"
#include "platform/audio/synth.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/math/math.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_burst.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/spin_wheel.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "shell/boot/quick_start.h"
#include "shell/interface/ui_kit.h"
#include "shell/text/language.h"
#include "shell/utility/auto_rotate.h"

namespace {

using engine::Color;
using engine::Vec3;
using SKILL_WHEEL_TYPE = Game10::SkillManager::SKILL_WHEEL_TYPE;

// ---- Designer values of the glass bridge -----------------------------------------------------------------
// Levels: the entry after w wins is ListData[min(w + 1, last)]; entry 0 serves a list of one only. The first
// level has 4 or 5 rows, and each win adds about one, up to 12. The clock gives 12 s plus 4 s a row.
const std::vector<Game10::ConfigLevelDesign::Data> kLevels = {
    {"unused", 4, 5}, {"first", 4, 5},  {"second", 5, 6},    {"third", 6, 7},    {"fourth", 7, 8},
    {"fifth", 8, 9},  {"sixth", 9, 10}, {"seventh", 10, 11}, {"eighth", 11, 12}, {"master", 12, 12}};
// LevelDesign writes one clock entry for each row count in this range. The levels above use 4 to
// 12 rows; a longer one would need kMaxRows raised as well to get an entry.
constexpr int kMinRows = 2, kMaxRows = 12;
// With 4 rows the clock gets 12 + 4 * 4 = 28 s, with 12 rows 12 + 4 * 12 = 60 s.
constexpr int kClockBase = 12, kClockPerRow = 4;
// Bots: five, waiting 3 to 14 s before they set off, 3 s between jumps.
constexpr int kBotCount = 5;
const Game10::ConfigBots kBots = [] {
    Game10::ConfigBots bots;
    bots.MinTimeStart = 3;
    bots.MaxTimeStart = 14;
    bots.TimeNextJump = 3;
    return bots;
}();
// The wheel offered by match record: free, then paid, in turn. Pieces by skill: chance in percent.
const std::vector<SKILL_WHEEL_TYPE> kListShowWheel = {SKILL_WHEEL_TYPE::FREE, SKILL_WHEEL_TYPE::FEE};
// Indexed by skill number, like kSkillChances and the icon list. BuildWheelPanel reads the three
// with the same index up to SkillCount, so they must keep one order, and a further skill needs an
// entry in each or the loop reads past the end.
const char* const kSkillLabels[] = {"skill.time", "glassbridge.skill_drone", "glassbridge.skill_scan",
                                    "glassbridge.skill_teleport"};  // keys of the text table
const float kSkillChances[] = {40, 25, 25, 10};
constexpr int kSpinSeconds = 4;
constexpr int kSpinFee = 3;  // stars for the paid spin
constexpr float kTimeBonus = 15;
constexpr float kSpeedDroneFly = 9;

// The bridge: rows evenly spread over kBridgeLength, the panels side by side with a gap down the middle.
constexpr float kBridgeLength = 24;  // L: the first row to the last
// With 12 rows spread evenly from first to last, the centres lie 24 / 11 = 2.18 apart, so panels
// 1.6 deep leave gaps of about 0.58. A greater depth or more rows eats into that gap.
constexpr float kRowDepth = 1.6f;    // z0
constexpr float kPanelWidth = 1.5f;
constexpr float kPanelThickness = 0.08f;
constexpr float kLaneX = 1.05f;  // each panel's centre from the middle
constexpr float kTimeShowPath = 0.5f;
constexpr float kPanelTop = Game10::glassPlayer::kBridgeHeight - 0.06f;  // a jumper's feet touch it
constexpr float kPanelY = kPanelTop - kPanelThickness * 0.5f;
constexpr float kTriggerHeight = 0.5f;  // the panel senses a jumper this far above its top
const Color kGlass{0.62f, 0.88f, 0.98f, 0.62f};
const Color kSteel{0.22f, 0.24f, 0.30f, 1};
constexpr int kShardsPerPanel = 9;

// The set: platforms at the bridge's height and the goal's, a drop of kBridgeHeight to the ground.
const Color kSky{0.16f, 0.20f, 0.34f, 1};
const Color kGround{0.07f, 0.08f, 0.15f, 1};
const Color kPlatform{0.80f, 0.74f, 0.66f, 1};
const Color kPlatformSide{0.52f, 0.44f, 0.40f, 1};
const Color kGoalColour{0.95f, 0.78f, 0.30f, 1};
const Color kPillar{0.15f, 0.16f, 0.23f, 1};  // dark, so a pillar seen through the glass stays in the shade
const Vec3 kLightEuler{48, 20, 0};
constexpr float kStartDepth = 7;  // the start platform, ending 1 before the first row
constexpr float kGoalStart = 2;   // the goal platform begins this far beyond the last row
constexpr float kGoalDepth = 10;

// Jumpers: the player in green, the bots in other colours, all 1.8 tall; the guards in pink with black masks.
const minigames::FigureStyle kPlayerStyle{
    {0.16f, 0.62f, 0.42f, 1}, {0.96f, 0.8f, 0.66f, 1}, {0.10f, 0.35f, 0.25f, 1}, 1.8f};
const Color kBotColours[kBotCount] = {{0.90f, 0.55f, 0.15f, 1},
                                      {0.30f, 0.50f, 0.95f, 1},
                                      {0.85f, 0.30f, 0.65f, 1},
                                      {0.75f, 0.75f, 0.20f, 1},
                                      {0.55f, 0.35f, 0.85f, 1}};
const minigames::FigureStyle kGuardStyle{
    {0.92f, 0.22f, 0.48f, 1}, {0.08f, 0.08f, 0.10f, 1}, {0.78f, 0.16f, 0.40f, 1}, 1.9f};
const Vec3 kPlayerStart{0, Game10::glassPlayer::kBridgeHeight, -2.6f};
// Heights here count from the bridge, since BuildBots adds kBridgeHeight. The places must stay on
// the start platform, which spans x from -4.5 to 4.5 and z from -8 to -1, and leave room for the
// player at z = -2.6.
const Vec3 kBotStarts[kBotCount] = {
    {-2.4f, 0, -2.2f}, {2.4f, 0, -2.2f}, {-1.3f, 0, -4.2f}, {1.3f, 0, -4.2f}, {0, 0, -5.6f}};
const Vec3 kGuardPlaces[2] = {{-3.2f, 0, 6}, {3.2f, 0, 6}};  // from the last row, on the goal platform
const Color kIndicator{1.0f, 0.85f, 0.15f, 1};
const Color kBlood{0.75f, 0.02f, 0.05f, 0.9f};
constexpr float kJumperRadius = 0.25f;

// The camera rig rides with the player; the camera sits behind and above, looking down the bridge.
const Vec3 kCameraOffset{0, 7.2f, -7.4f};
// The line of sight runs 13.9 ahead and 7.2 down from the camera, a tilt of about 27 degrees;
// moving either point changes the tilt, as BuildPlayer aims the camera from one to the other.
const Vec3 kCameraLooksAt{0, 0, 6.5f};  // in the rig's space
constexpr float kFieldOfView = 60;
constexpr float kCameraDepth = 1;  // above the main scene's camera

// The drone flies 1.7 above the panels from before the first row to beyond the last.
constexpr float kDroneHeight = 1.7f;

// Layers: the panels and the finish on "Dirty" (the tap ray sees nothing else), the jumpers and the
// figures' body parts on layers of their own that touch nothing but the panels and triggers.
constexpr int kLayerDirty = 8;
constexpr int kLayerJumpers = 9;
constexpr int kLayerBodyParts = 10;

// Canvas (units of the 1080 x 1920 portrait canvas).
const Color kClockPanel{0.06f, 0.08f, 0.16f, 0.82f};
const Color kTutorialPanel{0.06f, 0.08f, 0.16f, 0.80f};
const Color kWheelPanel{1.0f, 0.98f, 0.94f, 0.97f};
const Color kSkillButton{0.98f, 0.80f, 0.20f, 1};
constexpr float kClockTop = -230;
// Clear of the shell's banner at the bottom and of its tap-to-play caption at 30 % of the height.
constexpr float kSkillBottom = 210;
// 30 % of 1920 is 576: the skill button, 230 tall, ends at 440 below that caption, and the
// tutorial starts at 690 above it.
constexpr float kTutorialBottom = 690;
const char* const kTutorialLines = "glassbridge.tutorial";
constexpr int kWheelCanvasOrder = 11;  // over the shell's tap to play, so the wheel can be spun before play
// The wheel panel keeps clear of the screen's middle, where the shell's tap to play is pressed.
constexpr float kWheelPanelCentre = 400;  // above the middle
const engine::Vec2 kWheelPanelSize{760, 700};
// -----------------------------------------------------------------------------------------------------------

using arcade::Box;
using arcade::Shape;

// An alpha below 1 makes the material transparent, so the colour constants decide this too. A new
// material comes from each call; parts that should share one must be given the same pointer.
std::shared_ptr<engine::Material> Mat(Color c, const std::string& name) {
    auto m = engine::Material::make(c, "Glass Bridge " + name);
    m->transparent = c.a < 1;
    return m;
}

// ---- Sounds
// ------------------------------------------------------------------------------------------------

engine::AudioClipPtr ShatterSound() {
    // Kept in a function static: the sound is synthesised on the first call, and later calls hand
    // out the same clip.
    static const engine::AudioClipPtr clip =
        engine::synth::noise("Glass Shatter", {0.45f, 0.45f, 9000, 2500, 7, {0.001f, 0.06f, 0.35f, 0.25f}});
    return clip;
}
engine::AudioClipPtr FallSound() {
    static const engine::AudioClipPtr clip =
        engine::synth::sweep("Fall", engine::synth::Wave::Triangle, 880, 180, 0.9f, 0.35f);
    return clip;
}
engine::AudioClipPtr JumpSound() {
    static const engine::AudioClipPtr clip = engine::sounds::whoosh(3);
    return clip;
}
engine::AudioClipPtr ShotSound() {
    static const engine::AudioClipPtr clip = engine::sounds::shot(5);
    return clip;
}

// The caller sets playOnAwake for a voice that should sound when its object comes alive; the
// others stay silent until played. Calling this twice on one object adds two sources, as
// BuildJumper does for falling and jumping.
engine::AudioSource* Voice(engine::GameObject* object, engine::AudioClipPtr clip, bool playOnAwake = false) {
    auto* voice = object->addComponent<engine::AudioSource>();
    voice->clip = std::move(clip);
    voice->playOnAwake = playOnAwake;
    return voice;
}

// ---- The bridge ------------------------------------------------------------------------------------------

// One panel: the glass with its own material, a trigger reaching above it, and the shattered glass.
engine::GameObject* BuildPanel(const std::string& name, engine::Transform* row, float x,
                               const std::shared_ptr<engine::Material>& glass) {
    auto* panel = engine::GameObject::create(name, row);
    panel->transform()->setLocalPosition({x, 0, 0});
    panel->setTag(Game10::glassCntrl::kTagBreak);
    panel->setLayer(kLayerDirty);
    auto mesh = std::make_shared<engine::Mesh>(engine::Mesh::box({kPanelWidth, kPanelThickness, kRowDepth}));
    auto* renderer = panel->addComponent<engine::MeshRenderer>(mesh, nullptr);
    // LightPathPanel and DimPathPanel write colour and texture into the panel's material. On the
    // shared glass that would tint the other panel and the shards as well, so the panel gets an
    // instance of its own.
    renderer->setMaterial(glass->instance());
    auto* sensor = panel->addComponent<engine::BoxCollider>();
    sensor->setIsTrigger(true);
    // The sensor is 0.08 + 0.5 = 0.58 tall and raised by 0.25, so it spans -0.04 to 0.54 around
    // the panel's centre: level with the underside, and 0.5 above the upper face at 0.04.
    sensor->setSize({kPanelWidth, kPanelThickness + kTriggerHeight, kRowDepth});
    sensor->setCenter({0, kTriggerHeight * 0.5f, 0});

    auto* shattered = engine::GameObject::create("Shattered", panel->transform());
    shattered->addComponent<Game10::GlassShards>();
    auto shardMesh = std::make_shared<engine::Mesh>(engine::Mesh::box({0.42f, 0.05f, 0.38f}));
    // Lays the shards out three by three: the remainder picks the column, the quotient the row.
    // Shard 5 gets 5 % 3 = 2, so x = 0.48, and 5 / 3 = 1, so z = 0. The outermost edges reach 0.69
    // both ways, inside the panel's 0.75 and 0.8. Another count than 9 needs another grid.
    for (int i = 0; i < kShardsPerPanel; ++i) {
        auto* shard = engine::GameObject::create("Shard_" + std::to_string(i), shattered->transform());
        const float sx = (static_cast<float>(i % 3) - 1) * 0.48f;
        const float sz = (static_cast<float>(i / 3) - 1) * 0.5f;
        shard->transform()->setLocalPosition({sx, 0, sz});
        shard->addComponent<engine::MeshRenderer>(shardMesh, glass);
    }
    engine::addParticleBurst(shattered, {.count = 28,
                                         .speed = 3.0f,
                                         .lifetime = 0.9f,
                                         .gravity = 6,
                                         .size = 0.09f,
                                         .color = {0.85f, 0.97f, 1.0f, 1}});
    Voice(shattered, ShatterSound(), true);
    // Switched off last, with the shards, burst and voice already attached, so that activating
    // this one object brings them up together.
    shattered->setActive(false);
    return panel;
}

// A row of the bridge: the left and right panel (children 0 and 1) and the steel frame at its edges.
engine::Prefab RowPrefab(std::shared_ptr<engine::Material> glass, std::shared_ptr<engine::Material> steel) {
    // The two materials are captured by value, so the returned function keeps them alive after
    // BuildBridge has let go of its own pointers.
    return [glass, steel](engine::Transform* parent) {
        auto* row = engine::GameObject::create("GlassRow", parent);
        // The panels are made before the frame because their child indices, 0 and 1, follow from
        // the order of creation.
        BuildPanel("Left", row->transform(), -kLaneX, glass);
        BuildPanel("Right", row->transform(), kLaneX, glass);
        auto* frame = engine::GameObject::create("Frame", row->transform());
        for (const float z : {-kRowDepth * 0.5f, kRowDepth * 0.5f})
            Box("Bar", frame->transform(), {0, kPanelY - 0.02f, z},
                {2 * kLaneX + kPanelWidth + 0.3f, 0.1f, 0.1f}, steel);
        return row;
    };
}

Game10::glassCntrl* BuildBridge(engine::Scene& scene) {
    // An inactive parent keeps the template row itself out of sight and out of play; it is there
    // to be handed to the bridge as TemplateGlassrow.
    auto* templates = engine::GameObject::create("Templates", scene);
    templates->setActive(false);
    engine::GameObject* rowTemplate =
        engine::instantiate(RowPrefab(Mat(kGlass, "Glass"), Mat(kSteel, "Steel")), templates->transform());

    auto* bridgeObject = engine::GameObject::create("Bridge", scene);
    bridgeObject->transform()->setPosition({0, kPanelY, 0});
    auto* bridge = bridgeObject->addComponent<Game10::glassCntrl>();
    bridge->glassParent = bridgeObject->transform();
    bridge->TemplateGlassrow = rowTemplate;
    bridge->z0 = kRowDepth;
    bridge->L = kBridgeLength;
    bridge->TimeShowPath = kTimeShowPath;

    // Three rails under the panels' edges, the whole length of the bridge.
    auto steel = Mat(kSteel, "Rail");
    auto* rails = engine::GameObject::create("Rails", scene);
    // 24 + 1.6 + 0.4 = 26 long and centred at z = 12, so the rails run from -1, where the start
    // platform ends, to 25. The outer two stand 1.05 + 0.75 + 0.1 = 1.9 from the middle.
    const float length = kBridgeLength + kRowDepth + 0.4f;
    for (const float x : {-(kLaneX + kPanelWidth * 0.5f + 0.1f), 0.0f, kLaneX + kPanelWidth * 0.5f + 0.1f})
        Box("Rail", rails->transform(), {x, kPanelY - 0.1f, kBridgeLength * 0.5f}, {0.16f, 0.16f, length},
            steel);
    return bridge;
}

// ---- The set ---------------------------------------------------------------------------------------------

// `away`: the side (-1 or +1 along the bridge) the pillars stand on, away from the bridge, so they are not
// seen through the glass.
void Platform(engine::Scene& scene, const std::string& name, Vec3 centre, Vec3 size, Color top, float away) {
    // `centre` is the middle of the whole block, so the upper face lies at centre.y + size.y / 2.
    // For a height of 1 the top slab fills 0.4 to 0.5 and the body -0.5 to 0.4: they meet without
    // overlapping. The body is 0.05 narrower on each side, which leaves the top a small lip. The
    // pillars scale with the centre's height, which relies on the ground being at y = 0.
    auto* platform = engine::GameObject::create(name, scene);
    platform->transform()->setPosition(centre);
    Box("Top", platform->transform(), {0, size.y * 0.5f - 0.05f, 0}, {size.x, 0.1f, size.z},
        Mat(top, name + " Top"));
    Box("Body", platform->transform(), {0, -0.05f, 0}, {size.x - 0.1f, size.y - 0.1f, size.z - 0.1f},
        Mat(kPlatformSide, name + " Side"));
    // Two pillars down to the ground, for the drop to read.
    for (const float x : {-size.x * 0.35f, size.x * 0.35f})
        Shape("Pillar", platform->transform(), engine::PrimitiveType::Cylinder,
              {x, -centre.y * 0.5f, away * size.z * 0.3f}, {1.2f, centre.y * 0.5f, 1.2f},
              Mat(kPillar, "Pillar"));
    engine::markStatic(*platform);
}

void BuildSet(engine::Scene& scene) {
    arcade::AddSunlight(scene, kLightEuler);
    arcade::AddFloor(scene, "Glass Bridge", {14, 1, 14}, kGround);
    const float startTop = Game10::glassPlayer::kBridgeHeight;
    Platform(scene, "StartPlatform", {0, startTop - 0.5f, -1 - kStartDepth * 0.5f}, {9, 1, kStartDepth},
             kPlatform, -1);

    const float goalTop = Game10::glassPlayer::kGoalHeight;
    const float goalZ = kBridgeLength + kGoalStart + kGoalDepth * 0.5f;
    Platform(scene, "GoalPlatform", {0, goalTop - 0.5f, goalZ}, {11, 1, kGoalDepth}, kGoalColour, 1);
    // The goal's surface is what the player taps after the last row.
    auto* finish = engine::GameObject::create("Finish", scene);
    finish->setTag("Finish");
    finish->setLayer(kLayerDirty);
    // Same centre and size as the goal platform, so a tap on its surface lands on this box; change
    // both together.
    finish->transform()->setPosition({0, goalTop - 0.5f, goalZ});
    finish->addComponent<engine::BoxCollider>()->setSize({11, 1, kGoalDepth});
    // A chequered line at the goal's front edge.
    auto white = Mat({0.96f, 0.96f, 0.96f, 1}, "Line White");
    auto black = Mat({0.08f, 0.08f, 0.10f, 1}, "Line Black");
    // The line is 14 by 2 tiles. Columns start at x = -5.2 and step 0.8, rows start 0.3 behind the
    // front edge and step 0.4. Centred at 0.51 and 0.02 thick, a tile rests on the surface at 0.5
    // and stands just proud of it. Odd i + j is white: (0, 0) is black, (1, 0) and (0, 1) are
    // white.
    for (int i = 0; i < 14; ++i)
        for (int j = 0; j < 2; ++j)
            Box("Check", finish->transform(),
                {-5.2f + 0.8f * static_cast<float>(i), 0.51f,
                 -kGoalDepth * 0.5f + 0.3f + 0.4f * static_cast<float>(j)},
                {0.8f, 0.02f, 0.4f}, (i + j) % 2 ? white : black);
    engine::markStatic(*finish);
    // Where a bot that steps onto the goal touches it.
    auto* final = engine::GameObject::create("Final", scene);
    // Two units tall with its centre 1 above the goal, the trigger starts at the goal's surface
    // and is taller than a jumper of 1.8; it reaches 1.5 either way along and across the bridge.
    final->transform()->setPosition({0, goalTop + 1, kBridgeLength + Game10::glassPlayer::kGoalStep});
    auto* sensor = final->addComponent<engine::BoxCollider>();
    sensor->setIsTrigger(true);
    sensor->setSize({3, 2, 3});
}

void SetUpLayers() {
    auto& world = engine::PhysicsWorld::get();
    world.setLayerName(kLayerDirty, Game10::kLayerDirty);
    world.setLayerName(kLayerJumpers, "Jumpers");
    world.setLayerName(kLayerBodyParts, "BodyParts");
    // Body parts are switched off against every layer, their own included, so limbs collide with
    // neither jumpers nor glass.
    for (int layer = 0; layer < engine::kLayerCount; ++layer)
        world.setLayerCollision(kLayerBodyParts, layer, false);
    // Bots and player share a layer that ignores itself, so jumpers crowding onto one panel do not
    // block one another.
    world.setLayerCollision(kLayerJumpers, kLayerJumpers, false);
}

// ---- Jumpers and guards
// ------------------------------------------------------------------------------------

engine::GameObject* Flat(const std::string& name, engine::Transform* parent, Vec3 at, float size,
                         Color colour) {
    auto m = Mat(colour, name);
    return Shape(name, parent, engine::PrimitiveType::Cylinder, at, {size, 0.01f, size}, m);
}

// Builds what the player and the bots have in common, then returns the component for the caller to
// complete with GlassCntrl. Jumper must offer the fields filled here: anim,
// RigidbodyIgnoreKinematic, audio, Jumpaudio and GOBlood. `at` is where the feet stand, since the
// collider rises from the object's origin.
template <class Jumper>
Jumper* BuildJumper(engine::Scene& scene, const std::string& name, Vec3 at,
                    const minigames::FigureStyle& style) {
    auto* object = engine::GameObject::create(name, scene);
    object->setLayer(kLayerJumpers);
    object->transform()->setPosition(at);
    auto* body = object->addComponent<engine::Rigidbody>();
    body->setUseGravity(false);
    body->setConstraints(engine::RigidbodyConstraints::FreezeAll);  // moved by tweens alone
    auto* collider = object->addComponent<engine::CapsuleCollider>();
    collider->setRadius(kJumperRadius);
    collider->setHeight(style.height);
    // Raised by half the height, so that the capsule stands on the origin: for 1.8 it spans 0 to
    // 1.8.
    collider->setCenter({0, style.height * 0.5f, 0});
    engine::GameObject* figure = minigames::makeFigure(object->transform(), style);
    // A figure may come without a ragdoll. Where there is one, its parts go on the layer that
    // SetUpLayers has cut off from the rest.
    if (auto* ragdoll = figure->getComponent<engine::Ragdoll>()) ragdoll->setPartLayer(kLayerBodyParts);

    auto* jumper = object->addComponent<Jumper>();
    jumper->anim = figure->getComponent<engine::Animator>();
    jumper->RigidbodyIgnoreKinematic = body;
    jumper->audio = Voice(object, FallSound());
    jumper->Jumpaudio = Voice(object, JumpSound());
    auto* blood = Flat("Blood", object->transform(), {0, 0.03f, 0}, 1.4f, kBlood);
    blood->setActive(false);
    jumper->GOBlood = blood;
    return jumper;
}

Game10::glassPlayer* BuildPlayer(engine::Scene& scene, Game10::glassCntrl* bridge) {
    auto* player = BuildJumper<Game10::glassPlayer>(scene, "Player", kPlayerStart, kPlayerStyle);
    player->IsMain = true;
    player->GlassCntrl = bridge;
    // A marker over the head, turning slowly.
    auto* marker = Box("Indicator", player->transform(), {0, 2.25f, 0}, {0.28f, 0.28f, 0.28f},
                       Mat(kIndicator, "Indicator"));
    marker->transform()->setLocalEulerAngles({45, 0, 45});
    marker->addComponent<AutoRotate>()->rot = {0, 90, 0};
    player->indicator = marker;
    // A chevron on the floor pointing to the next row, while a jump can be made.
    auto* arrow = engine::GameObject::create("Arrow", player->transform());
    arrow->transform()->setLocalPosition({0, 0.06f, 1.1f});
    auto chevron = Mat(kIndicator, "Arrow");
    // Opposite turns of 40 degrees mirror the two bars into a chevron. Half a bar reaches 0.25 *
    // cos 40 = 0.19 sideways, a little more than the offset of 0.17, so the inner ends meet in the
    // middle.
    for (const float side : {-1.0f, 1.0f}) {
        auto* bar = Box("Bar", arrow->transform(), {side * 0.17f, 0, 0}, {0.5f, 0.04f, 0.12f}, chevron);
        bar->transform()->setLocalEulerAngles({0, side * 40, 0});
    }
    player->GOArrow = arrow;

    // The rig is an object of its own and no child of the player, so the camera does not turn or
    // drop with the body; it moves when something moves camObj. It starts on the player's spot, so
    // kCameraOffset holds from the beginning.
    auto* rig = engine::GameObject::create("CameraRig", scene);
    rig->transform()->setPosition(kPlayerStart);
    auto* cameraObject = engine::GameObject::create("Main Camera", rig->transform());
    cameraObject->setTag("MainCamera");
    cameraObject->transform()->setLocalPosition(kCameraOffset);
    // lookAt takes a world point, hence the conversion from the rig's space. The camera must
    // already be in place, because the direction is worked out from where it stands.
    cameraObject->transform()->lookAt(rig->transform()->transformPoint(kCameraLooksAt));
    auto* camera = cameraObject->addComponent<engine::Camera>();
    camera->fieldOfView = kFieldOfView;
    camera->depth = kCameraDepth;
    camera->clearColor = kSky;
    camera->farClip = 220;
    player->camObj = rig->transform();
    return player;
}

std::vector<engine::Ref<Game10::glassBot>> BuildBots(engine::Scene& scene, Game10::glassCntrl* bridge) {
    std::vector<engine::Ref<Game10::glassBot>> bots;
    for (int i = 0; i < kBotCount; ++i) {
        const Color c = kBotColours[i];
        const minigames::FigureStyle style{
            c, {0.96f, 0.8f, 0.66f, 1}, {c.r * 0.55f, c.g * 0.55f, c.b * 0.55f, 1}, 1.8f};
        const Vec3 at = kBotStarts[i] + Vec3(0, Game10::glassPlayer::kBridgeHeight, 0);
        auto* bot = BuildJumper<Game10::glassBot>(scene, "Bot_" + std::to_string(i + 1), at, style);
        bot->GlassCntrl = bridge;
        bots.emplace_back(bot);
    }
    return bots;
}

std::vector<engine::Ref<Game10::Soilder>> BuildGuards(engine::Scene& scene) {
    std::vector<engine::Ref<Game10::Soilder>> guards;
    auto gun = Mat({0.1f, 0.1f, 0.12f, 1}, "Gun");
    auto tracerLook = Mat({1.0f, 0.9f, 0.4f, 1}, "Tracer");
    tracerLook->unlit = true;
    for (int i = 0; i < 2; ++i) {
        auto* object = engine::GameObject::create("Soilder_" + std::to_string(i + 1), scene);
        object->transform()->setPosition(kGuardPlaces[i] +
                                         Vec3(0, Game10::glassPlayer::kGoalHeight, kBridgeLength));
        object->transform()->setEulerAngles({0, 180, 0});
        minigames::makeFigure(object->transform(), kGuardStyle);
        Box("Gun", object->transform(), {0.18f, 1.2f, 0.45f}, {0.1f, 0.14f, 0.8f}, gun);
        auto* muzzle = engine::GameObject::create("Muzzle", object->transform());
        // The gun's box ends at 0.45 + 0.4 = 0.85, so the flash comes from 0.05 beyond the barrel.
        muzzle->transform()->setLocalPosition({0.18f, 1.2f, 0.9f});
        // playOnEnable is off, so the guard's appearance does not set off a flash; bulletParticle
        // is the handle for playing it.
        auto* flash = engine::addParticleBurst(muzzle, {.count = 14,
                                                        .speed = 6,
                                                        .spreadAngle = 14,
                                                        .lifetime = 0.25f,
                                                        .gravity = 0,
                                                        .size = 0.12f,
                                                        .color = {1.0f, 0.85f, 0.3f, 1},
                                                        .playOnEnable = false});
        // Made without a parent, so it does not inherit the guard's position or half turn and can
        // be laid along a shot in world space.
        auto* tracer =
            Box("Tracer_" + std::to_string(i + 1), nullptr, {0, 0, 0}, {0.05f, 0.05f, 1}, tracerLook);
        tracer->setActive(false);
        auto* guard = object->addComponent<Game10::Soilder>();
        guard->bulletParticle = flash;
        guard->GOTracer = tracer;
        guard->TFBody = object->transform();
        guard->audio = Voice(object, ShotSound());
        guards.emplace_back(guard);
    }
    return guards;
}

// ---- Skills
// ------------------------------------------------------------------------------------------------

engine::GameObject* BuildDrone(engine::Scene& scene) {
    auto* drone = engine::GameObject::create("Drone", scene);
    auto dark = Mat({0.15f, 0.16f, 0.2f, 1}, "Drone");
    auto rotor = Mat({0.7f, 0.72f, 0.78f, 0.8f}, "Rotor");
    Box("Body", drone->transform(), {0, 0, 0}, {0.6f, 0.18f, 0.6f}, dark);
    for (const float x : {-0.45f, 0.45f})
        for (const float z : {-0.45f, 0.45f}) {
            Box("Arm", drone->transform(), {x * 0.5f, 0, z * 0.5f}, {0.08f, 0.06f, 0.08f}, dark);
            auto* blade = Shape("Rotor", drone->transform(), engine::PrimitiveType::Cylinder, {x, 0.1f, z},
                                {0.5f, 0.01f, 0.5f}, rotor);
            blade->addComponent<AutoRotate>()->rot = {0, 720, 0};
        }
    auto light = Mat({1, 0.15f, 0.1f, 1}, "Drone Light");
    light->unlit = true;
    Shape("Light", drone->transform(), engine::PrimitiveType::Sphere, {0, -0.14f, 0}, Vec3(0.14f), light);
    drone->setActive(false);
    return drone;
}

engine::GameObject* Portal(engine::Scene& scene, const std::string& name, Vec3 at) {
    auto* portal = engine::GameObject::create(name, scene);
    portal->transform()->setPosition(at);
    auto ring = Mat({0.65f, 0.40f, 1.0f, 0.55f}, "Portal");
    ring->unlit = true;
    Shape("Ring", portal->transform(), engine::PrimitiveType::Cylinder, {0, 0.05f, 0}, {1.8f, 0.02f, 1.8f},
          ring);
    auto* column = Shape("Column", portal->transform(), engine::PrimitiveType::Cylinder, {0, 1.1f, 0},
                         {1.1f, 1.1f, 1.1f}, Mat({0.75f, 0.55f, 1.0f, 0.25f}, "Portal Column"));
    column->addComponent<AutoRotate>()->rot = {0, 180, 0};
    // Negative gravity, unlike the other bursts here, lets the sparks drift upwards.
    engine::addParticleBurst(portal, {.count = 40,
                                      .speed = 3,
                                      .lifetime = 1.0f,
                                      .gravity = -1,
                                      .size = 0.1f,
                                      .color = {0.8f, 0.6f, 1.0f, 1}});
    portal->setActive(false);
    return portal;
}

engine::Transform* Point(engine::Scene& scene, const std::string& name, Vec3 at) {
    auto* point = engine::GameObject::create(name, scene);
    point->transform()->setPosition(at);
    return point->transform();
}

Game10::SkillManager* BuildSkills(engine::Scene& scene) {
    auto* skills = engine::GameObject::create("SkillManager", scene)->addComponent<Game10::SkillManager>();
    skills->ListShowWheel = kListShowWheel;
    skills->TimeBonus = kTimeBonus;
    skills->SpeedDroneFly = kSpeedDroneFly;
    const float y = Game10::glassPlayer::kBridgeHeight + kDroneHeight;
    // The x of a lane equals that of its panels, so the drone passes over the middle of the glass.
    // The path runs from 3 before the first row to 3 beyond the last, z = -3 to 27.
    skills->TFLeftLaneStartPos = Point(scene, "LeftLaneStart", {-kLaneX, y, -3});
    skills->TFLeftLaneEndPos = Point(scene, "LeftLaneEnd", {-kLaneX, y, kBridgeLength + 3});
    skills->TFRightLaneStartPos = Point(scene, "RightLaneStart", {kLaneX, y, -3});
    skills->TFRightLaneEndPos = Point(scene, "RightLaneEnd", {kLaneX, y, kBridgeLength + 3});
    skills->GODrone = BuildDrone(scene);
    const Vec3 winPos{0, Game10::glassPlayer::kBridgeHeight, kBridgeLength + 1};
    skills->TFWinPos = Point(scene, "WinPos", winPos);
    // The port numbers run against the way across: Port2 stands at the player's start, Port1 at
    // the far end, past WinPos.
    skills->GOPort2 = Portal(scene, "Port2", kPlayerStart);
    skills->GOPort1 = Portal(scene, "Port1", winPos + Vec3(0, 1, Game10::glassPlayer::kGoalStep));
    return skills;
}

// ---- Canvas
// ------------------------------------------------------------------------------------------------

engine::Button* AddButton(const std::string& name, engine::Transform* parent, kit::Place place, Color colour,
                          const std::string& caption, std::function<void()> onClick) {
    return kit::Button(name, parent, place, colour, caption, 54, std::move(onClick));
}

// A wheel panel: the level, the wheel of the four skills, and the panel's spin buttons.
Game10::SkillWheel* BuildWheelPanel(engine::Transform* root, const std::string& name, bool paid,
                                    Game10::SkillManager* skills) {
    engine::Image* panel =
        kit::Panel(name, root, {{0.5f, 0.5f}, {0, kWheelPanelCentre}, kWheelPanelSize}, kWheelPanel, 50);
    auto* wheel = panel->gameObject()->addComponent<Game10::SkillWheel>();
    wheel->SpinTime = kSpinSeconds;
    wheel->SetHost(skills);
    // The level, the title and the wheel stacked from the top, the wheel's pointer clear below the title.
    wheel->TxtLevel = kit::Label("TxtLevel", panel->transform(), {{0.5f, 1}, {0, -28}, {560, 70}}, "", 50);
    kit::Label("Title", panel->transform(), {{0.5f, 1}, {0, -98}, {560, 50}}, kit::Key("skill.wheel"), 42);
    engine::RectTransform* rect = kit::Rect("Wheel", panel->transform(), {{0.5f, 1}, {0, -165}, {400, 400}});
    auto* spin = rect->gameObject()->addComponent<engine::SpinWheel>();
    const auto icons = Game10::SkillIcons();
    for (int i = 0; i < Game10::SkillManager::SkillCount; ++i)
        spin->pieces.push_back(
            {i, 0, lang::Tr(kSkillLabels[i]), icons[static_cast<size_t>(i)], kSkillChances[i]});
    spin->labelFontSize = 32;
    spin->iconSize = 70;
    wheel->SpinWheel = spin;
    if (!paid) {
        wheel->GOBtnSpin =
            AddButton("BtnSpinFree", panel->transform(), {{0.5f, 0}, {0, 22}, {480, 100}}, kit::colour::kGo,
                      lang::Tr("spin.free"), kit::Bind(wheel, &Game10::SkillWheel::OnWheelClickNoFee))
                ->gameObject();
    } else {
        // The callback lives in the button and may run after the wheel is gone, so it holds a Ref
        // and tests it instead of keeping a bare pointer.
        engine::Ref<Game10::SkillWheel> ref = wheel;
        // One constant feeds both the caption and the charge, so the price shown is the price
        // passed on. The two buttons, 350 wide at -185 and 185, leave 20 between them.
        wheel->GOBtnSpin = AddButton("BtnSpinFee", panel->transform(), {{0.5f, 0}, {-185, 22}, {350, 100}},
                                     kit::colour::kGold, lang::Tr("glassbridge.spin_stars", {kSpinFee}),
                                     [ref] {
                                         if (ref) ref->OnWheelClickWithFee(kSpinFee);
                                     })
                               ->gameObject();
        wheel->GOBtnSpin2 = AddButton("BtnSpinAds", panel->transform(), {{0.5f, 0}, {185, 22}, {350, 100}},
                                      kit::colour::kAds, lang::Tr("glassbridge.spin_ads"),
                                      kit::Bind(wheel, &Game10::SkillWheel::OnWheelClickWithAds))
                                ->gameObject();
    }
    panel->gameObject()->setActive(false);
    return wheel;
}

Game10::CanvasManager* BuildCanvas(Game10::SkillManager* skills) {
    engine::GameObject* canvasObject = engine::createCanvas("GlassBridge_Canvas");
    auto* canvas = canvasObject->getComponent<engine::Canvas>();
    canvas->scaleMode = engine::CanvasScaleMode::Expand;
    auto* manager = canvasObject->addComponent<Game10::CanvasManager>();
    manager->CanvasOrder3 = canvas;
    engine::Transform* root = canvasObject->transform();

    // Stretched over the canvas and made first, so the skill button and the other parts come after
    // it among the children and lie in front.
    engine::RectTransform* tapArea = kit::Stretch("DetectClick", root);
    tapArea->gameObject()->addComponent<Game10::GlassClickDetect>();
    manager->GODetectClick = tapArea->gameObject();

    const minigames::PanelAndLabel clock =
        minigames::LabelledPanel("Timer", "TxtTimer", root, {{0.5f, 1}, {0, kClockTop}, {380, 130}},
                                 {kClockPanel, 60, 84, kit::colour::kWhite, {20, 10}}, "0:00");
    manager->TxtTimer = clock.label;
    manager->GOTimer = clock.panel->gameObject();

    manager->GOTutorial =
        minigames::LabelledPanel("Tutorial", "Hint", root, {{0.5f, 0}, {0, kTutorialBottom}, {980, 230}},
                                 {kTutorialPanel, 50, 58, kit::colour::kWhite, {40, 20}},
                                 kit::Key(kTutorialLines))
            .panel->gameObject();

    engine::Button* skill =
        kit::Button("Skill", root, {{1, 0}, {-40, kSkillBottom}, {230, 230}}, kSkillButton, "", 0,
                    kit::Bind(manager, &Game10::CanvasManager::OnBtnSkillClick));
    manager->ImgIconSkill =
        kit::Icon("IconSkill", skill->transform(), {{0.5f, 0.5f}, {0, 10}, {150, 150}}, nullptr);
    kit::Label("Caption", skill->transform(), {{0.5f, 0}, {0, 4}, {220, 50}}, kit::Key("skill.use"), 34);
    skill->gameObject()->setActive(false);
    manager->GOSkill = skill->gameObject();

    // The wheels sit on a canvas of their own above the shell's tap to play.
    engine::GameObject* wheels = engine::createCanvas("GlassBridge_Wheels", kWheelCanvasOrder);
    wheels->getComponent<engine::Canvas>()->scaleMode = engine::CanvasScaleMode::Expand;
    manager->SkillWheelFree = BuildWheelPanel(wheels->transform(), "SkillWheelFree", false, skills);
    manager->SkillWheelFeeAndAds = BuildWheelPanel(wheels->transform(), "SkillWheelFeeAndAds", true, skills);
    engine::Ref<Game10::CanvasManager> ref = manager;
    // One close button serves both wheel panels, so it hangs on their canvas and not on either
    // panel, and is made after them to lie in front. Its centre is (380 - 56, 400 + 350 - 56) =
    // (324, 694); at 92 across, it sits 10 inside the panel's corner at (380, 750).
    manager->BtnBoostSpin =
        AddButton("BtnBoostSpin", wheels->transform(),
                  {{0.5f, 0.5f},
                   {kWheelPanelSize.x * 0.5f - 56, kWheelPanelCentre + kWheelPanelSize.y * 0.5f - 56},
                   {92, 92}},
                  kit::colour::kDanger, "X", [ref] {
                      if (!ref) return;
                      // Pointers to the two fields, so the loop reads the manager's current
                      // wheels. A missing wheel is skipped, and so is one that is spinning: it
                      // stays open.
                      for (const auto* wheel : {&ref->SkillWheelFree, &ref->SkillWheelFeeAndAds})
                          if (*wheel && !(*wheel)->IsSpinning())
                              Game10::CanvasManager::ShowWheel(*wheel, false);
                      // Hides the button in any case, also when a spinning wheel was left open.
                      if (ref->BtnBoostSpin) ref->BtnBoostSpin->gameObject()->setActive(false);
                  });
    manager->BtnBoostSpin->gameObject()->setActive(false);
    return manager;
}

Game10::ConfigLevelDesign LevelDesign() {
    Game10::ConfigLevelDesign design;
    design.ListData = kLevels;
    // Adds eleven entries of seconds and rows, from {20, 2} and {24, 3} up to {60, 12}.
    for (int rows = kMinRows; rows <= kMaxRows; ++rows)
        design.ListMapTimeGlass.push_back({kClockBase + kClockPerRow * rows, rows});
    return design;
}

}  // namespace

void buildGlassBridgeScene(engine::Scene& scene) {
    addQuickStart(scene);
    SetUpLayers();
    BuildSet(scene);
    Game10::glassCntrl* bridge = BuildBridge(scene);
    BuildPlayer(scene, bridge);
    // The list is set only now: the bots are built with a pointer to the bridge, so the bridge has
    // to exist first.
    bridge->ListBots = BuildBots(scene, bridge);
    bridge->ListSoilders = BuildGuards(scene);
    // BuildSkills is the argument, so it finishes before the canvas is begun, and the wheels get a
    // skill manager whose fields are filled.
    BuildCanvas(BuildSkills(scene));

    auto* game = engine::GameObject::create("GameManager", scene)->addComponent<Game10::GameManager>();
    game->HaveRevive = false;  // a revive would restore nothing: the player has fallen
    game->ConfigLevelDesign = LevelDesign();
    game->ConfigBots = kBots;
    // The same icon list as on the wheel, so a skill's number picks the same picture in both
    // places.
    game->ConfigSkill.ListSpriteSkills = Game10::SkillIcons();

    arcade::AddAutoplayBot<Game10::GlassBridgeBot>(scene, "GlassBridge_Bot");
}
