#include "minigames/tugofwar/scene.h"

#include <memory>
#include <string>
#include <vector>

#include "minigames/arcade/common/scene_parts.h"
#include "minigames/common/figure.h"
#include "minigames/common/labels.h"
#include "minigames/tugofwar/bot.h"
#include "minigames/tugofwar/canvas_manager.h"
#include "minigames/tugofwar/pull_character.h"
#include "minigames/tugofwar/pull_control.h"
#include "minigames/tugofwar/pull_pad.h"
#include "platform/anim/animator.h"
#include "platform/anim/controller.h"
#include "platform/anim/ragdoll.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/sound_library.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/math/math.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_burst.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "shell/boot/quick_start.h"
#include "shell/interface/cue_pictures.h"
#include "shell/interface/effect_pictures.h"
#include "shell/interface/ui_kit.h"

namespace {

using arcade::Box;
using arcade::Shape;
using engine::Color;
using engine::PrimitiveType;
using engine::Vec2;
using engine::Vec3;

// ---- Designer values of the tug of war
// --------------------------------------------------------------------- The indicator crosses the bar faster
// with every level won; from level 6 on it stays at 0.55 s.
const std::vector<Game13::ConfigLevelDesign::Data> kLevels = {{"Level 1", 1.2f},  {"Level 2", 1.0f},
                                                              {"Level 3", 0.85f}, {"Level 4", 0.72f},
                                                              {"Level 5", 0.62f}, {"Level 6+", 0.55f}};
constexpr float kTimer = 30;     // seconds on the clock
constexpr float kRedTimer = 10;  // the clock turns red from here
constexpr float kPullSpeed = 5;  // a tap pulls (5 + bonus) / 60 units toward the player
constexpr float kPlayerPullDuration = 1;
// The computer pulls 3.3 / 60 = 0.055 units every half second while the screen is not held: left alone, the
// player's team loses its third member after about 25 s.
constexpr float kBotPullDuration = 0.5f;
constexpr float kBotPullForce = 3.3f;
constexpr float kExplosionForce = 200;
constexpr float kMemberMass = 28;  // so a blast of 200 throws a member at about 7 units per second

// The power bar, in interface units: 800 wide, the indicator kept 26 from each end; the green band in the
// middle of the orange one.
constexpr float kBarWidth = 800;
constexpr float kBarHeight = 90;
constexpr float kOffsetIndicator = 26;
constexpr float kOrangeWidth = 260;
constexpr float kGreenWidth = 100;
constexpr float kZoneCentre = kBarWidth / 2;
constexpr float kGreenForceBonus = 5;
constexpr float kOrangeForceBonus = 2.5f;
constexpr float kTimeFadeFakeIndicator = 1;
constexpr float kTimeScaleEff = 0.5f;
constexpr float kScaleEffFactor = 1.25f;

// The teams: five members each, 1.2 units apart, standing a little to either side of the rope in turn. The
// front members stand 0.3 units from the gap zone: the player's third member reaches it after 2.7 units of
// computer pulls, the computer's fourth after 3.9 units of the player's.
constexpr int kTeamSize = 5;
constexpr float kMemberSpacing = 1.2f;
constexpr float kMemberSide = 0.2f;  // the hands are 0.14 to either side of the member's middle
constexpr float kMemberRadius = 0.3f;
constexpr float kMemberHeight = 1.8f;
constexpr float kFootClearance = 0.05f;  // the body's collider clears the platform it stands on
constexpr float kFrontToZone = 0.3f;
const minigames::FigureStyle kPlayerStyle{
    {0.15f, 0.45f, 0.95f, 1}, {0.96f, 0.8f, 0.66f, 1}, {0.12f, 0.16f, 0.30f, 1}, kMemberHeight};
const minigames::FigureStyle kEnemyStyle{
    {0.92f, 0.22f, 0.20f, 1}, {0.96f, 0.8f, 0.66f, 1}, {0.30f, 0.12f, 0.12f, 1}, kMemberHeight};

// The set: two platforms 2 units apart over a drop, a spiked floor at the bottom of it. The player's side is
// toward -z; the controller's forward (the player's pull) points there.
constexpr float kGapHalf = 1.0f;
constexpr float kZoneHalf = 0.5f;  // the trigger zone in the middle of the gap
constexpr float kPlatformLength = 12;
constexpr float kPlatformWidth = 4.5f;
constexpr float kDropDepth = 7;
constexpr float kRopeHeight = 1.4f;  // where the pulling members' hands are
constexpr float kRopeLength = 14;
constexpr float kRopeSegment = 0.5f;
constexpr float kRopeThickness = 0.07f;
const Color kPlatformColour{0.83f, 0.72f, 0.52f, 1};
const Color kPlatformSideColour{0.55f, 0.42f, 0.30f, 1};
const Color kPitColour{0.20f, 0.12f, 0.12f, 1};
const Color kSpikeColour{0.62f, 0.64f, 0.70f, 1};
const Color kRopeColour{0.86f, 0.68f, 0.36f, 1};
const Color kEdgeColour{0.95f, 0.80f, 0.15f, 1};   // the warning stripe along each edge
const Color kFloorColour{0.24f, 0.40f, 0.30f, 1};  // far below the platforms
const Color kSky{0.55f, 0.76f, 0.96f, 1};
const Vec3 kLightEuler{55, 30, 0};

// The lever beside the gap, and the blasts under the middle of each team (they move with the group).
const Vec3 kLeverPosition{-1.75f, 0, -1.7f};
const Vec3 kExplosionPlayer{0, 0.2f, -3.5f};  // in the group's space
const Vec3 kExplosionEnemy{0, 0.2f, 3.5f};
const Color kLeverColour{0.85f, 0.15f, 0.12f, 1};
const Color kLeverBoxColour{0.25f, 0.27f, 0.33f, 1};
const Color kBlastColour{1.0f, 0.55f, 0.10f, 1};
const Color kBloodColour{0.70f, 0.03f, 0.03f, 0.9f};

// The camera: behind the player's team during play; the endings look down the rope at the side that
// loses, then (a loss) over the wreck of the player's team, or (the time-out) over both.
constexpr float kFieldOfView = 55;
constexpr float kCameraDepth = 1;  // above the main scene's camera
const arcade::ViewPoint kPlayView{{3.2f, 7.8f, -13.0f}, {0, -0.2f, 0.8f}};
const arcade::ViewPoint kWinView{{2.2f, 6.0f, -5.0f}, {0, 0, 2.5f}};
const arcade::ViewPoint kLose1View{{2.2f, 6.0f, 5.0f}, {0, 0, -2.5f}};
const arcade::ViewPoint kLose2View{{2.5f, 12.0f, -1.0f}, {0, -2.5f, -5.0f}};
const arcade::ViewPoint kGameOverView{{3.0f, 13.0f, -11.0f}, {0, -1.0f, 0.5f}};

// Physics layers of the scene: the members' main bodies, their ragdoll parts, the rope, the gap zone.
constexpr int kMemberLayer = 24;
constexpr int kPartLayer = 25;
constexpr int kRopeLayer = 26;
constexpr int kZoneLayer = 27;

// The interface, on the 1080 x 1920 portrait canvas.
const kit::Place kClockPlace{{1, 1}, {-24, -40}, {270, 110}};
const kit::Place kBarPlace{{0.5f, 0}, {0, 330}, {kBarWidth, kBarHeight}};
const kit::Place kTutorialPlace{{0.5f, 0}, {0, 820}, {940, 230}};  // above tap-to-play's caption
constexpr int kClockFontSize = 72;
constexpr int kTutorialFontSize = 56;
const Color kPanelColour{0.08f, 0.10f, 0.22f, 0.75f};
const Color kBarColour{0.85f, 0.25f, 0.22f, 1};  // outside the zones a tap gets no bonus
const Color kOrangeColour{1.0f, 0.60f, 0.10f, 1};
const Color kGreenColour{0.20f, 0.85f, 0.30f, 1};
const Color kIndicatorColour{1, 1, 1, 1};
const Color kMarkerColour{0.10f, 0.10f, 0.12f, 1};
const Vec2 kIndicatorSize{22, 150};
constexpr const char* kTutorialText = "tugofwar.tutorial";  // a key of the text table
// -----------------------------------------------------------------------------------------------------------

void SetUpLayers() {
    engine::PhysicsWorld& world = engine::PhysicsWorld::get();
    // The parts ride inside their member's body, and the rope runs through every member's hands.
    world.setLayerCollision(kMemberLayer, kPartLayer, false);
    world.setLayerCollision(kMemberLayer, kRopeLayer, false);
    world.setLayerCollision(kPartLayer, kRopeLayer, false);
    world.setLayerCollision(kRopeLayer, kRopeLayer, false);
    // Limbs of one figure overlap at their joints, and thrown figures need not tangle with each other.
    world.setLayerCollision(kPartLayer, kPartLayer, false);
    // The gap zone feels the members' main bodies only.
    for (int layer = 0; layer < engine::kLayerCount; ++layer)
        world.setLayerCollision(kZoneLayer, layer, layer == kMemberLayer);
}

// ---- The set -------------------------------------------------------------------------------------------

void BuildPlatform(engine::Scene& scene, const char* name, float side) {
    auto* platform = engine::GameObject::create(name, scene);
    const float centreZ = side * (kGapHalf + kPlatformLength / 2);
    auto top = engine::Material::make(kPlatformColour, "TugOfWar Platform");
    auto rock = engine::Material::make(kPlatformSideColour, "TugOfWar Platform Side");
    auto stripe = engine::Material::make(kEdgeColour, "TugOfWar Edge");
    auto* slab =
        Box("Top", platform->transform(), {0, -0.25f, centreZ}, {kPlatformWidth, 0.5f, kPlatformLength}, top);
    slab->addComponent<engine::BoxCollider>();
    Box("Cliff", platform->transform(), {0, -0.5f - kDropDepth / 2, centreZ},
        {kPlatformWidth - 0.02f, kDropDepth, kPlatformLength - 0.02f}, rock)
        ->addComponent<engine::BoxCollider>();
    Box("Edge", platform->transform(), {0, 0.005f, side * (kGapHalf + 0.12f)}, {kPlatformWidth, 0.02f, 0.24f},
        stripe);
    engine::markStatic(*platform);
}

void BuildPit(engine::Scene& scene) {
    auto* pit = engine::GameObject::create("Pit", scene);
    auto ground = engine::Material::make(kPitColour, "TugOfWar Pit");
    auto spikes = engine::Material::make(kSpikeColour, "TugOfWar Spikes");
    // What a falling member breaks on.
    auto* floor = Box("Spikes", pit->transform(), {0, -kDropDepth, 0},
                      {kPlatformWidth + 2, 0.4f, 2 * kGapHalf + 0.6f}, ground);
    floor->setTag(Game13::PullCharacter::kBreakTag);
    floor->addComponent<engine::BoxCollider>();
    for (int i = 0; i < 7; ++i) {
        auto* spike =
            Shape("Spike", floor->transform(), PrimitiveType::Cylinder,
                  {-0.42f + i * 0.14f, 0.9f, (i % 2 ? 0.15f : -0.15f)}, {0.02f, 1.6f, 0.12f}, spikes);
        spike->transform()->setLocalEulerAngles({0, 0, 0});
    }
    engine::markStatic(*pit);
}

// ---- The group: rope and teams --------------------------------------------------------------------------

std::vector<engine::Ref<engine::Rigidbody>> BuildRope(engine::Transform* group) {
    std::vector<engine::Ref<engine::Rigidbody>> rope;
    auto material = engine::Material::make(kRopeColour, "TugOfWar Rope");
    const int segments = static_cast<int>(kRopeLength / kRopeSegment);
    for (int i = 0; i < segments; ++i) {
        const float z = -kRopeLength / 2 + (i + 0.5f) * kRopeSegment;
        auto* segment =
            Shape("RopeSegment_" + std::to_string(i), group, PrimitiveType::Cylinder, {0, kRopeHeight, z},
                  {kRopeThickness, kRopeSegment / 2, kRopeThickness}, material);
        segment->transform()->setLocalEulerAngles({90, 0, 0});
        segment->setLayer(kRopeLayer);
        auto* body = segment->addComponent<engine::Rigidbody>();
        body->setMass(0.3f);
        body->setIsKinematic(true);
        body->setUseGravity(false);
        segment->addComponent<engine::CapsuleCollider>()->setRadius(0.5f);
        rope.emplace_back(body);
    }
    return rope;
}

engine::GameObject* BuildBlood(engine::Transform* member) {
    auto* blood = engine::GameObject::create("Blood", member);
    engine::addParticleBurst(
        blood,
        {.count = 40, .speed = 3, .spreadAngle = 70, .lifetime = 1, .size = 0.1f, .color = kBloodColour});
    auto pool = engine::Material::make(kBloodColour, "TugOfWar Blood");
    pool->transparent = true;
    Shape("Pool", blood->transform(), PrimitiveType::Cylinder, {0, -0.1f, 0}, {1.0f, 0.005f, 1.0f}, pool);
    blood->setActive(false);
    return blood;
}

struct Sounds {
    engine::AudioClipPtr fall = engine::sounds::whoosh(13);
    engine::AudioClipPtr blast = engine::sounds::explosion(13);
    engine::AudioClipPtr lever = engine::sounds::hit(13);
    engine::AudioClipPtr yelling =
        engine::sounds::barLoop("TugOfWar Heave", "C4:0.5 R:0.5 G3:0.5 R:0.5 C4:0.5 R:0.5 G3:1", "C2:2 G2:2",
                                120, 2, engine::synth::Wave::Triangle);
};

// Made on the first build and shared by every later one (next level, retry): clips are plain samples.
const Sounds& SceneSounds() {
    static const Sounds sounds;
    return sounds;
}

// One member of a team, `side` -1 for the player's (facing +z), +1 for the computer's (facing -z).
engine::Rigidbody* BuildMember(engine::Transform* group, int index, float side, const Sounds& sounds) {
    const bool player = side < 0;
    engine::GameObject* member = minigames::makeFigure(group, player ? kPlayerStyle : kEnemyStyle);
    member->setActive(false);
    member->setName((player ? "PlayerMember_" : "EnemyMember_") + std::to_string(index));
    member->setTag(player ? Game13::pullControl::kPlayerTag : Game13::pullControl::kEnemyTag);
    member->setLayer(kMemberLayer);
    const float z = side * (kZoneHalf + kMemberRadius + kFrontToZone + index * kMemberSpacing);
    const float x = (index % 2 == 0 ? 1.0f : -1.0f) * kMemberSide * (player ? 1.0f : -1.0f);
    member->transform()->setLocalPosition({x, 0, z});
    member->transform()->setLocalEulerAngles({0, player ? 0.0f : 180.0f, 0});

    auto* body = member->addComponent<engine::Rigidbody>();
    body->setMass(kMemberMass);
    body->setIsKinematic(true);
    body->setUseGravity(false);
    auto* collider = member->addComponent<engine::CapsuleCollider>();
    collider->setRadius(kMemberRadius);
    collider->setHeight(kMemberHeight);
    collider->setCenter({0, kMemberHeight / 2 + kFootClearance, 0});
    auto* voice = member->addComponent<engine::AudioSource>();
    voice->clip = sounds.fall;
    voice->playOnAwake = false;

    auto* ragdoll = member->getComponent<engine::Ragdoll>();
    ragdoll->setPartLayer(kPartLayer);
    auto* character = member->addComponent<Game13::PullCharacter>();
    character->Rigidbody = body;
    character->Animator = member->getComponent<engine::Animator>();
    character->Collider = collider;
    character->Audio = voice;
    for (engine::Rigidbody* part : ragdoll->bodies()) character->ArrRigidbodies.emplace_back(part);
    character->GOBlood = BuildBlood(member->transform());
    member->setActive(true);
    return body;
}

// ---- The lever and the blasts ---------------------------------------------------------------------------

std::shared_ptr<engine::AnimatorController> LeverController() {
    auto controller = std::make_shared<engine::AnimatorController>("TugOfWar Lever");
    controller->addState(
        "Pull", engine::Clip("Pull", 0.4f, false, [](float t, engine::Pose& pose) {
            pose.setEuler("Handle", {engine::lerp(-40.0f, 45.0f, engine::clamp01(t / 0.4f)), 0, 0});
        }));
    return controller;
}

engine::Animator* BuildLever(engine::Scene& scene, const Sounds& sounds, engine::AudioSource*& voice) {
    auto* lever = engine::GameObject::create("Lever", scene);
    lever->transform()->setPosition(kLeverPosition);
    lever->transform()->setEulerAngles({0, 90, 0});  // its handle swings along the rope
    auto box = engine::Material::make(kLeverBoxColour, "TugOfWar Lever Box");
    auto red = engine::Material::make(kLeverColour, "TugOfWar Lever");
    Box("Box", lever->transform(), {0, 0.35f, 0}, {0.8f, 0.7f, 0.5f}, box);
    auto* handle = engine::GameObject::create("Handle", lever->transform());
    handle->transform()->setLocalPosition({0, 0.7f, 0});
    handle->transform()->setLocalEulerAngles({-40, 0, 0});
    Shape("Stick", handle->transform(), PrimitiveType::Cylinder, {0, 0.4f, 0}, {0.08f, 0.4f, 0.08f}, box);
    Shape("Knob", handle->transform(), PrimitiveType::Sphere, {0, 0.82f, 0}, {0.2f, 0.2f, 0.2f}, red);
    auto* animator = lever->addComponent<engine::Animator>(LeverController());
    animator->setEnabled(false);
    voice = lever->addComponent<engine::AudioSource>();
    voice->clip = sounds.lever;
    voice->playOnAwake = false;
    return animator;
}

engine::Transform* BuildBlast(engine::Transform* group, const char* name, Vec3 at, const Sounds& sounds) {
    auto* blast = engine::GameObject::create(name, group);
    blast->transform()->setLocalPosition(at);
    engine::addParticleBurst(blast, {.count = 160,
                                     .speed = 8,
                                     .spreadAngle = 60,
                                     .lifetime = 1.1f,
                                     .gravity = 4,
                                     .size = 0.38f,
                                     .color = kBlastColour,
                                     // round puffs, so the blast reads as fire
                                     .texture = pictures::Puff(),
                                     .playOnEnable = false});
    auto* bang = blast->addComponent<engine::AudioSource>();
    bang->clip = sounds.blast;
    bang->playOnAwake = false;
    return blast->transform();
}

engine::Transform* BuildCamera(engine::Scene& scene) {
    auto* object = engine::GameObject::create("Main Camera", scene);
    object->setTag("MainCamera");
    object->transform()->setPosition(kPlayView.position);
    object->transform()->lookAt(kPlayView.lookAt);
    auto* camera = object->addComponent<engine::Camera>();
    camera->fieldOfView = kFieldOfView;
    camera->depth = kCameraDepth;
    camera->clearColor = kSky;
    camera->farClip = 200;
    return object->transform();
}

// ---- The interface --------------------------------------------------------------------------------------

engine::RectTransform* BarPiece(const char* name, engine::Transform* bar, float x, Vec2 size, Color colour,
                                engine::Image** image = nullptr) {
    engine::RectTransform* rect = engine::createRect(name, bar, {0, 0.5f}, {x, 0}, size);
    rect->pivot = {0.5f, 0.5f};
    auto* picture = rect->gameObject()->addComponent<engine::Image>();
    picture->color = colour;
    picture->raycastTarget = false;
    if (image) *image = picture;
    return rect;
}

Game13::CanvasManager* BuildInterface(Game13::PullPad*& pad) {
    engine::GameObject* canvas = engine::createCanvas("TugOfWar_UI");
    auto* ui = canvas->addComponent<Game13::CanvasManager>();
    ui->TimeFadeFakeIndicator = kTimeFadeFakeIndicator;
    ui->TimeScaleEff = kTimeScaleEff;
    ui->ScaleEffFactor = kScaleEffFactor;
    ui->OffsetIndicator = kOffsetIndicator;
    ui->GreenForceBonus = kGreenForceBonus;
    ui->OrangeForceBonus = kOrangeForceBonus;

    // Under everything else: a press that no control takes is a pull.
    engine::RectTransform* padRect =
        engine::createStretchedRect(Game13::TugOfWar_Bot::kPadName, canvas->transform());
    pad = padRect->gameObject()->addComponent<Game13::PullPad>();

    const minigames::PanelAndLabel clock = minigames::LabelledPanel(
        "GOTimer", "TxtTimer", canvas->transform(), kClockPlace, {kPanelColour, 40, kClockFontSize});
    ui->GOTimer = clock.panel->gameObject();
    ui->TxtTimer = clock.label;

    engine::RectTransform* holder = kit::Rect("GOPowerBar", canvas->transform(), kBarPlace);
    ui->GOPowerBar = holder->gameObject();
    engine::RectTransform* bar =
        BarPiece("RTImageBar", holder->transform(), kBarWidth / 2, {kBarWidth, kBarHeight}, kBarColour);
    ui->RTImageBar = bar;
    ui->RTOrangeZone =
        BarPiece("RTOrangeZone", bar->transform(), kZoneCentre, {kOrangeWidth, kBarHeight}, kOrangeColour);
    ui->RTGreenZone =
        BarPiece("RTGreenZone", bar->transform(), kZoneCentre, {kGreenWidth, kBarHeight}, kGreenColour);
    // Not by colour alone: the best zone is striped, the next best dotted, the rest of the bar plain.
    kit::Icon("Cue", ui->RTOrangeZone->transform(), {{0.5f, 0.5f}, {0, 0}, {kOrangeWidth, kBarHeight}},
              pictures::DotsCue())
        ->raycastTarget = false;
    kit::Icon("Cue", ui->RTGreenZone->transform(), {{0.5f, 0.5f}, {0, 0}, {kGreenWidth, kBarHeight}},
              pictures::StripesCue())
        ->raycastTarget = false;
    engine::Image* marker = nullptr;
    ui->RTFakeIndicator = BarPiece("RTFakeIndicator", bar->transform(), kOffsetIndicator, kIndicatorSize,
                                   kMarkerColour, &marker);
    marker->color.a = 0;
    ui->ImgFakeIndicator = marker;
    ui->RTIndicatorContainer = BarPiece("RTIndicatorContainer", bar->transform(), kOffsetIndicator,
                                        kIndicatorSize, kIndicatorColour);
    holder->gameObject()->setActive(false);

    ui->GOTutorial =
        minigames::LabelledPanel("GOTutorial", "TutorialText", canvas->transform(), kTutorialPlace,
                                 {kPanelColour, 50, kTutorialFontSize}, kit::Key(kTutorialText))
            .panel->gameObject();
    return ui;
}

}  // namespace

void buildTugOfWarScene(engine::Scene& scene) {
    addQuickStart(scene);
    SetUpLayers();
    const Sounds& sounds = SceneSounds();

    arcade::AddSunlight(scene, kLightEuler);
    auto* ground = engine::GameObject::create("Ground", scene);
    ground->transform()->setPosition({0, -kDropDepth - 0.3f, 0});
    ground->transform()->setLocalScale({8, 1, 8});
    ground->addComponent<engine::MeshRenderer>(PrimitiveType::Plane,
                                               engine::Material::make(kFloorColour, "TugOfWar Ground"));
    BuildPlatform(scene, "PlayerPlatform", -1);
    BuildPlatform(scene, "EnemyPlatform", 1);
    BuildPit(scene);

    Game13::PullPad* pad = nullptr;
    BuildInterface(pad);  // the canvas manager registers itself at creation

    auto* controllerObject = engine::GameObject::create("pullControl", scene);
    controllerObject->transform()->setEulerAngles({0, 180, 0});  // forward: toward the player's side
    controllerObject->setLayer(kZoneLayer);
    auto* zone = controllerObject->addComponent<engine::BoxCollider>();
    zone->setIsTrigger(true);
    zone->setSize({kPlatformWidth, 6, 2 * kZoneHalf});
    zone->setCenter({0, 0, 0});
    auto* game = controllerObject->addComponent<Game13::pullControl>();
    game->HaveRevive = false;  // a revive would restore nothing
    game->Pad = pad;
    game->pullSpeed = kPullSpeed;
    game->PlayerPullDuration = kPlayerPullDuration;
    game->BotPullDuration = kBotPullDuration;
    game->BotPullForce = kBotPullForce;
    game->ExplosionForce = kExplosionForce;
    game->Timer = kTimer;
    game->RedTimer = kRedTimer;
    game->ConfigLevelDesign.ListData = kLevels;

    auto* group = engine::GameObject::create("MoveObj", scene);
    game->moveObj = group->transform();
    game->rope = BuildRope(group->transform());
    for (int i = 0; i < kTeamSize; ++i) {
        engine::Rigidbody* own = BuildMember(group->transform(), i, -1, sounds);
        game->playerRb.emplace_back(own);
        game->ListPlayerRb.emplace_back(own);
        engine::Rigidbody* theirs = BuildMember(group->transform(), i, 1, sounds);
        game->enemyRb.emplace_back(theirs);
        game->ListEnemyRb.emplace_back(theirs);
    }

    engine::AudioSource* leverVoice = nullptr;
    game->Leveranim = BuildLever(scene, sounds, leverVoice);
    game->Leveraudio = leverVoice;
    game->TFExplosionPlayer = BuildBlast(group->transform(), "TFExplosionPlayer", kExplosionPlayer, sounds);
    game->TFExplosionEnemy = BuildBlast(group->transform(), "TFExplosionEnemy", kExplosionEnemy, sounds);
    auto* yelling = controllerObject->addComponent<engine::AudioSource>();
    yelling->clip = sounds.yelling;
    yelling->loop = true;
    yelling->volume = 0.5f;
    yelling->playOnAwake = false;
    game->yellingAudio = yelling;

    game->TFMainCamera = BuildCamera(scene);
    game->TFCamWin = arcade::PlaceView(scene, "TFCamWin", kWinView);
    game->TFCamLose1 = arcade::PlaceView(scene, "TFCamLose1", kLose1View);
    game->TFCamLose2 = arcade::PlaceView(scene, "TFCamLose2", kLose2View);
    game->TFCamGameOver = arcade::PlaceView(scene, "TFCamGameOver", kGameOverView);

    arcade::AddAutoplayBot<Game13::TugOfWar_Bot>(scene, "TugOfWar_Bot");
}
