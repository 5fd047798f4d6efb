#include "minigames/arcade/babyrun/scene.h"

#include <memory>
#include <string>
#include <vector>

#include "minigames/arcade/babyrun/attack.h"
#include "minigames/arcade/babyrun/attack_area.h"
#include "minigames/arcade/babyrun/bot.h"
#include "minigames/arcade/babyrun/camera.h"
#include "minigames/arcade/babyrun/controller.h"
#include "minigames/arcade/babyrun/enemy.h"
#include "minigames/arcade/babyrun/player.h"
#include "minigames/arcade/babyrun/ui.h"
#include "minigames/arcade/common/hint_pictures.h"
#include "minigames/arcade/common/loss_cause.h"
#include "minigames/arcade/common/scene_parts.h"
#include "minigames/common/figure.h"
#include "minigames/common/labels.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/spline_component.h"
#include "platform/core/transform.h"
#include "platform/math/math.h"
#include "platform/physics/collider.h"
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
#include "shell/utility/slider.h"

namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

constexpr const char* kGameName = "BabyRun";  // begins the names of the shared parts' materials

// ---- Designer values of Baby Run -------------------------------------------------------------------------
// 25 s of running after a 3 s countdown, three lanes one unit apart, the carrier at 6 units a second; the
// same at every level.
constexpr float kTimePlay = 25;
constexpr float kTimeWaiting = 3;
constexpr float kTimeDead = 3;
constexpr int kMaxLane = 3;
constexpr float kLaneDistance = 1;
constexpr float kMinTimeAttack = 0.5f;
constexpr float kMaxTimeAttack = 2;
constexpr float kCarrierSpeed = 6;
constexpr int kStartLane = 1;  // the middle one

// The track along +z: the carrier sets off at Begin, is at Jump when the clock runs out (the run so far at
// the carrier's speed) and stops at JumpEnd one jump's time later.
constexpr float kTimeJump = 1;
const Vec3 kBegin{-kLaneDistance, 0, 0};  // lane 0 one unit left of the track's middle
constexpr float kRunLength = kCarrierSpeed * (kTimePlay + kTimeWaiting);
const Vec3 kJump = kBegin + Vec3(0, 0, kRunLength);
const Vec3 kJumpEnd = kJump + Vec3(0, 0, kCarrierSpeed* kTimeJump);

// The runner: a small figure in the middle lane at the carrier's z; the jump path from its lane over to the
// finish pad ahead of where the carrier stops (carrier space at the jump).
constexpr float kRunnerHeight = 0.95f;
constexpr float kRunnerPace = 4.5f;  // the float "Speed" while running: the run clip
constexpr float kTimeChangeLane = 0.12f;
const Vec3 kPadAhead{0, 0, 4};  // the pad's middle, ahead of where the runner would stop
constexpr float kJumpHeight = 2.4f;
const minigames::FigureStyle kRunnerStyle{
    {1.0f, 0.62f, 0.78f, 1}, {0.99f, 0.84f, 0.72f, 1}, {0.99f, 0.80f, 0.68f, 1}, kRunnerHeight};

// The lunging figures: big, a step behind the runner, one per lane.
constexpr float kEnemyHeight = 2.7f;
constexpr float kLocalPosZ = -2.2f;
constexpr float kAttackMoveDistance = 1.2f;
constexpr float kTimeAttackMoveUp = 0.8f;
constexpr float kTimeAttack = 0.5f;
constexpr float kTimeAttackMoveDown = 0.5f;
constexpr float kAttackNormalize = 0.5f;  // where in the bite's clip it lands
constexpr float kEnemyPace = 4.5f;        // "Speed" at rest; the lunge speeds up to kLungePace
constexpr float kLungePace = 7.5f;
// The bite reaches along the lane in front of the figure (its own space).
constexpr float kBiteWidth = 0.8f;
constexpr float kBiteNear = 0.3f;
constexpr float kBiteFar = 1.7f;
const minigames::FigureStyle kEnemyStyle{
    {0.36f, 0.22f, 0.58f, 1}, {0.58f, 0.80f, 0.46f, 1}, {0.24f, 0.16f, 0.36f, 1}, kEnemyHeight};
const Color kBiteMarker{0.95f, 0.12f, 0.10f, 0.6f};
const Color kCollapse{0.95f, 0.85f, 0.2f, 1};
// The mark on the figure whose bite ended the run: a ring at its feet, a pointer over its head.
const arcade::LossCauseLook kBiterMark{.ringRadius = 0.75f, .pointerHeight = kEnemyHeight + 0.45f};

// The camera rides in front of the runner looking back at it and the figures behind; before the start it
// looks at the whole row from the side.
const Vec3 kCameraRelative{0, 4.0f, 7.2f};
const Vec3 kCameraLooksAlong{0, -0.5f, -1};
const Vec3 kFirstView{5.5f, 3.6f, 5.5f};
const Vec3 kFirstViewLooksAt{1, 1.0f, -1.2f};
constexpr float kSmoothTimePos = 0.15f;
constexpr float kFieldOfView = 62;
constexpr float kCameraDepth = 1;
constexpr float kFarClip = 90;  // the track beyond is left out of the picture

// The set.
constexpr float kTrackWidth = 4.2f;
constexpr float kTrackBefore = 15;                      // track behind the start
const float kFinishZ = kJumpEnd.z + kLocalPosZ - 0.7f;  // the figures collapse passing it
constexpr float kPostEvery = 6;
const Color kGrass{0.42f, 0.74f, 0.36f, 1};
const Color kTrack{0.93f, 0.55f, 0.33f, 1};
const Color kLaneLine{1, 1, 1, 1};
const Color kPostA{0.98f, 0.85f, 0.25f, 1}, kPostB{0.30f, 0.62f, 0.98f, 1};
const Color kFinishColour{0.98f, 0.98f, 0.98f, 1};
const Color kPadColour{1.0f, 0.82f, 0.25f, 1};
const Color kSky{0.56f, 0.80f, 0.98f, 1};
const Vec3 kLightEuler{55, 200, 0};

// Labels, in canvas units of the 1080 x 1920 portrait canvas: the clock at the top right, the joystick
// over the lower two thirds; the swipe hint's fingertip sways below the middle of the view.
const kit::Place kClockPlace{{1, 1}, {-24, -40}, {270, 110}};
constexpr int kClockFontSize = 72;
const Color kLabelPanel{0.08f, 0.10f, 0.22f, 0.72f};
const kit::Place kJoystickPlace{{0.5f, 0}, {0, 0}, {1080, 1300}};
constexpr float kJoystickRadius = 150;
const Vec3 kHintAt{0, -0.55f, 2.2f};  // camera space
constexpr float kHintSize = 0.32f;
constexpr float kHintSway = 0.45f;  // how far the fingertip moves either way
constexpr float kHintSwing = 0.6f;  // seconds of one way
// -----------------------------------------------------------------------------------------------------------

using arcade::Box;

engine::Transform* Marker(engine::Scene& scene, const char* name, Vec3 at) {
    auto* marker = engine::GameObject::create(name, scene);
    marker->transform()->setPosition(at);
    return marker->transform();
}

void BuildSet(engine::Scene& scene) {
    arcade::AddSunlight(scene, kLightEuler);
    const float length = kJumpEnd.z + 30 + kTrackBefore;
    arcade::AddFloor(scene, kGameName, {8, 1, length / 10}, kGrass);
    if (engine::GameObject* floor = scene.find("Floor"))
        floor->transform()->setPosition({0, -0.21f, kJumpEnd.z * 0.5f});

    auto* set = engine::GameObject::create("Track", scene);
    const float middle = (kJumpEnd.z - kTrackBefore) * 0.5f;
    const float trackLength = kJumpEnd.z + kTrackBefore;
    engine::GameObject* road =
        Box("Road", set->transform(), {0, -0.105f, middle}, {kTrackWidth + 30, 0.2f, trackLength + 40},
            engine::Material::make(kGrass, "BabyRun Ground"));
    road->addComponent<engine::BoxCollider>();  // the collapsed figures fall onto it
    Box("Lanes", set->transform(), {0, 0.0f, middle}, {kTrackWidth, 0.01f, trackLength},
        engine::Material::make(kTrack, "BabyRun Track"));
    auto line = engine::Material::make(kLaneLine, "BabyRun Lane Line");
    for (int i = 0; i <= kMaxLane; ++i) {
        const float x = kBegin.x + kLaneDistance * (static_cast<float>(i) - 0.5f);
        Box("LaneLine", set->transform(), {x, 0.01f, middle}, {0.05f, 0.01f, trackLength}, line);
    }
    auto postA = engine::Material::make(kPostA, "BabyRun Post A");
    auto postB = engine::Material::make(kPostB, "BabyRun Post B");
    int n = 0;
    for (float z = -kTrackBefore; z < kJumpEnd.z + 20; z += kPostEvery, ++n)
        for (const float side : {-1.0f, 1.0f})
            Box("Post", set->transform(), {side * (kTrackWidth * 0.5f + 0.4f), 0.45f, z}, {0.3f, 0.9f, 0.3f},
                n % 2 ? postA : postB);

    auto finish = engine::Material::make(kFinishColour, "BabyRun Finish");
    for (const float side : {-1.0f, 1.0f})
        Box("FinishPost", set->transform(), {side * (kTrackWidth * 0.5f + 0.2f), 2.0f, kFinishZ},
            {0.25f, 4.0f, 0.25f}, finish);
    Box("FinishBanner", set->transform(), {0, 3.8f, kFinishZ}, {kTrackWidth + 0.6f, 0.5f, 0.15f}, finish);
    Box("FinishLine", set->transform(), {0, 0.012f, kFinishZ}, {kTrackWidth, 0.01f, 0.3f}, finish);
    const Vec3 pad = kJumpEnd + Vec3(kLaneDistance * kStartLane, 0, 0) + kPadAhead;
    arcade::Shape("FinishPad", set->transform(), engine::PrimitiveType::Cylinder, {pad.x, 0.1f, pad.z},
                  {2.4f, 0.1f, 2.4f}, engine::Material::make(kPadColour, "BabyRun Pad"));
    engine::markStatic(*set);
}

// The bite area in front of a figure: its corners, and the marker band that grows along the lane from the
// figure's end (its pivot).
BabyRun_AttackArea* BuildAttackArea(engine::Transform* figure) {
    auto* object = engine::GameObject::create("AttackArea", figure);
    auto* area = object->addComponent<BabyRun_AttackArea>();
    area->PlaceCorners(kBiteWidth, kBiteNear, kBiteFar);
    auto* holder = engine::GameObject::create("Marker", object->transform());
    holder->transform()->setLocalPosition({0, 0.03f, kBiteNear});
    holder->transform()->setLocalEulerAngles({90, 0, 0});  // its y along the lane, its face up
    auto* pivot = engine::GameObject::create("AttackDetect", holder->transform());
    auto band = engine::Material::make(kBiteMarker, "BabyRun Bite");
    band->transparent = true;
    arcade::Shape("Band", pivot->transform(), engine::PrimitiveType::Quad,
                  {0, (kBiteFar - kBiteNear) * 0.5f, 0}, {kBiteWidth, kBiteFar - kBiteNear, 1}, band);
    pivot->transform()->setLocalScale({1, 0, 1});
    area->AttackDetect = pivot->transform();
    return area;
}

BabyRun_Enemy* BuildEnemy(engine::Transform* carrier, int lane) {
    auto* root = engine::GameObject::create("BabyRun_Enemy_" + std::to_string(lane), carrier);
    root->setActive(false);
    auto* enemy = root->addComponent<BabyRun_Enemy>();
    engine::GameObject* figure = minigames::makeFigure(root->transform(), kEnemyStyle);
    auto* animator = figure->getComponent<engine::Animator>();
    animator->setController(minigames::figureController(minigames::FigureAttack::Trigger));
    animator->addStateBehaviour("Attack", std::make_unique<BabyRun_Attack>(kAttackNormalize));
    enemy->Animator = animator;
    enemy->AttackArea = BuildAttackArea(root->transform());
    enemy->AttackMoveDistance = kAttackMoveDistance;
    enemy->TimeAttackMoveUp = kTimeAttackMoveUp;
    enemy->TimeAttack = kTimeAttack;
    enemy->TimeAttackMoveDown = kTimeAttackMoveDown;
    enemy->MoveUpCurve = engine::AnimationCurve({{0, kEnemyPace}, {0.5f, kLungePace}, {1, kEnemyPace}});
    enemy->MoveDownCurve = engine::AnimationCurve({{0, kEnemyPace}, {0.5f, 2.0f}, {1, kEnemyPace}});
    enemy->LocalPosZ = kLocalPosZ;
    auto* effect = engine::GameObject::create("EffectDead", root->transform());
    effect->transform()->setLocalPosition({0, kEnemyHeight * 0.6f, 0});
    engine::addParticleBurst(effect,
                             {.count = 50, .speed = 4, .lifetime = 1.0f, .size = 0.18f, .color = kCollapse});
    effect->setActive(false);
    enemy->EffectDead = effect;
    root->setActive(true);
    return enemy;
}

BabyRun_Player* BuildRunner(engine::Scene& scene, engine::Transform* carrier) {
    auto* root = engine::GameObject::create("BabyRun_Player", carrier);
    root->setActive(false);
    auto* player = root->addComponent<BabyRun_Player>();
    engine::GameObject* figure = minigames::makeFigure(root->transform(), kRunnerStyle);
    player->Animator = figure->getComponent<engine::Animator>();
    player->Animator->setFloat("Speed", kRunnerPace);
    player->CurLane = player->DesLane = kStartLane;
    player->TimeChangeLane = kTimeChangeLane;
    player->TimeJump = kTimeJump;

    auto* effect = engine::GameObject::create("EffectDead", root->transform());
    effect->transform()->setLocalPosition({0, kRunnerHeight * 0.5f, 0});
    engine::addParticleBurst(
        effect,
        {.count = 70, .speed = 3.5f, .lifetime = 1.1f, .size = 0.12f, .color = {0.9f, 0.1f, 0.1f, 1}});
    effect->setActive(false);
    player->EffectDead = effect;

    // The jump path, in carrier space at the jump: from the start lane up and over onto the pad.
    auto* path = engine::GameObject::create("JumpPath", carrier);
    auto* spline = path->addComponent<engine::SplineComponent>();
    const Vec3 from{kLaneDistance * kStartLane, 0, 0};
    const Vec3 to = from + kPadAhead + Vec3(0, 0.2f, kCarrierSpeed * kTimeJump);
    spline->path = engine::SplinePath({from, engine::lerp(from, to, 0.3f) + Vec3(0, kJumpHeight * 0.85f, 0),
                                       engine::lerp(from, to, 0.55f) + Vec3(0, kJumpHeight, 0),
                                       engine::lerp(from, to, 0.8f) + Vec3(0, kJumpHeight * 0.6f, 0), to});
    player->Spline = spline;
    root->setActive(true);
    (void)scene;
    return player;
}

BabyRun_Camera* BuildCamera(engine::Transform* carrier, engine::Transform* runner) {
    auto* object = engine::GameObject::create("Main Camera", carrier);
    object->setTag("MainCamera");
    object->transform()->setLocalPosition(kFirstView);
    object->transform()->lookAt(carrier->transformPoint(kFirstViewLooksAt));
    auto* camera = object->addComponent<engine::Camera>();
    camera->fieldOfView = kFieldOfView;
    camera->depth = kCameraDepth;
    camera->clearColor = kSky;
    camera->farClip = kFarClip;
    auto* rig = object->addComponent<BabyRun_Camera>();
    rig->Camera = camera;
    rig->Target = runner;
    rig->Relative = kCameraRelative;
    rig->FocusQuaternion = engine::lookRotation(kCameraLooksAlong, {0, 1, 0});
    rig->SmoothTimePos = kSmoothTimePos;
    return rig;
}

// The swipe hint: a fingertip swaying left and right in front of the camera.
Slider* BuildSwipeHint(engine::Transform* camera) {
    auto* hint = engine::GameObject::create("Slider", camera);
    hint->transform()->setLocalPosition(kHintAt);
    auto* slider = hint->addComponent<Slider>();
    auto fingertip = engine::Material::make(Color::white(), "BabyRun Hint");
    fingertip->texture = arcade::FingertipPicture();
    fingertip->transparent = true;
    engine::GameObject* hand = arcade::Shape("Hand", hint->transform(), engine::PrimitiveType::Quad,
                                             {0, 0, 0}, {kHintSize, kHintSize, 1}, fingertip);
    slider->Hand = hand->transform();
    slider->Curve = engine::AnimationCurve::easeInOut(0, -kHintSway, kHintSwing, kHintSway);
    slider->Curve.postWrap = engine::WrapMode::PingPong;
    hint->setActive(false);
    return slider;
}

BabyRun_UI* BuildControls(Slider* hint) {
    engine::GameObject* canvas = engine::createCanvas("BabyRun_UI");
    auto* ui = canvas->addComponent<BabyRun_UI>();
    engine::RectTransform* stick = kit::Rect("VariableJoystick", canvas->transform(), kJoystickPlace);
    auto* joystick = stick->gameObject()->addComponent<engine::VariableJoystick>();
    joystick->setMode(engine::JoystickType::Floating);
    joystick->axisOptions = engine::AxisOptions::Horizontal;
    joystick->backgroundRadius = kJoystickRadius;
    ui->VariableJoystick = joystick;
    ui->SetVariableJoystickActive(false);
    ui->PlayTime = minigames::LabelledPanel("PlayTimePanel", "PlayTime", canvas->transform(), kClockPlace,
                                            {kLabelPanel, 50, kClockFontSize})
                       .label;
    ui->Slider = hint;
    return ui;
}

}  // namespace

void buildBabyRunScene(engine::Scene& scene) {
    addQuickStart(scene);
    BuildSet(scene);

    auto* carrier = engine::GameObject::create("MovingObject", scene);
    carrier->transform()->setPosition(kBegin);
    BabyRun_Player* player = BuildRunner(scene, carrier->transform());
    std::vector<engine::Ref<BabyRun_Enemy>> enemies;
    for (int lane = 0; lane < kMaxLane; ++lane) enemies.emplace_back(BuildEnemy(carrier->transform(), lane));
    BabyRun_Camera* camera = BuildCamera(carrier->transform(), player->transform());
    Slider* hint = BuildSwipeHint(camera->transform());
    BabyRun_UI* ui = BuildControls(hint);

    auto* game = engine::GameObject::create("BabyRun_Controller", scene)->addComponent<BabyRun_Controller>();
    game->HaveRevive = false;  // a revive would leave the runner lying where it was bitten
    game->Player = player;
    game->Enemies = enemies;
    game->Camera = camera;
    game->UI = ui;
    game->TimeWaiting = kTimeWaiting;
    game->TimePlay = kTimePlay;
    game->TimeDead = kTimeDead;
    game->MaxLane = kMaxLane;
    game->LaneDistance = kLaneDistance;
    game->MinTimeAttack = kMinTimeAttack;
    game->MaxTimeAttack = kMaxTimeAttack;
    game->MovingObject = carrier->transform();
    game->Begin = Marker(scene, "Begin", kBegin);
    game->Jump = Marker(scene, "Jump", kJump);
    game->JumpEnd = Marker(scene, "JumpEnd", kJumpEnd);
    game->RagdollPos = Marker(scene, "RagdollPos", {0, 0, kFinishZ});
    game->LossMark = arcade::AddLossCauseMark(scene, "LossCause", kBiterMark);

    arcade::AddAutoplayBot<BabyRun_Bot>(scene, "BabyRun_Bot");
}
