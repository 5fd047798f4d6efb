#include "minigames/arcade/imposter/scene.h"
#include "minigames/arcade/common/player_marker.h"

#include <memory>
#include <string>
#include <vector>

#include "minigames/arcade/common/hint_pictures.h"
#include "minigames/arcade/common/level_record.h"
#include "minigames/arcade/common/scene_parts.h"
#include "minigames/arcade/imposter/attack.h"
#include "minigames/arcade/imposter/attack_area.h"
#include "minigames/arcade/imposter/biter_mark.h"
#include "minigames/arcade/imposter/bot.h"
#include "minigames/arcade/imposter/camera.h"
#include "minigames/arcade/imposter/controller.h"
#include "minigames/arcade/imposter/enemy.h"
#include "minigames/arcade/imposter/furniture.h"
#include "minigames/arcade/imposter/pictures.h"
#include "minigames/arcade/imposter/player.h"
#include "minigames/arcade/imposter/ui.h"
#include "minigames/common/figure.h"
#include "minigames/common/labels.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_surface.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_burst.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/joystick.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "shell/boot/quick_start.h"
#include "shell/interface/ui_kit.h"
#include "shell/overlay/infinity_ui.h"

namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

constexpr const char* kGameName = "Imposter";  // begins the names of the shared parts' materials

// ---- Designer values of Imposter -------------------------------------------------------------------------
// Level 0 is 6 figures in 45 s; every level won adds 2 figures and 5 s, up to 20 figures (level 7) and 80 s.
// (The walk round the room's props takes a hunt about 5 s longer than an empty floor did.)
constexpr float kBaseTime = 45;
constexpr float kIncreaseTimeByLevel = 5;
constexpr float kMaxTime = 80;
constexpr int kBaseNumberEnemy = 6;
constexpr int kIncreaseNumberEnemyByLevel = 2;
constexpr int kMaxNumberEnemy = 20;
constexpr float kInitRadius = 10;  // the crowd stands 3 to 10 units from the player's start
constexpr float kMinDistance = 3;

// Figures: the player is quicker than the crowd, so it can catch a figure from behind.
constexpr float kPlayerSpeed = 4.6f;
constexpr float kEnemySpeed = 2.2f;
constexpr float kAcceleration = 24;
constexpr float kAgentRadius = 0.4f;
constexpr float kTimeAttack = 0.35f;       // seconds from the start of a bite to its landing
constexpr float kAttackNormalize = 0.45f;  // where in the bite's clip it lands
constexpr float kKillScaleUp = 0.06f;      // the player grows 6 % per kill
constexpr float kTimeRandom = 2.0f;        // seconds between a figure's wander targets
constexpr float kWanderRadius = 4.0f;
constexpr float kFigureHeight = 1.5f;
// The bite area in front of a figure (its own units, so it grows with the player).
constexpr float kBiteWidth = 1.1f;
constexpr float kBiteNear = 0.2f;
constexpr float kBiteFar = 1.5f;

// The arena: a square floor of tiles, walled.
constexpr float kArenaHalfSize = 12;
constexpr int kFloorTiles = 12;
constexpr float kWallHeight = 0.8f;
constexpr float kWallThickness = 0.5f;
const Color kWallColour{0.30f, 0.34f, 0.46f, 1};
const Color kSky{0.10f, 0.12f, 0.20f, 1};
const Vec3 kLightEuler{58, 20, 0};

// Looks: the player in red with the arrow, the crowd in the skins.
const minigames::FigureStyle kPlayerStyle{
    {0.86f, 0.12f, 0.14f, 1}, {0.72f, 0.90f, 0.98f, 1}, {0.62f, 0.08f, 0.10f, 1}, kFigureHeight};
const minigames::FigureStyle kEnemyStyle{
    {0.2f, 0.4f, 0.9f, 1}, {0.72f, 0.90f, 0.98f, 1}, {0.2f, 0.4f, 0.9f, 1}, kFigureHeight};
const std::vector<Color> kSkins{{0.16f, 0.36f, 0.92f, 1}, {0.12f, 0.62f, 0.24f, 1}, {0.96f, 0.46f, 0.74f, 1},
                                {0.98f, 0.56f, 0.10f, 1}, {0.20f, 0.88f, 0.90f, 1}, {0.54f, 0.24f, 0.78f, 1},
                                {0.50f, 0.32f, 0.18f, 1}, {0.94f, 0.94f, 0.92f, 1}, {0.98f, 0.90f, 0.18f, 1},
                                {0.44f, 0.90f, 0.28f, 1}};
const Color kBiteMarker{0.95f, 0.10f, 0.10f, 0.55f};
const Color kVanish{0.95f, 0.95f, 1.0f, 1};
constexpr float kArrowDistance = 1.3f;  // from the player's feet
constexpr float kArrowSize = 0.9f;

// The camera follows from high behind the player, looking down at it.
const Vec3 kCameraRelative{0, 12.5f, -7.5f};
constexpr float kSmoothTimePos = 0.2f;
constexpr float kFieldOfView = 52;
constexpr float kCameraDepth = 1;  // above the main scene's camera

// Labels, in canvas units of the 1080 x 1920 portrait canvas: the clock and the count at the top right,
// the joystick over the lower two thirds, the hint's fingertip tracing a figure of eight.
const kit::Place kClockPlace{{1, 1}, {-24, -40}, {270, 110}};
const kit::Place kCountPlace{{1, 1}, {-24, -165}, {270, 110}};
const kit::Place kCountIconPlace{{0, 0.5f}, {18, 0}, {84, 84}};  // inside the count's panel, on its left
constexpr int kLabelFontSize = 72;
const Color kLabelPanel{0.08f, 0.10f, 0.22f, 0.72f};
const Color kCountColour{1.0f, 0.45f, 0.42f, 1};
const kit::Place kJoystickPlace{{0.5f, 0}, {0, 0}, {1080, 1300}};
constexpr float kJoystickRadius = 150;
constexpr float kHintFingerSize = 150;
constexpr float kHintSpeed = 0.35f;  // figure-of-eight loops per second
const Vec2 kHintCentre{540, 520};
const kit::Place kHintLinePlace{{0.5f, 1}, {0, -330}, {980, 110}};  // what to do, under the clock and count
constexpr int kHintLineFontSize = 44;
constexpr float kHintWidth = 260, kHintHeight = 130;
// -----------------------------------------------------------------------------------------------------------

using arcade::Box;

// The room is built before the controller, which places the crowd clear of its props.
Imposter_Arena* BuildArena(engine::Scene& scene) {
    arcade::AddSunlight(scene, kLightEuler);
    const float scale = kArenaHalfSize * 2 / 10;  // the plane is 10 units across
    arcade::AddFloor(scene, kGameName, {scale, 1, scale}, Color::white());
    if (engine::GameObject* floor = scene.find("Floor"))
        if (auto* renderer = floor->getComponent<engine::MeshRenderer>())
            renderer->sharedMaterial()->texture = ImposterFloorPicture(kFloorTiles);

    auto* walls = engine::GameObject::create("Walls", scene);
    auto stone = engine::Material::make(kWallColour, "Imposter Wall");
    const float reach = kArenaHalfSize + kWallThickness * 0.5f;
    const float length = kArenaHalfSize * 2 + kWallThickness * 2;
    Box("WallNorth", walls->transform(), {0, kWallHeight * 0.5f, reach},
        {length, kWallHeight, kWallThickness}, stone);
    Box("WallSouth", walls->transform(), {0, kWallHeight * 0.5f, -reach},
        {length, kWallHeight, kWallThickness}, stone);
    Box("WallEast", walls->transform(), {reach, kWallHeight * 0.5f, 0}, {kWallThickness, kWallHeight, length},
        stone);
    Box("WallWest", walls->transform(), {-reach, kWallHeight * 0.5f, 0},
        {kWallThickness, kWallHeight, length}, stone);
    engine::markStatic(*walls);

    auto* surface = engine::GameObject::create("NavMesh", scene)->addComponent<engine::NavMeshSurface>();
    surface->agentRadius = kAgentRadius;
    surface->addWalkablePlane({0, 0, 0}, {kArenaHalfSize * 2, kArenaHalfSize * 2});
    const int level = arcade::ReadCurrentLevel(kGameName);
    return BuildFurniture(scene, *surface, ImposterFurniture(level, engine::Engine::current().config().seed));
}

// The bite area in front of a figure: four corners on the ground and the marker patch between them.
Imposter_AttackArea* BuildAttackArea(engine::Transform* figure) {
    auto* object = engine::GameObject::create("AttackArea", figure);
    auto* area = object->addComponent<Imposter_AttackArea>();
    area->PlaceCorners(kBiteWidth, kBiteNear, kBiteFar);
    // The patch lies flat between the corners; its own scale is what the bite's progress sets.
    auto* holder = engine::GameObject::create("Marker", object->transform());
    holder->transform()->setLocalPosition({0, 0.03f, (kBiteNear + kBiteFar) * 0.5f});
    holder->transform()->setLocalEulerAngles({90, 0, 0});
    holder->transform()->setLocalScale({kBiteWidth, kBiteFar - kBiteNear, 1});
    auto marker = engine::Material::make(kBiteMarker, "Imposter Bite");
    marker->transparent = true;
    auto* patch = engine::GameObject::create("AttackDetect", holder->transform());
    patch->addComponent<engine::MeshRenderer>(engine::PrimitiveType::Quad, marker);
    patch->transform()->setLocalScale({0, 0, 0});
    area->AttackDetect = patch->transform();
    return area;
}

engine::GameObject* BuildVanishEffect(engine::Transform* figure) {
    auto* effect = engine::GameObject::create("EffectDead", figure);
    effect->transform()->setLocalPosition({0, kFigureHeight * 0.5f, 0});
    engine::addParticleBurst(effect, {.count = 60,
                                      .speed = 3.5f,
                                      .spreadAngle = 180,
                                      .lifetime = 0.9f,
                                      .gravity = 1.5f,
                                      .size = 0.16f,
                                      .color = kVanish});
    effect->setActive(false);
    return effect;
}

// The parts every figure has: the animated figure with its bite, the agent, the area and the effect.
void BuildFigure(engine::GameObject* root, Imposter_Character& character, const minigames::FigureStyle& style,
                 float speed) {
    engine::GameObject* figure = minigames::makeFigure(root->transform(), style);
    if (engine::GameObject* head = figure->find("Model/Hips/Spine/Head")) {
        auto visor = engine::Material::make({0.62f, 0.86f, 0.96f, 1}, "Imposter Visor");
        arcade::Shape("Visor", head->transform(), engine::PrimitiveType::Sphere, {0, 0.16f, 0.1f},
                      {0.22f, 0.12f, 0.14f}, visor);
    }
    // Nobody here falls as a ragdoll and bites are judged on the ground plane: the body parts leave physics.
    for (auto* part : figure->getComponentsInChildren<engine::Collider>(true)) part->setEnabled(false);
    for (auto* part : figure->getComponentsInChildren<engine::Rigidbody>(true)) part->setEnabled(false);
    auto* animator = figure->getComponent<engine::Animator>();
    animator->addStateBehaviour("Attack", std::make_unique<Imposter_Attack>(kAttackNormalize));
    // A figure brought back (the player's revive) starts its animation afresh, not in the middle of the bite
    // it was biting when it vanished (that bite's exit never ran).
    animator->restartOnEnable = true;
    character.Animator = animator;

    auto* agent = root->addComponent<engine::NavMeshAgent>();
    agent->speed = speed;
    agent->acceleration = kAcceleration;
    agent->angularSpeed = 540;
    agent->radius = kAgentRadius;
    agent->height = kFigureHeight;
    agent->setEnabled(false);  // on the floor from the start of play
    character.NavAgent = agent;
    character.AttackArea = BuildAttackArea(root->transform());
    character.EffectDead = BuildVanishEffect(root->transform());
    character.TimeAttack = kTimeAttack;
    character.KillScaleUp = kKillScaleUp;
}

engine::Prefab EnemyPrefab() {
    return [](engine::Transform* parent) {
        auto* root = engine::GameObject::create("Imposter_Enemy", parent);
        root->setActive(false);  // every part in place before the hooks run
        auto* enemy = root->addComponent<Imposter_Enemy>();
        enemy->TimeRandom = kTimeRandom;
        enemy->Radius = kWanderRadius;
        BuildFigure(root, *enemy, kEnemyStyle, kEnemySpeed);
        root->setActive(true);
        return root;
    };
}

Imposter_Player* BuildPlayer(engine::Scene& scene) {
    auto* root = engine::GameObject::create("Player", scene);
    root->setActive(false);
    auto* player = root->addComponent<Imposter_Player>();
    BuildFigure(root, *player, kPlayerStyle, kPlayerSpeed);
    arcade::AddPlayerMarker(root, {.headHeight = kPlayerStyle.height});

    auto* rada = engine::GameObject::create("Rada", root->transform());
    rada->transform()->setLocalPosition({0, 0.05f, 0});
    auto arrow = engine::Material::make(Color::white(), "Imposter Arrow");
    arrow->texture = ImposterArrowPicture();
    arrow->transparent = true;
    auto* head = engine::GameObject::create("Arrow", rada->transform());
    head->transform()->setLocalPosition({0, 0, kArrowDistance});
    head->transform()->setLocalEulerAngles({90, 0, 0});  // lying face up, its tip ahead
    head->transform()->setLocalScale({kArrowSize, kArrowSize, 1});
    head->addComponent<engine::MeshRenderer>(engine::PrimitiveType::Quad, arrow);
    player->Rada = rada->transform();
    root->setActive(true);
    return player;
}

Imposter_Camera* BuildCamera(engine::Scene& scene, engine::Transform* target) {
    auto* object = engine::GameObject::create("Main Camera", scene);
    object->setTag("MainCamera");
    object->transform()->setPosition(target->position() + kCameraRelative);
    object->transform()->lookAt(target->position());
    auto* camera = object->addComponent<engine::Camera>();
    camera->fieldOfView = kFieldOfView;
    camera->depth = kCameraDepth;
    camera->clearColor = kSky;
    camera->farClip = 200;
    auto* rig = object->addComponent<Imposter_Camera>();
    rig->Camera = camera;
    rig->Target = target;
    rig->Relative = kCameraRelative;
    rig->SmoothTimePos = kSmoothTimePos;
    return rig;
}

InfinityUI* BuildHint(engine::Transform* parent) {
    engine::RectTransform* area = kit::Stretch("InfinityUI", parent);
    auto* hint = area->gameObject()->addComponent<InfinityUI>();
    engine::Image* finger =
        kit::Icon("Hand", area->transform(), {{0, 0}, kHintCentre, {kHintFingerSize, kHintFingerSize}},
                  arcade::FingertipPicture());
    finger->raycastTarget = false;
    hint->Hand = finger->gameObject()->getComponent<engine::RectTransform>();
    std::vector<Vec3> loop;
    constexpr int kPoints = 16;
    for (int i = 0; i < kPoints; ++i) {
        const float a = 2 * 3.14159265f * static_cast<float>(i) / kPoints;
        loop.push_back(
            {kHintCentre.x + kHintWidth * std::sin(a), kHintCentre.y + kHintHeight * std::sin(2 * a), 0});
    }
    hint->Path = engine::SplinePath(loop, true);
    hint->Speed = kHintSpeed;
    kit::HintLine("HintLine", area->transform(), kHintLinePlace, kit::Key("imposter.hint"),
                  kHintLineFontSize);
    return hint;
}

Imposter_UI* BuildControls() {
    engine::GameObject* canvas = engine::createCanvas("Imposter_UI");
    auto* ui = canvas->addComponent<Imposter_UI>();

    engine::RectTransform* stick = kit::Rect("VariableJoystick", canvas->transform(), kJoystickPlace);
    auto* joystick = stick->gameObject()->addComponent<engine::VariableJoystick>();
    joystick->setMode(engine::JoystickType::Floating);
    joystick->backgroundRadius = kJoystickRadius;
    ui->VariableJoystick = joystick;
    ui->SetVariableJoystickActive(false);

    ui->PlayTime = minigames::LabelledPanel("PlayTimePanel", "PlayTime", canvas->transform(), kClockPlace,
                                            {kLabelPanel, 50, kLabelFontSize})
                       .label;
    ui->NumberEnemy = minigames::LabelledPanel("NumberEnemyPanel", "NumberEnemy", canvas->transform(),
                                               kCountPlace, {kLabelPanel, 50, kLabelFontSize, kCountColour})
                          .label;
    kit::Icon("FigureIcon", ui->NumberEnemy->transform()->parent(), kCountIconPlace, ImposterFigurePicture())
        ->raycastTarget = false;
    ui->InfinityUI = BuildHint(canvas->transform());
    return ui;
}

std::vector<std::shared_ptr<engine::Material>> Skins() {
    std::vector<std::shared_ptr<engine::Material>> skins;
    for (size_t i = 0; i < kSkins.size(); ++i)
        skins.push_back(engine::Material::make(kSkins[i], "Imposter Skin " + std::to_string(i)));
    return skins;
}

}  // namespace

ImposterPlacement imposterPlacement() {
    return {kInitRadius, kMinDistance, kArenaHalfSize};
}

void buildImposterScene(engine::Scene& scene) {
    addQuickStart(scene);
    Imposter_Arena* arena = BuildArena(scene);

    Imposter_Player* player = BuildPlayer(scene);
    auto* crowd = engine::GameObject::create("Crowd", scene);
    engine::GameObject* firstEnemy = engine::instantiate(EnemyPrefab(), crowd->transform());
    BuildCamera(scene, player->transform());
    BuildBiterMarks(engine::GameObject::create("Marks", scene)->transform(), kFigureHeight);
    Imposter_UI* ui = BuildControls();

    auto* game =
        engine::GameObject::create("Imposter_Controller", scene)->addComponent<Imposter_Controller>();
    game->HaveRevive = true;  // a revive brings the player back with two seconds of protection
    game->UI = ui;
    game->BaseTime = kBaseTime;
    game->IncreaseTimeByLevel = kIncreaseTimeByLevel;
    game->MaxTime = kMaxTime;
    game->BaseNumberEnemy = kBaseNumberEnemy;
    game->IncreaseNumberEnemyByLevel = kIncreaseNumberEnemyByLevel;
    game->MaxNumberEnemy = kMaxNumberEnemy;
    game->InitRadius = kInitRadius;
    game->MinDistance = kMinDistance;
    game->Player = player;
    game->Arena = arena;
    game->Materials = Skins();
    game->Enemies = {firstEnemy->getComponent<Imposter_Enemy>()};

    arcade::AddAutoplayBot<Imposter_Bot>(scene, "Imposter_Bot");
}
