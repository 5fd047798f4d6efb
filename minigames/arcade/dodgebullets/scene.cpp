/*
 * Assembles the whole game scene from code: the constants come first, then helpers that each build
 * one part, then the public function that runs them and links the results. Parts are built before
 * whatever refers to them, so the controller comes late and receives the player, enemies, camera,
 * interface, cannons and loss view. The maps and their spots are left inactive and the figures'
 * agents disabled until play needs them. Maps, spot objects and spot lists are matched by
 * position: 0 is the ring and 1 the square in each.
 */
#include "minigames/arcade/dodgebullets/scene.h"
#include "minigames/arcade/common/player_marker.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "minigames/arcade/common/scene_parts.h"
#include "minigames/arcade/dodgebullets/bot.h"
#include "minigames/arcade/dodgebullets/camera.h"
#include "minigames/arcade/dodgebullets/cannon.h"
#include "minigames/arcade/dodgebullets/character.h"
#include "minigames/arcade/dodgebullets/controller.h"
#include "minigames/arcade/dodgebullets/loss_view.h"
#include "minigames/arcade/dodgebullets/pictures.h"
#include "minigames/arcade/dodgebullets/rim.h"
#include "minigames/arcade/dodgebullets/ui.h"
#include "minigames/common/figure.h"
#include "minigames/common/labels.h"
#include "platform/anim/animator.h"
#include "platform/anim/ragdoll.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/spline_component.h"
#include "platform/core/transform.h"
#include "platform/math/curve.h"
#include "platform/math/math.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_surface.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/trail.h"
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
using engine::PrimitiveType;
using engine::Vec2;
using engine::Vec3;

constexpr const char* kGameName = "DodgeBullets";  // begins the names of the shared parts' materials

// ---- Designer values of Dodge Bullets --------------------------------------------------------------------
// Level 0 plays 20 s; every level won adds 2 s, up to 60 s (level 20). The first two levels play the ring
// and the square; after that the map is drawn at random.
constexpr float kBaseTime = 20;
constexpr float kMaxTime = 60;
// Goes with the two entries in each of the cannon controller's map lists, filled at the end of the
// scene's build; a new map needs an entry in each of them as well.
constexpr int kMaxMap = 2;
const std::vector<int> kListStartMaps{0, 1};
constexpr float kTimeWaiting = 3.0f;  // the countdown 2, 1 while the camera comes down
constexpr float kForce = 3.0f;        // the push of a hit on every part of the figure (impulse)
constexpr int kEnemies = 6;
constexpr float kEnemyTimeRandom = 1.6f;  // seconds between new wander targets
constexpr float kEnemyRadius = 4.0f;      // how far a wander target lies
constexpr float kEnemySpeed = 2.6f;
constexpr float kPlayerSpeed = 4.2f;  // the player outruns the crowd
constexpr float kAgentRadius = 0.4f;
constexpr float kBallSpeed = 7.0f;
// Shared by the flying ball and the one held in the loss view, so that both have the same size.
constexpr float kBallSize = 0.36f;
// The longest pause before the next cannon, by the share of play time left: 2.4 s at the start, 0.8 s at
// the end.
engine::AnimationCurve PauseCurve() {
    // The curve runs over the share of time left, so it is read from right to left as play goes
    // on: 1 gives 2.4 s, 0.5 gives 1.6 s and 0 gives 0.8 s.
    return engine::AnimationCurve::linear(0, 0.8f, 1, 2.4f);
}

// Arena maps: 0 the ring (a round floor), 1 the square; each with 12 cannon spots, all in use, facing the
// middle turned by up to 20 degrees so that the lines of fire cross.
constexpr int kSpots = 12;
constexpr float kRingRadius = 7.5f;      // the round floor
// Measured to the cannon's centre. The rim's outer face lies at 7.55 + 0.35 = 7.9, so the centres
// stand beyond the wall.
constexpr float kRingSpotRadius = 8.3f;  // the cannons just outside it
constexpr float kSquareHalf = 7.5f;      // half the square floor's side
constexpr float kSquareSpotHalf = 8.3f;
// Degrees added to the heading towards the middle, by spot index; both maps use the same list. An
// entry left out would count as 0, since the array's size is fixed by kSpots.
constexpr std::array<float, kSpots> kSpotTurns{-20, 12, 18, -8, 20, -15, 6, -20, 15, -6, 20, -12};
constexpr float kMuzzleHeight = 0.85f;

// Figures: the player in the middle, the others around it.
const Vec3 kPlayerStart{0, 0, -1.0f};
// Measured from the arena's middle, not from the player, who starts at z = -1. The nearest enemies
// start at about (1.8, -3.1) and (-1.8, -3.1), some 2.8 from the player.
constexpr float kEnemyRing = 3.6f;
const minigames::FigureStyle kPlayerStyle{
    {0.10f, 0.62f, 0.52f, 1}, {0.96f, 0.8f, 0.66f, 1}, {0.14f, 0.18f, 0.26f, 1}, 1.8f};
const std::array<Color, 3> kEnemyBodies{
    {{0.86f, 0.33f, 0.30f, 1}, {0.95f, 0.70f, 0.20f, 1}, {0.55f, 0.40f, 0.85f, 1}}};
const Color kEnemyLimbs{0.25f, 0.25f, 0.30f, 1};
const Color kProtectionColour{0.45f, 0.85f, 1.0f, 0.35f};

// The set.
const Color kGroundColour{0.40f, 0.66f, 0.42f, 1};
const Color kRingFloor{0.93f, 0.80f, 0.58f, 1};
const Color kSquareFloor{0.62f, 0.78f, 0.90f, 1};
const Color kSquareEdge{0.30f, 0.45f, 0.66f, 1};
const Color kCannonBody{0.22f, 0.23f, 0.27f, 1};
const Color kCannonBase{0.55f, 0.32f, 0.20f, 1};
const Color kBallColour{0.12f, 0.12f, 0.14f, 1};
const Color kTrailColour{1.0f, 0.95f, 0.75f, 0.8f};
const Vec3 kLightEuler{58, 25, 0};

// The camera: the start of its path high above the far side, its end behind and above the player, which
// is where it follows the player from during play.
constexpr float kFieldOfView = 60.0f;
constexpr float kCameraDepth = 1.0f;  // above the main scene's camera
const Color kSky{0.55f, 0.78f, 0.95f, 1};
constexpr float kSmoothTimePos = 0.3f;
constexpr float kSmoothTimeQua = 5.0f;
const std::vector<Vec3> kCameraPath{{0, 19, 15}, {13, 19, 2}, {0, 18.5f, -12.5f}};

// Labels and the joystick, in canvas units of the 1080 x 1920 portrait canvas.
using kit::Place;
const Place kClockPlace{{1, 1}, {-24, -40}, {270, 110}};
const Place kCountdownPlace{{0.5f, 0.5f}, {0, 250}, {420, 320}};
const Place kStickPlace{{0.5f, 0}, {0, 700}, {1080, 1400}};  // the lower part of the screen
const Place kHintPlace{{0.5f, 0}, {0, 420}, {160, 160}};
constexpr int kClockFontSize = 72;
constexpr int kCountdownFontSize = 240;
const Color kLabelPanel{0.08f, 0.10f, 0.22f, 0.72f};
const Color kCountdownColour{1.0f, 0.86f, 0.16f, 1};
constexpr float kHintSpeed = 0.5f;                                  // the hand's loop, laps per second
const kit::Place kHintLinePlace{{0.5f, 1}, {0, -330}, {940, 110}};  // what to do, under the clock
constexpr int kHintLineFontSize = 46;
// -----------------------------------------------------------------------------------------------------------

engine::GameObject* Shape(const std::string& name, engine::Transform* parent, PrimitiveType type,
                          Vec3 position, Vec3 scale, std::shared_ptr<engine::Material> material) {
    return arcade::Shape(name, parent, type, position, scale, std::move(material));
}

std::shared_ptr<engine::Material> Paint(Color colour, const std::string& name) {
    return engine::Material::make(colour, std::string("DodgeBullets ") + name);
}

// ---- Arena ---------------------------------------------------------------------------------------------

// A spot `spotsParent` gets at `position`, facing the middle turned by `turn` degrees.
void AddSpot(engine::Transform* spotsParent, int index, Vec3 position, float turn) {
    auto* spot = engine::GameObject::create("Pos_" + std::to_string(index), spotsParent);
    spot->transform()->setPosition(position);
    // A yaw of 0 faces +z, so the heading towards the middle is the atan2 of the negated x and z,
    // in that order. Ring spot 3 at (8.3, 0, 0) gets -90, and its turn of -8 makes that -98
    // degrees.
    const float toMiddle = std::atan2(-position.x, -position.z) * 180.0f / 3.14159265f;
    spot->transform()->setLocalEulerAngles({0, toMiddle + turn, 0});
    spot->addComponent<Dodge_Bullets_Pos>();
}

// Returns the map and hands its spots back through `spots`. The two are separate objects in the
// scene, so the caller has to hide or show both; hiding the map alone leaves the spots active.
engine::GameObject* BuildRing(engine::Scene& scene, engine::Transform*& spots) {
    auto* map = engine::GameObject::create("Map_Ring", scene);
    Shape("Floor", map->transform(), PrimitiveType::Cylinder, {0, -0.04f, 0},
          {2 * kRingRadius, 0.1f, 2 * kRingRadius}, Paint(kRingFloor, "Ring Floor"));
    // The extra 0.05 leaves a narrow gap between the floor's edge and the wall's inner face, so
    // the two surfaces do not coincide.
    AddDodgeBulletsRim(map->transform(), {.innerRadius = kRingRadius + 0.05f});
    engine::markStatic(*map);
    auto* surface = map->addComponent<engine::NavMeshSurface>();
    // The figures' agents take their radius from the same constant, so the walkable area and the
    // agents stay matched when it changes.
    surface->agentRadius = kAgentRadius;
    // The round floor as three overlapping rectangles.
    surface->addWalkableBox({0, -0.05f, 0}, {10.4f, 0.1f, 10.4f});
    // The square above has its corners at 5.2 by 5.2 and the two long boxes at 6.8 by 2.8, each
    // about 7.35 from the middle. They thus stay within the round floor's 7.5; enlarging a box can
    // push its corners over the edge.
    surface->addWalkableBox({0, -0.05f, 0}, {13.6f, 0.1f, 5.6f});
    surface->addWalkableBox({0, -0.05f, 0}, {5.6f, 0.1f, 13.6f});

    auto* spotsObject = engine::GameObject::create("CannonPos_Ring", scene);
    spots = spotsObject->transform();
    for (int i = 0; i < kSpots; ++i) {
        // Steps of 30 degrees from +z towards +x: spot 0 lies at z = 8.3, spot 3 at x = 8.3 and
        // spot 6 at z = -8.3.
        const float a = 2 * 3.14159265f * i / kSpots;
        AddSpot(spots, i, {kRingSpotRadius * std::sin(a), 0, kRingSpotRadius * std::cos(a)}, kSpotTurns[i]);
    }
    return map;
}

// Follows the same contract as BuildRing: the map is returned, and its separate spots object comes
// back through `spots`.
engine::GameObject* BuildSquare(engine::Scene& scene, engine::Transform*& spots) {
    auto* map = engine::GameObject::create("Map_Square", scene);
    // Its top a centimetre above the grass, as the ring's is, so the two never show through each other.
    Shape("Floor", map->transform(), PrimitiveType::Box, {0, -0.04f, 0},
          {2 * kSquareHalf, 0.1f, 2 * kSquareHalf}, Paint(kSquareFloor, "Square Floor"));
    auto edge = Paint(kSquareEdge, "Square Edge");
    // The strips are 0.3 wide and centred 0.15 outside the floor, so their outer faces lie at 7.8.
    // A length of 15.6 reaches exactly that far on both ends and closes the corners.
    const float side = 2 * kSquareHalf + 0.6f;
    Shape("EdgeN", map->transform(), PrimitiveType::Box, {0, 0, kSquareHalf + 0.15f}, {side, 0.16f, 0.3f},
          edge);
    Shape("EdgeS", map->transform(), PrimitiveType::Box, {0, 0, -kSquareHalf - 0.15f}, {side, 0.16f, 0.3f},
          edge);
    Shape("EdgeE", map->transform(), PrimitiveType::Box, {kSquareHalf + 0.15f, 0, 0}, {0.3f, 0.16f, side},
          edge);
    Shape("EdgeW", map->transform(), PrimitiveType::Box, {-kSquareHalf - 0.15f, 0, 0}, {0.3f, 0.16f, side},
          edge);
    engine::markStatic(*map);
    auto* surface = map->addComponent<engine::NavMeshSurface>();
    surface->agentRadius = kAgentRadius;
    // Each side stops 0.2 short of the floor's edge: 15 - 0.4 = 14.6, or 7.3 from the middle.
    surface->addWalkableBox({0, -0.05f, 0}, {2 * kSquareHalf - 0.4f, 0.1f, 2 * kSquareHalf - 0.4f});

    // Side by side along the four sides, three a side, as the layout tool places a square.
    auto* spotsObject = engine::GameObject::create("CannonPos_Square", scene);
    spots = spotsObject->transform();
    // kSpots has to stay a multiple of four. The division drops a remainder, and then fewer spots
    // would be built than the indices listed for the cannon controller.
    const int perSide = kSpots / 4;
    // Each side is cut into equal stretches with a spot in the middle of each. With r = 8.3 and
    // three a side, a is about 5.53 and first 2.77, so `o - r` runs through -5.53, 0 and 5.53.
    const float r = kSquareSpotHalf, a = 2 * r / perSide, first = a * 0.5f;
    for (int k = 0; k < perSide; ++k) {
        const float o = first + a * k;
        // The indices go round the square the same way as round the ring: 0 to 2 along +z, 3 to 5
        // along +x, 6 to 8 along -z and 9 to 11 along -x. The objects are created in another
        // order, Pos_0, Pos_3, Pos_6, Pos_9, Pos_1 and so on, so a child's place under its parent
        // is not its index here.
        AddSpot(spots, k, {o - r, 0, r}, kSpotTurns[k]);
        AddSpot(spots, perSide + k, {r, 0, r - o}, kSpotTurns[perSide + k]);
        AddSpot(spots, 2 * perSide + k, {r - o, 0, -r}, kSpotTurns[2 * perSide + k]);
        AddSpot(spots, 3 * perSide + k, {-r, 0, o - r}, kSpotTurns[3 * perSide + k]);
    }
    return map;
}

void BuildSet(engine::Scene& scene) {
    arcade::AddSunlight(scene, kLightEuler);
    arcade::AddFloor(scene, kGameName, {8, 1, 8}, kGroundColour);
    // Thrown figures land on the ground.
    auto* ground = engine::GameObject::create("Ground", scene);
    // The box is 1 thick, so centred at -0.55 its top lies at -0.05, a little below the arena
    // floors, whose tops are at 0.01.
    ground->transform()->setPosition({0, -0.55f, 0});
    ground->addComponent<engine::BoxCollider>()->setSize({80, 1, 80});
}

// ---- Cannons and balls ---------------------------------------------------------------------------------

engine::Prefab CannonPrefab() {
    // The materials are made once, outside the lambda, and captured by it, so every cannon made
    // from one returned prefab shares them. Recolouring one cannon's material would therefore
    // recolour its fellows.
    auto body = Paint(kCannonBody, "Cannon");
    auto base = Paint(kCannonBase, "Cannon Base");
    return [body, base](engine::Transform* parent) {
        auto* cannon = engine::GameObject::create("Cannon", parent);
        auto* component = cannon->addComponent<Dodge_Bullets_Cannon>();
        Shape("Base", cannon->transform(), PrimitiveType::Cylinder, {0, 0.25f, 0}, {0.9f, 0.5f, 0.9f}, base);
        auto* barrel = Shape("Barrel", cannon->transform(), PrimitiveType::Cylinder, {0, kMuzzleHeight, 0.2f},
                             {0.42f, 0.55f, 0.42f}, body);
        // The cylinder's length runs along y until this quarter turn about x lays it along z. It
        // then reaches from about -0.08 to 0.48 along the cannon's forward.
        barrel->transform()->setLocalEulerAngles({90, 0, 0});  // lying along the cannon's forward
        Shape("Breech", cannon->transform(), PrimitiveType::Sphere, {0, kMuzzleHeight, -0.3f},
              {0.5f, 0.5f, 0.5f}, body);
        auto* muzzle = engine::GameObject::create("FiringPos", cannon->transform());
        // Ahead of the barrel's end at about 0.48: a ball of radius 0.18 centred here has its back
        // at 0.62, so it does not start inside the barrel.
        muzzle->transform()->setLocalPosition({0, kMuzzleHeight, 0.8f});
        component->FiringPos = muzzle->transform();
        // Switched off as the last step, so the caller gets a complete but inactive cannon and has
        // to activate it to use it.
        cannon->setActive(false);
        return cannon;
    };
}

// Works like CannonPrefab: one material is shared by the balls of a prefab, and each ball is
// handed over inactive.
engine::Prefab BallPrefab() {
    auto material = Paint(kBallColour, "Ball");
    return [material](engine::Transform* parent) {
        auto* ball = engine::GameObject::create("CannonBall", parent);
        auto* component = ball->addComponent<Dodge_Bullets_CannonBall>();
        component->Speed = kBallSpeed;
        Shape("Shell", ball->transform(), PrimitiveType::Sphere, {0, 0, 0}, {kBallSize, kBallSize, kBallSize},
              material);
        auto* trail = ball->addComponent<engine::Trail>();
        // At a speed of 7 a trail lasting 0.35 s is about 2.45 long, so changing kBallSpeed also
        // changes the trail's length.
        trail->time = 0.35f;
        trail->startWidth = 0.3f;
        trail->color = kTrailColour;
        // The same colour with an alpha of 0, so the tail fades out without shifting towards
        // another colour.
        trail->endColor = {kTrailColour.r, kTrailColour.g, kTrailColour.b, 0};
        component->TrailRenderer = trail;
        ball->setActive(false);
        return ball;
    };
}

// ---- Figures -------------------------------------------------------------------------------------------

template <class Kind>
Kind* BuildFigure(engine::Transform* parent, const std::string& name, Vec3 position,
                  const minigames::FigureStyle& style, float speed) {
    // Kind must have the fields Animator, NavAgent and RagdollSwitch. The animator and the ragdoll
    // are looked up on the figure that makeFigure returns, while the agent is added here.
    engine::GameObject* figure = minigames::makeFigure(parent, style);
    figure->setName(name);
    figure->transform()->setPosition(position);
    auto* agent = figure->addComponent<engine::NavMeshAgent>();
    agent->speed = speed;
    agent->acceleration = 20;
    agent->angularSpeed = 540;
    agent->radius = kAgentRadius;
    agent->height = style.height;
    // The maps are inactive at this stage and have not built their walkable floors, so an enabled
    // agent would have nothing to stand on. Whoever starts play has to enable it.
    agent->setEnabled(false);  // on the floor when play begins
    auto* kind = figure->addComponent<Kind>();
    kind->Animator = figure->getComponent<engine::Animator>();
    kind->NavAgent = agent;
    kind->RagdollSwitch = figure->getComponent<engine::Ragdoll>();
    return kind;
}

Dodge_Bullets_Player* BuildPlayer(engine::Transform* parent) {
    auto* player =
        BuildFigure<Dodge_Bullets_Player>(parent, "Player", kPlayerStart, kPlayerStyle, kPlayerSpeed);
    auto glow = Paint(kProtectionColour, "Protection");
    glow->transparent = true;
    // Centred at 0.95 and 2.1 high, the bubble spans -0.1 to 2.0 and so encloses the figure of 1.8
    // from feet to head. As a child of the player it moves along without further code.
    auto* bubble = Shape("Protection", player->transform(), PrimitiveType::Sphere, {0, 0.95f, 0},
                         {1.5f, 2.1f, 1.5f}, glow);
    bubble->setActive(false);
    player->Protection = bubble;
    arcade::AddPlayerMarker(player->gameObject(), {.headHeight = kPlayerStyle.height});
    return player;
}

std::vector<engine::Ref<Dodge_Bullets_Enemy>> BuildEnemies(engine::Transform* parent) {
    std::vector<engine::Ref<Dodge_Bullets_Enemy>> enemies;
    for (int i = 0; i < kEnemies; ++i) {
        // The half step keeps the places straight ahead of and behind the middle free: the six
        // enemies stand at 30, 90, 150, 210, 270 and 330 degrees.
        const float a = 2 * 3.14159265f * (i + 0.5f) / kEnemies;
        // The three body colours repeat in turn, so enemies 0 and 3 look alike, and kEnemies can
        // grow without adding colours.
        minigames::FigureStyle style{kEnemyBodies[static_cast<size_t>(i) % kEnemyBodies.size()],
                                     kPlayerStyle.head, kEnemyLimbs, 1.75f};
        auto* enemy = BuildFigure<Dodge_Bullets_Enemy>(
            parent, "Enemy_" + std::to_string(i), {kEnemyRing * std::sin(a), 0, kEnemyRing * std::cos(a)},
            style, kEnemySpeed);
        enemy->TimeRandom = kEnemyTimeRandom;
        enemy->Radius = kEnemyRadius;
        // A yaw of `a` would face outwards, so half a turn is added to face the middle. Enemy 1 at
        // x = 3.6 has a = 90 degrees and gets 270, which looks along -x.
        enemy->transform()->setLocalEulerAngles({0, 180.0f + a * 180.0f / 3.14159265f, 0});
        enemies.emplace_back(enemy);
    }
    return enemies;
}

// ---- Camera --------------------------------------------------------------------------------------------

Dodge_Bullets_Camera* BuildCamera(engine::Scene& scene, engine::SplineComponent*& path) {
    auto* pathObject = engine::GameObject::create("CameraPath", scene);
    path = pathObject->addComponent<engine::SplineComponent>();
    std::vector<Vec3> points;
    // The path is written relative to the player's start, so moving kPlayerStart moves the whole
    // approach with it. With a start at z = -1 the last point (0, 18.5, -12.5) becomes (0, 18.5,
    // -13.5) in the world.
    for (const Vec3& p : kCameraPath) points.push_back(p + kPlayerStart);
    path->path.setPoints(points);

    auto* cameraObject = engine::GameObject::create("Main Camera", scene);
    cameraObject->setTag("MainCamera");
    cameraObject->transform()->setPosition(points.front());
    cameraObject->transform()->lookAt(kPlayerStart);
    auto* camera = cameraObject->addComponent<engine::Camera>();
    camera->fieldOfView = kFieldOfView;
    camera->depth = kCameraDepth;
    camera->clearColor = kSky;
    camera->farClip = 200;
    auto* rig = cameraObject->addComponent<Dodge_Bullets_Camera>();
    // The rig is given the same values that the camera component was set to above. Change them
    // through the constants, so that the two places cannot drift apart.
    arcade::SetUpRig(*rig, camera, {kFieldOfView, kCameraDepth, kSky, kSmoothTimePos, kSmoothTimeQua});
    return rig;
}

// ---- Interface -----------------------------------------------------------------------------------------

Dodge_Bullets_UI* BuildInterface() {
    engine::GameObject* canvas = engine::createCanvas("Dodge_Bullets_UI");
    auto* ui = canvas->addComponent<Dodge_Bullets_UI>();

    engine::RectTransform* stickArea = engine::createRect(
        "VariableJoystick", canvas->transform(), kStickPlace.anchor, kStickPlace.position, kStickPlace.size);
    auto* stick = stickArea->gameObject()->addComponent<engine::VariableJoystick>();
    stick->setMode(engine::JoystickType::Dynamic);
    stick->backgroundRadius = 150;
    stick->handleRadius = 62;
    ui->VariableJoystick = stick;

    ui->PlayTime = minigames::LabelledPanel("PlayTimePanel", "PlayTime", canvas->transform(), kClockPlace,
                                            {kLabelPanel, 40, kClockFontSize})
                       .label;

    engine::RectTransform* countdown =
        engine::createRect("CountdownBox", canvas->transform(), kCountdownPlace.anchor,
                           kCountdownPlace.position, kCountdownPlace.size);
    ui->CountdownTime =
        minigames::FillLabel("CountdownTime", countdown->transform(), kCountdownFontSize, kCountdownColour);

    // The hand draws a figure of eight over the stick area: "drag here".
    engine::RectTransform* hintRoot = engine::createStretchedRect("InfinityUI", canvas->transform());
    engine::RectTransform* hand = engine::createRect("Hand", hintRoot->transform(), kHintPlace.anchor,
                                                     kHintPlace.position, kHintPlace.size);
    auto* handImage = hand->gameObject()->addComponent<engine::Image>();
    handImage->setTexture(DodgeBulletsHandPicture());
    // The hand lies over the joystick's area; as a raycast target it could take the touches meant
    // for the stick.
    handImage->raycastTarget = false;
    auto* hint = hintRoot->gameObject()->addComponent<InfinityUI>();
    hint->Hand = hand;
    hint->Speed = kHintSpeed;
    std::vector<Vec3> loop;
    // Runs to 24 inclusive, so that the last of the 25 points falls on the first and the loop
    // closes without a jump.
    for (int i = 0; i <= 24; ++i) {
        const float t = 2 * 3.14159265f * i / 24;
        // The sideways swing has one period and the upward one two, which makes the crossing in
        // the middle. Point 3 is at about (156, 530) and point 6 at (220, 420). The centre height
        // of 420 repeats kHintPlace, so change the two together.
        loop.push_back({220 * std::sin(t), 420 + 110 * std::sin(2 * t), 0});
    }
    hint->Path = engine::SplinePath(loop);
    kit::HintLine("HintLine", hintRoot->transform(), kHintLinePlace, kit::Key("dodgebullets.hint"),
                  kHintLineFontSize);
    ui->InfinityUI = hint;
    return ui;
}

}  // namespace

void buildDodgeBulletsScene(engine::Scene& scene) {
    addQuickStart(scene);
    BuildSet(scene);

    engine::Transform* ringSpots = nullptr;
    engine::Transform* squareSpots = nullptr;
    engine::GameObject* ring = BuildRing(scene, ringSpots);
    engine::GameObject* square = BuildSquare(scene, squareSpots);
    // Only the chosen map is shown (the cannon controller's Init), so neither builds its floor before then.
    for (engine::GameObject* map : {ring, square, ringSpots->gameObject(), squareSpots->gameObject()})
        map->setActive(false);

    auto* cannonsObject = engine::GameObject::create("DodgeBulletsCannonController", scene);
    auto* cannons = cannonsObject->addComponent<Dodge_Bullets_CannonController>();
    auto* cannonPool = engine::GameObject::create("Cannons", scene);
    auto* ballPool = engine::GameObject::create("CannonBalls", scene);
    // Each list starts with a single instance, created under its own pool object so that cannons
    // and balls stay grouped in the scene.
    cannons->Cannons = {
        engine::instantiate(CannonPrefab(), cannonPool->transform())->getComponent<Dodge_Bullets_Cannon>()};
    cannons->CannonBalls = {
        engine::instantiate(BallPrefab(), ballPool->transform())->getComponent<Dodge_Bullets_CannonBall>()};
    cannons->Maps = {ring, square};
    cannons->CannonPosMaps = {ringSpots->gameObject(), squareSpots->gameObject()};
    // Lists the indices 0 to 11, so every spot is in use. Both maps get a copy of this one value;
    // to leave out a spot on one map, give that map a list of its own.
    Dodge_Bullets_CannonPos allSpots;
    for (int i = 0; i < kSpots; ++i) allSpots.ListIndexUse.push_back(i);
    cannons->ListDodgeBulletsCannonPos = {allSpots, allSpots};
    cannons->MaxTime = PauseCurve();

    auto* figures = engine::GameObject::create("Figures", scene);
    Dodge_Bullets_Player* player = BuildPlayer(figures->transform());
    auto enemies = BuildEnemies(figures->transform());

    engine::SplineComponent* path = nullptr;
    Dodge_Bullets_Camera* rig = BuildCamera(scene, path);
    rig->Target = player->transform();
    Dodge_Bullets_UI* ui = BuildInterface();

    auto* game = engine::GameObject::create("Dodge_Bullets_Controller", scene)
                     ->addComponent<Dodge_Bullets_Controller>();
    game->HaveRevive = true;
    game->Spline = path;
    game->Camera = rig;
    // The vector is moved from here, so `enemies` must not be read after this line.
    game->Enemies = std::move(enemies);
    game->Player = player;
    game->UI = ui;
    game->DodgeBulletsCannonController = cannons;
    // The held ball gets a material of its own in the flying balls' colour, so it looks like them
    // without sharing their material object.
    game->LossView = BuildDodgeBulletsLossView(scene, Paint(kBallColour, "Struck Ball"), kBallSize);
    game->Force = kForce;
    game->TimeWaiting = kTimeWaiting;
    game->MaxMap = kMaxMap;
    game->BaseTime = kBaseTime;
    game->MaxTime = kMaxTime;
    game->ListStartMaps = kListStartMaps;

    arcade::AddAutoplayBot<Dodge_Bullets_Bot>(scene, "Dodge_Bullets_Bot");
}
