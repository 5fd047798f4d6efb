#include "minigames/floortopic/scene.h"

#include <memory>
#include <string>
#include <vector>

#include "minigames/arcade/common/bot_hand.h"
#include "minigames/arcade/common/scene_parts.h"
#include "minigames/common/figure.h"
#include "minigames/common/labels.h"
#include "minigames/floortopic/animation_delay.h"
#include "minigames/floortopic/autoplay_bot.h"
#include "minigames/floortopic/bot.h"
#include "minigames/floortopic/bots_manager.h"
#include "minigames/floortopic/camera_manager.h"
#include "minigames/floortopic/floor_manager.h"
#include "minigames/floortopic/game_cell.h"
#include "minigames/floortopic/game_flow_manager.h"
#include "minigames/floortopic/player.h"
#include "minigames/floortopic/player_manager.h"
#include "minigames/floortopic/scene_environment_manager.h"
#include "minigames/floortopic/sound_manager.h"
#include "minigames/floortopic/topic_pictures.h"
#include "minigames/floortopic/ui_manager.h"
#include "platform/anim/animator.h"
#include "platform/anim/ragdoll.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/sound_library.h"
#include "platform/audio/synth.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/spline_component.h"
#include "platform/core/transform.h"
#include "platform/math/math.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_burst.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/joystick.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "shell/boot/quick_start.h"
#include "shell/flow/main_game_controller.h"
#include "shell/interface/cue_pictures.h"
#include "shell/interface/opening_hint.h"
#include "shell/interface/ui_kit.h"
#include "shell/text/language.h"
#include "shell/utility/ragdoll_switcher.h"

namespace {

using engine::Color;
using engine::Vec3;
using namespace Game1;

// ---- Designer values of the floor game -------------------------------------------------------------------
namespace values {

// Ten levels, from a 3 x 3 floor with 3 bots (with the tutorial arrow on level 1) to a 6 x 6 floor with 12
// bots; as levels rise fewer cells show the topic and the countdown before the shake gets shorter. Levels
// after 10 replay level 10. Timings: deal, show, countdown, shake, result wait (seconds).
ConfigLevelDesign LevelDesigns() {
    using Time = ConfigLevelDesign::Time;
    ConfigLevelDesign config;
    //                   name       level size bots match none others  deal show  count shake result
    const auto design = [&](const char* name, int level, int size, int bots, int match, int none, int others,
                            float countdown, float shake) {
        config.LevelDesigns.push_back(
            {name, level, size, bots, match, none, others, Time{1.0f, 0.8f, countdown, shake, 2.5f}});
    };
    design("Tutorial", 1, 3, 3, 2, 1, 2, 6.0f, 2.0f);
    design("Warm-up", 2, 3, 3, 2, 1, 3, 6.0f, 2.0f);
    design("Four", 3, 4, 4, 3, 2, 3, 5.5f, 2.0f);
    design("Four more", 4, 4, 5, 2, 2, 4, 5.5f, 2.0f);
    design("Five", 5, 5, 6, 3, 3, 4, 5.0f, 2.0f);
    design("Five crowded", 6, 5, 7, 2, 3, 5, 5.0f, 1.8f);
    design("Five tight", 7, 5, 8, 2, 4, 5, 4.5f, 1.8f);
    design("Six", 8, 6, 9, 3, 4, 6, 4.5f, 1.6f);
    design("Six crowded", 9, 6, 10, 2, 5, 6, 4.0f, 1.6f);
    design("Six full", 10, 6, 12, 2, 6, 7, 4.0f, 1.5f);
    config.ListLevelsHaveTutorial = {1};
    return config;
}

// Cells: 2 units across, half a unit deep; the picture covers most of the top.
constexpr float kCellSize = 2.0f;
constexpr float kCellHeight = 0.5f;
constexpr float kPictureSize = 0.86f;  // of the cell's side
constexpr float kCellShakeSpeed = 8.0f;
const Color kCellColour{0.93f, 0.88f, 0.78f, 1};
const Color kCellRimColour{0.45f, 0.36f, 0.30f, 1};
constexpr int kFloorLayer = 9;  // the cells' blocks

// The player: faster than every bot; it dies 3 units below the floor, a little over half a second after
// its cell breaks, well within the result wait.
const minigames::FigureStyle kPlayerStyle{
    {0.10f, 0.70f, 0.45f, 1}, {0.96f, 0.8f, 0.66f, 1}, {0.95f, 0.95f, 0.95f, 1}, 1.8f};
constexpr float kPlayerRunSpeed = 5.0f;    // units per second at full stick
constexpr float kPlayerStickSpeed = 1.0f;  // ConfigPlayer.RunSpeed
constexpr float kPlayerFallSpeed = 5.0f;
constexpr float kPlayerDeadThreshold = -3.0f;
const Vec3 kPlayerSpawn{0, 0, 0};  // the middle of the floor
constexpr float kFigureRadius = 0.38f;

// The bots: a pool of 12 in three kinds (red, blue, yellow), each slower than the player.
struct BotKind {
    const char* name;
    minigames::FigureStyle style;
    float runSpeed;
    float idleDelay;  // AnimationDelay: the idle starts out of step with the other kinds
};
const BotKind kBotKinds[] = {
    {"Red", {{0.88f, 0.2f, 0.2f, 1}, {0.96f, 0.8f, 0.66f, 1}, {0.3f, 0.12f, 0.12f, 1}, 1.75f}, 3.4f, 0.0f},
    {"Blue",
     {{0.22f, 0.4f, 0.92f, 1}, {0.85f, 0.68f, 0.52f, 1}, {0.12f, 0.16f, 0.34f, 1}, 1.7f},
     3.1f,
     0.25f},
    {"Yellow", {{0.98f, 0.78f, 0.15f, 1}, {0.7f, 0.5f, 0.36f, 1}, {0.34f, 0.26f, 0.1f, 1}, 1.8f}, 3.7f, 0.5f},
};
constexpr int kBotPool = 12;
constexpr float kBotRestSeconds = 1.2f;
constexpr float kBotDeadThreshold = -2.5f;
constexpr float kBotWooInterval = 2.5f;
constexpr float kBotFlightSeconds = 0.6f;
constexpr float kBotKnockedSeconds = 1.4f;
// The knock-back flight, local to the bot facing the player: up and back, landing 4 units away on the
// ground (the flight starts half a unit up, at the floor's ground height).
const std::vector<Vec3> kHitPath = {{0, 0, 0}, {0, 1.3f, -1.4f}, {0, 0.8f, -3.0f}, {0, -0.5f, -4.0f}};

// The set: the floor floats over a dark void; the topic board stands beyond the far edge.
const Color kSky{0.45f, 0.72f, 0.95f, 1};
const Color kAbyssColour{0.10f, 0.10f, 0.16f, 1};
constexpr float kAbyssDepth = -14.0f;
constexpr float kOutOfSightHeight = kAbyssDepth - 2.0f;  // a ragdoll fallen this far leaves physics
const Vec3 kLightEuler{55, 200, 0};
const Vec3 kBoardPosition{0, 3.0f, -8.5f};
constexpr float kBoardSize = 3.6f;
const Color kBoardFrameColour{0.18f, 0.2f, 0.28f, 1};
const Color kBoardLegColour{0.35f, 0.36f, 0.42f, 1};
const std::vector<Color> kFireworkColours = {
    {1, 0.3f, 0.3f, 1}, {1, 0.85f, 0.2f, 1}, {0.3f, 0.9f, 0.4f, 1}, {0.4f, 0.6f, 1, 1}};
const Color kBloodColour{0.75f, 0.03f, 0.03f, 1};
const Color kDustColour{0.85f, 0.8f, 0.72f, 0.8f};
const Color kArrowColour{1.0f, 0.85f, 0.1f, 1};

// The camera: high behind the player (toward +z) looking down toward -z, following the player.
const Vec3 kCameraOffset{0, 9.0f, 7.0f};
const Vec3 kCameraLook{0, -0.62f, -0.79f};  // the direction it looks in: 38 degrees down
constexpr float kFieldOfView = 60.0f;
constexpr float kCameraDepth = 1.0f;  // above the main scene's camera
constexpr float kCameraShakeSpeed = 6.0f;
constexpr float kCameraShakeBoundary = 0.18f;

// Sounds: the voices each may use at once, heard from where they happen.
struct SoundEntry {
    const char* name;
    engine::AudioClipPtr (*clip)();
    int voices;
    float volume;
};
engine::AudioClipPtr Rumble() {
    return engine::synth::noise("Game1 Earthquake",
                                {1.6f, 0.6f, 180.0f, 60.0f, 7, {0.05f, 0.2f, 0.8f, 0.5f}});
}
engine::AudioClipPtr Blast() {
    return engine::sounds::explosion(11);
}
engine::AudioClipPtr Knock() {
    return engine::sounds::hit(5);
}
engine::AudioClipPtr Fanfare() {
    return engine::sounds::winFanfare();
}
template <int Low, int High>
engine::AudioClipPtr Woo() {
    return engine::synth::sweep("Game1 Woo " + std::to_string(Low), engine::synth::Wave::Triangle,
                                static_cast<float>(Low), static_cast<float>(High), 0.45f, 0.35f,
                                {0.03f, 0.1f, 0.7f, 0.15f});
}
const SoundEntry kSounds[] = {
    {"EARTHQUAKE", Rumble, 3, 0.8f},       {"EXPLOSION", Blast, 4, 0.9f},
    {"BOT_BE_HIT", Knock, 2, 1.0f},        {"VICTORY", Fanfare, 1, 1.0f},
    {"BOT_WOO_1", Woo<320, 620>, 1, 0.5f}, {"BOT_WOO_2", Woo<380, 700>, 1, 0.5f},
    {"BOT_WOO_3", Woo<280, 520>, 1, 0.5f}, {"BOT_WOO_4", Woo<440, 800>, 1, 0.5f},
    {"BOT_WOO_5", Woo<250, 480>, 1, 0.5f}, {"BOT_WOO_6", Woo<500, 900>, 1, 0.5f},
};
constexpr float kSpatialBlend = 0.7f;  // mostly positional, still heard across the floor
constexpr float kSoundMinDistance = 6.0f;
constexpr float kSoundMaxDistance = 60.0f;

// Interface, in canvas units of the 1080 x 1920 portrait canvas: the joystick takes presses below the top
// bar; the countdown sits under the top bar, over the topic board.
constexpr int kCanvasSortingOrder = 0;  // under the shell's overlay
constexpr float kJoystickAreaHeight = 1640.0f;
constexpr float kJoystickRadius = 170.0f;
constexpr float kJoystickHandleRadius = 70.0f;
const Color kJoystickColour{1, 1, 1, 0.35f};
const Color kJoystickHandleColour{1, 1, 1, 0.85f};
const engine::Vec2 kMarkerSize{80, 80};
const kit::Place kCountDownPlace{{0, 0.86f}, {24, 0}, {220, 220}};  // left of the topic board, under home
// Below the topic board, clear of the floor and of the advertisement banner at the bottom.
const kit::Place kHintPlace{{0.5f, 0.6f}, {0, 0}, {900, 110}};
const Color kCountDownPanel{0.08f, 0.10f, 0.22f, 0.7f};
const Color kCountDownColour{1.0f, 0.86f, 0.16f, 1};
constexpr const char* kHintText = "floortopic.hint";                        // a key of the text table
const kit::Place kFirstLevelHintPlace{{0.5f, 0.3f}, {0, 190}, {980, 110}};  // above the tap-to-play call

}  // namespace values
// -----------------------------------------------------------------------------------------------------------

using arcade::Box;
using arcade::Shape;

// ---- The cell template ---------------------------------------------------------------------------------

// One cell, scaled to (size, height, size): its block under the pivot (the top face at the ground), the
// picture lying on top with its top away from the camera, the debris of its break.
engine::Prefab CellPrefab() {
    auto block = engine::Material::make(values::kCellColour, "Game1 Cell");
    auto rim = engine::Material::make(values::kCellRimColour, "Game1 Cell Rim");
    auto cracks = engine::Material::make(Color::white(), "Game1 Cell Cracks");
    cracks->texture = pictures::CracksCue();
    cracks->transparent = true;
    cracks->unlit = true;
    return [block, rim, cracks](engine::Transform* parent) {
        auto* object = engine::GameObject::create("GameCellTemplate", parent);
        object->transform()->setLocalScale({values::kCellSize, values::kCellHeight, values::kCellSize});
        auto* cell = object->addComponent<GameCell>();
        cell->ShakeSpeed = values::kCellShakeSpeed;
        auto* body = object->addComponent<engine::Rigidbody>();
        body->setIsKinematic(true);
        cell->myRigidbody = body;

        engine::GameObject* cube = Box("Cube", object->transform(), {0, -1.0f, 0}, {0.97f, 1, 0.97f}, rim);
        Box("Top", cube->transform(), {0, 0.46f, 0}, {0.93f, 0.1f, 0.93f}, block);
        cube->setLayer(values::kFloorLayer);
        cube->addComponent<engine::BoxCollider>();
        cell->GOCube = cube;

        // The picture lies on the block's top and goes with it when the cell breaks.
        auto* picture = engine::GameObject::create("Picture", cube->transform());
        picture->transform()->setLocalPosition({0, 0.53f, 0});
        picture->transform()->setLocalEulerAngles({90, 180, 0});
        picture->transform()->setLocalScale({1 / 0.97f, 1 / 0.97f, 1});
        cell->SpriteRenderer = picture->addComponent<engine::SpriteRenderer>(
            engine::Sprite::fromTexture(DefaultTopicPicture(), kTopicPictureSize / values::kPictureSize));

        // A cell about to give way cracks over its picture: its state shows by a pattern, not motion alone.
        engine::GameObject* crack = Shape("Cracks", cube->transform(), engine::PrimitiveType::Quad,
                                          {0, 0.54f, 0}, {1 / 0.97f, 1 / 0.97f, 1}, cracks);
        crack->transform()->setLocalEulerAngles({90, 180, 0});
        crack->setActive(false);
        cell->GOCracks = crack;

        auto* debris = engine::GameObject::create("Broken", object->transform());
        debris->transform()->setLocalPosition({0, -0.5f, 0});
        engine::addParticleBurst(debris, {.count = 40,
                                          .speed = 3.5f,
                                          .lifetime = 1.1f,
                                          .gravity = 12,
                                          .size = 0.2f,
                                          .color = values::kCellColour});
        engine::addParticleBurst(engine::GameObject::create("Dust", debris->transform()),
                                 {.count = 24,
                                  .speed = 1.6f,
                                  .lifetime = 0.9f,
                                  .gravity = -0.5f,
                                  .size = 0.35f,
                                  .color = values::kDustColour});
        debris->setActive(false);
        cell->GOBrokenParticleSystem = debris;
        return object;
    };
}

// ---- Figures -------------------------------------------------------------------------------------------

// The parts every character has: the figure (its parts on the ragdoll layer), the main collider and body,
// blood, running dust and the ragdoll switch.
struct Character {
    engine::GameObject* root = nullptr;
    engine::Animator* animator = nullptr;
};

// Gives the character on `root` its figure (the parts on the ragdoll layer), main collider, blood and ragdoll
// switch.
void BuildCharacter(engine::GameObject* root, int layer, const minigames::FigureStyle& style, Human& human) {
    root->setLayer(layer);
    engine::GameObject* figure = minigames::makeFigure(root->transform(), style);
    figure->getComponent<engine::Ragdoll>()->setPartLayer(Human::RAGDOLL_LAYER);
    auto* collider = root->addComponent<engine::CapsuleCollider>();
    collider->setRadius(values::kFigureRadius);
    collider->setHeight(style.height);
    collider->setCenter({0, style.height * 0.5f, 0});
    auto* switcher = root->addComponent<RagdollSwitcher>();

    auto* blood = engine::GameObject::create("Blood", root->transform());
    blood->transform()->setLocalPosition({0, 0.6f, 0});
    // A figure dies in the air, over the void.
    engine::addParticleBurst(blood, {.count = 70,
                                     .speed = 4.0f,
                                     .lifetime = 1.2f,
                                     .gravity = 6,
                                     .size = 0.14f,
                                     .color = values::kBloodColour});
    blood->setActive(false);

    human.GoBlood = blood;
    human.RagdollSwitcher = switcher;
    human.Animator = figure->getComponent<engine::Animator>();
    human.Collider = collider;
    human.OutOfSightHeight = values::kOutOfSightHeight;
}

engine::GameObject* BuildSmoke(engine::Transform* parent) {
    auto* smoke = engine::GameObject::create("Smoke", parent);
    smoke->transform()->setLocalPosition({0, 0.05f, -0.25f});
    engine::addParticleBurst(smoke, {.count = 3,
                                     .speed = 0.8f,
                                     .spreadAngle = 60,
                                     .lifetime = 0.45f,
                                     .gravity = -0.4f,
                                     .size = 0.22f,
                                     .color = values::kDustColour,
                                     .looping = true});
    smoke->setActive(false);
    return smoke;
}

// The tutorial arrow: a flat yellow arrow at the feet pointing along the object's forward.
engine::GameObject* BuildArrow(engine::Transform* parent) {
    auto* arrow = engine::GameObject::create("Tutorial", parent);
    arrow->transform()->setLocalPosition({0, 0.08f, 0});
    auto yellow = engine::Material::make(values::kArrowColour, "Game1 Arrow");
    Box("Shaft", arrow->transform(), {0, 0, 1.1f}, {0.28f, 0.06f, 1.2f}, yellow);
    auto* head = Box("Head", arrow->transform(), {0, 0, 1.85f}, {0.55f, 0.06f, 0.55f}, yellow);
    head->transform()->setLocalEulerAngles({0, 45, 0});
    arrow->setActive(false);
    return arrow;
}

engine::Prefab PlayerPrefab() {
    return [](engine::Transform* parent) {
        auto* root = engine::GameObject::create("Player", parent);
        auto* player = root->addComponent<Player>();
        BuildCharacter(root, Human::PLAYER_LAYER, values::kPlayerStyle, *player);
        auto* rigidbody = root->addComponent<engine::Rigidbody>();
        rigidbody->setIsKinematic(true);
        player->Rigidbody = rigidbody;
        player->RunSpeed = values::kPlayerRunSpeed;
        player->GOSmoke = BuildSmoke(root->transform());
        player->GOTutorial = BuildArrow(root->transform());
        auto* indicator = engine::GameObject::create("Indicator", root->transform());
        indicator->transform()->setLocalPosition({0, values::kPlayerStyle.height + 0.55f, 0});
        player->GOPlayerIndicator = indicator;
        return root;
    };
}

engine::Prefab BotPrefab(const values::BotKind& kind) {
    return [kind](engine::Transform* parent) {
        auto* root = engine::GameObject::create("BotTemplate", parent);
        auto* bot = root->addComponent<Bot>();
        BuildCharacter(root, Human::BOT_LAYER, kind.style, *bot);
        // A body that hears the running player: solid contacts need a free body on one side, and a frozen
        // one is moved by nothing but the bot's own steps.
        auto* rigidbody = root->addComponent<engine::Rigidbody>();
        rigidbody->setUseGravity(false);
        rigidbody->setConstraints(engine::RigidbodyConstraints::FreezeAll);
        bot->Rigidbody = rigidbody;
        bot->RunSpeed = kind.runSpeed;
        bot->GOSmoke = BuildSmoke(root->transform());

        auto* path = engine::GameObject::create("HitSpline", root->transform());
        auto* spline = path->addComponent<engine::SplineComponent>();
        spline->path = engine::SplinePath(values::kHitPath);
        bot->HitSpline = spline;

        auto* delay = root->addComponent<AnimationDelay>();
        delay->AnimationClipKey = "Idle";
        delay->StartDelay = kind.idleDelay;
        delay->Animator = bot->Animator;
        return root;
    };
}

// Objects kept inactive that the pools and the floor copy.
engine::Transform* Templates(engine::Scene& scene) {
    auto* holder = engine::GameObject::create("Templates", scene);
    return holder->transform();
}

// ---- The set: the void below, the topic board, the fireworks -------------------------------------------

void BuildSet(engine::Scene& scene) {
    arcade::AddSunlight(scene, values::kLightEuler);
    auto* abyss = engine::GameObject::create("Abyss", scene);
    abyss->transform()->setPosition({0, values::kAbyssDepth, 0});
    abyss->transform()->setLocalScale({12, 1, 12});
    abyss->addComponent<engine::MeshRenderer>(engine::PrimitiveType::Plane,
                                              engine::Material::make(values::kAbyssColour, "Game1 Abyss"));
    engine::markStatic(*abyss);
}

GameCell* BuildTopicBoard(engine::Scene& scene) {
    auto* board = engine::GameObject::create("GameCellTopicTV", scene);
    board->transform()->setPosition(values::kBoardPosition);
    auto* cell = board->addComponent<GameCell>();
    auto frame = engine::Material::make(values::kBoardFrameColour, "Game1 Board Frame");
    auto legs = engine::Material::make(values::kBoardLegColour, "Game1 Board Legs");
    const float s = values::kBoardSize;
    engine::GameObject* screen =
        Box("Screen", board->transform(), {0, 0, 0}, {s + 0.5f, s + 0.5f, 0.3f}, frame);
    for (const float x : {-0.42f * s, 0.42f * s})
        Box("Leg", board->transform(), {x, -s * 0.5f - 4.0f, 0.1f}, {0.3f, 8.0f, 0.3f}, legs);
    cell->GOCube = screen;
    auto* picture = engine::GameObject::create("Picture", board->transform());
    picture->transform()->setLocalPosition({0, 0, 0.2f});
    picture->transform()->setLocalEulerAngles({0, 180, 0});  // facing +z, toward the camera
    // The board shows the cells' own pictures, enlarged to its size.
    const float enlarge = s / values::kPictureSize;
    picture->transform()->setLocalScale({enlarge, enlarge, enlarge});
    cell->SpriteRenderer = picture->addComponent<engine::SpriteRenderer>(
        engine::Sprite::fromTexture(DefaultTopicPicture(), kTopicPictureSize / values::kPictureSize));
    return cell;
}

engine::GameObject* BuildFireworks(engine::Scene& scene) {
    auto* fireworks = engine::GameObject::create("VFXFirework", scene);
    fireworks->transform()->setPosition(values::kBoardPosition + Vec3(0, values::kBoardSize * 0.6f, 1));
    int k = 0;
    for (const Color& colour : values::kFireworkColours) {
        auto* shell = engine::GameObject::create("Firework" + std::to_string(k), fireworks->transform());
        shell->transform()->setLocalPosition({-3.0f + 2.0f * static_cast<float>(k), 0.5f * (k % 2), 0});
        engine::addParticleBurst(shell, {.count = 60,
                                         .speed = 6.0f,
                                         .lifetime = 1.4f,
                                         .gravity = 3,
                                         .size = 0.22f,
                                         .color = colour,
                                         .looping = true});
        ++k;
    }
    fireworks->setActive(false);
    return fireworks;
}

// ---- Camera --------------------------------------------------------------------------------------------

CameraManager* BuildCamera(engine::Scene& scene) {
    auto* container = engine::GameObject::create("CameraContainer", scene);
    auto* shake = engine::GameObject::create("CameraShake", container->transform());
    shake->transform()->setLocalPosition(values::kCameraOffset);
    auto* manager = shake->addComponent<CameraManager>();
    manager->GOMainCameraContainer = container;
    manager->ShakeSpeed = values::kCameraShakeSpeed;
    manager->ShakeBoundary = values::kCameraShakeBoundary;

    auto* cameraObject = engine::GameObject::create("Main Camera", shake->transform());
    cameraObject->setTag("MainCamera");
    // Looking along -z, so the stick's right (toward -x) is the screen's right.
    cameraObject->transform()->setLocalPosition({0, 0, 0});
    cameraObject->transform()->lookAt(cameraObject->transform()->position() + values::kCameraLook);
    auto* camera = cameraObject->addComponent<engine::Camera>();
    camera->fieldOfView = values::kFieldOfView;
    camera->depth = values::kCameraDepth;
    camera->clearColor = values::kSky;
    camera->farClip = 200;
    cameraObject->addComponent<engine::AudioListener>();
    return manager;
}

// ---- Sound ---------------------------------------------------------------------------------------------

SoundManager* BuildSound(engine::Scene& scene) {
    auto* object = engine::GameObject::create("Game1_SoundManager", scene);
    auto* sound = object->addComponent<SoundManager>();
    for (const values::SoundEntry& entry : values::kSounds) {
        SoundManager::SoundData data;
        data.Name = entry.name;
        data.AudioClip = entry.clip();
        for (int v = 0; v < entry.voices; ++v) {
            auto* voice = engine::GameObject::create(std::string(entry.name) + "_" + std::to_string(v),
                                                     object->transform());
            auto* source = voice->addComponent<engine::AudioSource>();
            source->playOnAwake = false;
            source->spatialBlend = values::kSpatialBlend;
            source->minDistance = values::kSoundMinDistance;
            source->maxDistance = values::kSoundMaxDistance;
            source->volume = entry.volume;
            data.ListAudioSource.emplace_back(source);
        }
        sound->ListSoundData.push_back(std::move(data));
    }
    return sound;
}

// ---- Interface -----------------------------------------------------------------------------------------

// True while the player has not won a level of this game yet (or the scene runs on its own).
bool FirstLevel() {
    const MainGameController* shell = MainGameController::Instance.get();
    const GamePlayData* record = shell ? shell->GetCurGamePlayData() : nullptr;
    return !record || record->Win == 0;
}

engine::GameObject* LevelPanel(engine::Transform* canvas, const char* name, const std::string& caption,
                               std::function<void()> onClick) {
    engine::Image* panel = kit::Cover(name, canvas, kit::colour::kShade);
    kit::Button("Button", panel->transform(), {{0.5f, 0.4f}, {0, 0}, {520, 160}}, kit::colour::kGo, caption,
                64, std::move(onClick));
    panel->gameObject()->setActive(false);
    return panel->gameObject();
}

UIManager* BuildInterface(engine::Scene&) {
    engine::GameObject* canvas = engine::createCanvas("Game1_UI", values::kCanvasSortingOrder);
    auto* ui = canvas->addComponent<UIManager>();

    engine::RectTransform* area =
        engine::createRect("Joystick", canvas->transform(), {0.5f, 0}, {0, 0},
                           {engine::Screen::kCanvasWidth, values::kJoystickAreaHeight});
    area->pivot = {0.5f, 0};
    auto* stick = area->gameObject()->addComponent<engine::DynamicJoystick>();
    stick->backgroundRadius = values::kJoystickRadius;
    stick->handleRadius = values::kJoystickHandleRadius;
    stick->backgroundColor = values::kJoystickColour;
    stick->handleColor = values::kJoystickHandleColour;
    area->gameObject()->setActive(false);
    ui->DynamicJoystick = stick;

    engine::RectTransform* marker =
        engine::createRect("PlayerIndicator", canvas->transform(), {0, 0}, {-500, -500}, values::kMarkerSize);
    marker->pivot = {0.5f, 0};
    auto* markerImage = marker->gameObject()->addComponent<engine::Image>();
    markerImage->sprite = engine::Sprite::fromTexture(PlayerMarkerPicture());
    markerImage->raycastTarget = false;
    ui->ImgPlayerIndicator = markerImage;

    // The countdown badge right of the topic board, and the hint below the board (shown with it and
    // while the tutorial waits).
    engine::RectTransform* countdown = kit::Stretch("CountDown", canvas->transform());
    ui->TxtCountDown =
        minigames::LabelledPanel("Badge", "TxtCountDown", countdown->transform(), values::kCountDownPlace,
                                 {values::kCountDownPanel, 60, 170, values::kCountDownColour})
            .label;
    countdown->gameObject()->setActive(false);
    ui->GOCountDown = countdown->gameObject();
    engine::Image* hint =
        minigames::LabelledPanel("Hint", "HintText", canvas->transform(), values::kHintPlace,
                                 {values::kCountDownPanel, 50, 56}, kit::Key(values::kHintText))
            .panel;
    hint->gameObject()->setActive(false);
    ui->GOHint = hint->gameObject();

    ui->TapToPlayUI = LevelPanel(canvas->transform(), "TapToPlayUI", lang::Tr("floortopic.start"),
                                 kit::Bind(ui, &UIManager::OnBtnTapToPlayClick));
    // A new player's first level says what to do until the first press.
    if (FirstLevel())
        kit::HintLine("HintLine", canvas->transform(), values::kFirstLevelHintPlace,
                      kit::Key("floortopic.first_hint"), 46)
            ->gameObject()
            ->addComponent<OpeningHint>();
    ui->NextLevelUI = LevelPanel(canvas->transform(), "NextLevelUI", lang::Tr("floortopic.next"),
                                 kit::Bind(ui, &UIManager::OnNextLevelUIBtnClick));
    ui->ContinueLevelUI = LevelPanel(canvas->transform(), "ContinueLevelUI", lang::Tr("floortopic.continue"),
                                     kit::Bind(ui, &UIManager::OnContinueLevelBtnClick));
    ui->RestartLevelUI = LevelPanel(canvas->transform(), "RestartLevelUI", lang::Tr("floortopic.restart"),
                                    kit::Bind(ui, &UIManager::OnRestartLevelBtnClick));
    return ui;
}

// ---- Configuration -------------------------------------------------------------------------------------

std::shared_ptr<ConfigTopics> Topics() {
    auto topics = std::make_shared<ConfigTopics>();
    topics->DefaultTopic = {
        0, "Default",
        engine::Sprite::fromTexture(DefaultTopicPicture(), kTopicPictureSize / values::kPictureSize)};
    int id = 1;
    for (const TopicPicture& picture : TopicPictures())
        topics->ListData.emplace_back(ConfigTopics::ConfigTopicsData{
            id++, picture.Name,
            engine::Sprite::fromTexture(picture.Texture, kTopicPictureSize / values::kPictureSize)});
    return topics;
}

}  // namespace

void buildFloorTopicScene(engine::Scene& scene) {
    addQuickStart(scene);
    BuildSet(scene);
    engine::Transform* templates = Templates(scene);

    auto* floorObject = engine::GameObject::create("FloorManager", scene);
    auto* floor = floorObject->addComponent<FloorManager>();
    engine::GameObject* cellTemplate = engine::instantiate(CellPrefab(), templates);
    floor->TemplateGameCell = cellTemplate->getComponent<GameCell>();
    floor->TFContainer = engine::GameObject::create("Floor", scene)->transform();

    auto* environment =
        engine::GameObject::create("SceneEnvironmentManager", scene)->addComponent<SceneEnvironmentManager>();
    environment->GameCellTopicTV = BuildTopicBoard(scene);
    environment->VFXFirework = BuildFireworks(scene);

    auto configPlayer = std::make_shared<ConfigPlayer>();
    configPlayer->PlayerData.Name = "Player";
    configPlayer->PlayerData.GOPlayer = engine::instantiate(PlayerPrefab(), templates);
    configPlayer->DeadThreshold = values::kPlayerDeadThreshold;
    configPlayer->DefaultPlayerSpawnPos = values::kPlayerSpawn;
    configPlayer->FallSpeed = values::kPlayerFallSpeed;
    configPlayer->RunSpeed = values::kPlayerStickSpeed;
    auto* players = engine::GameObject::create("PlayerManager", scene)->addComponent<PlayerManager>();
    players->ConfigPlayer = configPlayer;
    players->TFPlayerContainer = engine::GameObject::create("PlayerContainer", scene)->transform();

    auto configBots = std::make_shared<ConfigBots>();
    for (const values::BotKind& kind : values::kBotKinds) {
        ConfigBots::Data data;
        data.Name = kind.name;
        data.GOBot = engine::instantiate(BotPrefab(kind), templates);
        configBots->ListData.push_back(std::move(data));
    }
    configBots->MaximumQuantity = values::kBotPool;
    configBots->TimeSwitchFromIdleToRunWander = values::kBotRestSeconds;
    configBots->DeadThreshold = values::kBotDeadThreshold;
    configBots->TimeToWooInterval = values::kBotWooInterval;
    configBots->TimeFall = values::kBotFlightSeconds;
    configBots->TimeBeHit = values::kBotKnockedSeconds;
    auto* bots = engine::GameObject::create("BotsManager", scene)->addComponent<BotsManager>();
    bots->ConfigBots = configBots;
    bots->TFBotsContainer = engine::GameObject::create("BotsContainer", scene)->transform();
    templates->gameObject()->setActive(false);

    BuildCamera(scene);
    BuildSound(scene);
    BuildInterface(scene);

    auto* flow = engine::GameObject::create("GameFlowManager", scene)->addComponent<GameFlowManager>();
    flow->HaveRevive = false;  // a lost level is not played on: nothing is restored
    flow->ConfigLevelDesign = std::make_shared<ConfigLevelDesign>(values::LevelDesigns());
    flow->ConfigTopics = Topics();

    // Only the running player and the bots need to touch. The figures walk over the cells by script, and a
    // ragdoll only ever falls below the floor, into the void: its parts touch nothing (which also spares
    // the physics every standing figure's limbs against the cells and each other).
    engine::PhysicsWorld& physics = engine::PhysicsWorld::get();
    physics.setLayerCollision(Human::BOT_LAYER, Human::BOT_LAYER, false);
    physics.setLayerCollision(Human::BOT_LAYER, values::kFloorLayer, false);
    physics.setLayerCollision(Human::PLAYER_LAYER, values::kFloorLayer, false);
    physics.setLayerCollision(Human::RAGDOLL_LAYER, Human::RAGDOLL_LAYER, false);
    physics.setLayerCollision(Human::RAGDOLL_LAYER, values::kFloorLayer, false);

    arcade::AddAutoplayBot<AutoplayBot>(scene, "Game1_AutoplayBot");
}
