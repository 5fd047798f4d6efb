#include "minigames/arcade/memorize/scene.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "minigames/arcade/common/scene_parts.h"
#include "minigames/arcade/memorize/bot.h"
#include "minigames/arcade/memorize/camera.h"
#include "minigames/arcade/memorize/controller.h"
#include "minigames/arcade/memorize/item.h"
#include "minigames/arcade/memorize/lamp_glow.h"
#include "minigames/arcade/memorize/ui.h"
#include "minigames/arcade/memorize/ui_item.h"
#include "minigames/common/figure.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "shell/boot/quick_start.h"
#include "shell/interface/cue_pictures.h"
#include "shell/interface/ui_kit.h"
#include "shell/text/language.h"

namespace {

using arcade::Shape;
using engine::Color;
using engine::Vec2;
using engine::Vec3;

constexpr const char* kGameName = "Memorize";  // begins the names of the shared parts' materials

// ---- Designer values of Memorize -------------------------------------------------------------------------
// Level 0 asks for 2 waves of 3 lamps; the sequences grow by one lamp every two levels, and a wave is added
// at levels 1, 4 and 7: from level 10 on every level is 5 waves of 8 lamps.
const std::vector<int> kListLightsBylevel = {3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8};
const std::vector<int> kListWavesBylevel = {2, 3, 3, 3, 4, 4, 4, 5};
constexpr float kTimeMoveCamera = 1.5f;   // camera swing, figure turn, and each result step
constexpr float kTimeWaiting = 1.0f;      // the lamps' rise
constexpr float kTimeDelayLight = 0.7f;   // before the first flash and between flashes
constexpr float kTimeSmoothDamp = 0.04f;  // the press of a lamp
constexpr float kSmoothTimePos = 0.45f;
constexpr float kSmoothTimeQua = 3.5f;
const std::vector<std::string> kMessages = {"memorize.watch", "memorize.repeat"};  // keys of the text table

// The lamps, by number: 1 red, 2 yellow, 3 green. Colours[0] is the empty mark.
const Color kLampColours[3] = {{0.95f, 0.20f, 0.18f, 1}, {1.00f, 0.80f, 0.10f, 1}, {0.18f, 0.82f, 0.32f, 1}};
const Color kEmptyMark{0.86f, 0.88f, 0.93f, 1};
constexpr float kLampDim = 0.6f;      // an unlit bulb shows this share of its colour
constexpr float kGlowSeconds = 0.5f;  // a flash's light fades out over this
constexpr float kHaloAlpha = 0.4f;

// The set: a round stage with the lamps in a row on posts and the figure behind them.
constexpr float kLampSpacing = 1.35f;
constexpr float kSignSize = 0.4f;     // the lamp's sign on the front of its cup
constexpr float kSignAhead = 0.05f;   // clear of the cup's curve
constexpr float kLampHeight = 1.25f;  // height of a risen bulb's centre
constexpr float kBulbSize = 0.62f;
constexpr float kPostSize = 0.2f;
constexpr float kCupSize = 0.82f;
constexpr float kCupHeight = 0.5f;  // deep enough to hide a sunk bulb
constexpr float kCupTop = kLampHeight - 0.12f;
constexpr float kStageHeight = 0.25f;
constexpr float kStageSize = 7.0f;
const Vec3 kPlayerPosition{0, kStageHeight, 2.5f};
const Color kFloorColour{0.30f, 0.36f, 0.58f, 1};
const Color kStageColour{0.95f, 0.90f, 0.80f, 1};
const Color kStageRimColour{0.80f, 0.55f, 0.35f, 1};
const Color kPostColour{0.22f, 0.24f, 0.32f, 1};
const Color kCupColour{0.36f, 0.38f, 0.48f, 1};
const Color kSky{0.50f, 0.62f, 0.92f, 1};
const minigames::FigureStyle kPlayerStyle{
    {0.20f, 0.45f, 0.92f, 1}, {0.96f, 0.8f, 0.66f, 1}, {0.14f, 0.18f, 0.26f, 1}, 1.8f};
const Vec3 kLightEuler{50, 150, 0};  // from behind the camera's views, so the lamps face the light

// The camera's views: (position, point looked at). Before the start and after a win the camera faces the
// figure with the lamps behind it, from high and a little to the side so the figure hides none of them;
// while playing it looks over the figure's head at the lamps.
constexpr float kFieldOfView = 50.0f;
constexpr float kCameraDepth = 1.0f;  // above the main scene's camera
const arcade::ViewPoint kWinView{{1.4f, 4.0f, 8.0f}, {0.15f, 1.3f, 2.0f}};
const arcade::ViewPoint kGamePlayView{{0, 5.4f, 7.2f}, {0, 0.8f, 0.9f}};
const arcade::ViewPoint kLoseView{{3.0f, 2.6f, 6.2f}, {0, 0.7f, 2.5f}};
const arcade::CameraLook kCamera{kFieldOfView, kCameraDepth, kSky, kSmoothTimePos, kSmoothTimeQua};

// A flash's particles: sparks in the lamp's colour and white glitter.
constexpr int kSparkCount = 26;
constexpr int kGlitterCount = 14;

// The lose effect: a red burst over the figure and a red splash at its feet.
const Color kEffectColour{0.85f, 0.05f, 0.05f, 1};
const Color kSplashColour{0.70f, 0.02f, 0.02f, 0.85f};
constexpr float kSplashSize = 1.9f;
const arcade::LoseEffectLook kLoseEffect{kEffectColour, kSplashColour, kSplashSize};

// Labels and marks (canvas units of the 1080 x 1920 portrait canvas), below the overlay's top bar.
const Color kPanelColour{1.0f, 0.98f, 0.94f, 0.94f};
const Color kInk{0.15f, 0.16f, 0.22f, 1};
const Color kMarkRing{0.15f, 0.16f, 0.22f, 0.85f};
const Color kMessagePanel{0.08f, 0.10f, 0.22f, 0.78f};
const Color kMessageColour{1, 1, 1, 1};
constexpr float kWaveTop = -230;   // the wave pill's centre, from the top
constexpr float kMarksTop = -370;  // the marks row's centre, from the top
constexpr float kMarkSize = 92;
constexpr float kMarkSpacing = 116;
constexpr float kMarkRowWidth = 1000;
constexpr float kMessageBottom = 270;  // the message's centre, from the bottom
// -----------------------------------------------------------------------------------------------------------

Color Scaled(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

void BuildSet(engine::Scene& scene) {
    arcade::AddSunlight(scene, kLightEuler);
    arcade::AddFloor(scene, kGameName, {5, 1, 5}, kFloorColour);

    auto* stage = engine::GameObject::create("Stage", scene);
    Shape("Rim", stage->transform(), engine::PrimitiveType::Cylinder, {0, kStageHeight * 0.5f - 0.02f, 0},
          {kStageSize + 0.3f, kStageHeight * 0.5f - 0.02f, kStageSize + 0.3f},
          engine::Material::make(kStageRimColour, "Memorize Stage Rim"));
    Shape("Top", stage->transform(), engine::PrimitiveType::Cylinder, {0, kStageHeight * 0.5f, 0},
          {kStageSize, kStageHeight * 0.5f, kStageSize},
          engine::Material::make(kStageColour, "Memorize Stage"));
    engine::markStatic(*stage);
}

// Lamp `number`'s sign on the front of its cup, in the lamp's colour: the marks show the same sign, so a
// player tells the lamps apart by shape as well as colour.
void BuildLampSign(engine::Transform* post, int number) {
    auto look =
        engine::Material::make(kLampColours[number - 1], "Memorize Lamp Sign " + std::to_string(number));
    look->texture = pictures::LampSignCue(number);
    look->transparent = true;
    look->unlit = true;
    engine::GameObject* sign =
        Shape("Sign", post, engine::PrimitiveType::Quad,
              {0, kCupTop - kCupHeight * 0.5f, kCupSize * 0.5f + kSignAhead}, Vec3(kSignSize), look);
    sign->transform()->setLocalEulerAngles({0, 180, 180});  // facing the camera, upright
}

// The posts the lamps stand on, with the cup each bulb rises out of.
void BuildPosts(engine::Scene& scene) {
    auto* posts = engine::GameObject::create("Posts", scene);
    auto post = engine::Material::make(kPostColour, "Memorize Post");
    auto cup = engine::Material::make(kCupColour, "Memorize Cup");
    const float postHeight = kCupTop - kCupHeight - kStageHeight;
    for (int k = 0; k < Memorize_Controller::kLampCount; ++k) {
        const float x = (1 - k) * kLampSpacing;
        auto* one = engine::GameObject::create("Post_" + std::to_string(k + 1), posts->transform());
        one->transform()->setLocalPosition({x, 0, 0});
        Shape("Foot", one->transform(), engine::PrimitiveType::Cylinder, {0, kStageHeight + 0.04f, 0},
              {0.55f, 0.04f, 0.55f}, post);
        Shape("Pole", one->transform(), engine::PrimitiveType::Cylinder,
              {0, kStageHeight + postHeight * 0.5f, 0}, {kPostSize, postHeight * 0.5f, kPostSize}, post);
        Shape("Cup", one->transform(), engine::PrimitiveType::Cylinder, {0, kCupTop - kCupHeight * 0.5f, 0},
              {kCupSize, kCupHeight * 0.5f, kCupSize}, cup);
        BuildLampSign(one->transform(), k + 1);  // post k holds lamp k + 1
    }
    engine::markStatic(*posts);
}

// A lamp's flash: `count` sparks of `size` thrown every way at about `speed`.
engine::ParticleBurstSettings Flash(int count, float speed, float size, Color colour) {
    return {.count = count,
            .speed = speed,
            .spreadAngle = 180,
            .lifetime = 0.6f,
            .gravity = 2.5f,
            .size = size,
            .color = colour,
            .playOnEnable = false};
}

// Lamp number `val`, sunk into its cup until the level starts; named so a script can tap it.
Memorize_Item* BuildLamp(engine::Transform* lamps, int val) {
    const Color colour = kLampColours[val - 1];
    auto* object = engine::GameObject::create("Memorize_Item_" + std::to_string(val), lamps);
    // The views look along -z, so lamp 1 (red) stands at +x to be seen on the left, as the marks read.
    object->transform()->setLocalPosition({(2 - val) * kLampSpacing, -Memorize_Controller::kRiseDepth, 0});
    auto* collider = object->addComponent<engine::SphereCollider>();
    collider->setRadius(kBulbSize * 0.75f);  // a little larger than the bulb: easy to hit with a finger

    auto* bulb = Shape("Bulb", object->transform(), engine::PrimitiveType::Sphere, {0, 0, 0}, Vec3(kBulbSize),
                       engine::Material::make(Scaled(colour, kLampDim), "Memorize Bulb"));
    auto halo = engine::Material::make({colour.r, colour.g, colour.b, 0}, "Memorize Halo");
    halo->transparent = true;
    halo->unlit = true;
    auto* haloShell =
        Shape("Halo", bulb->transform(), engine::PrimitiveType::Sphere, {0, 0, 0}, Vec3(1.45f), halo);

    auto* sparks = engine::GameObject::create("Particles", object->transform());
    auto* burst = engine::addParticleBurst(sparks, Flash(kSparkCount, 4.0f, 0.1f, colour));
    engine::addParticleBurst(engine::GameObject::create("Glitter", sparks->transform()),
                             Flash(kGlitterCount, 2.2f, 0.06f, Color::white()));

    auto* lamp = object->addComponent<Memorize_Item>();
    lamp->Val = val;
    lamp->Sphere = bulb->transform();
    lamp->ParticleSystem = burst;
    lamp->TimeSmoothDamp = kTimeSmoothDamp;

    auto* glow = object->addComponent<Memorize_LampGlow>();
    glow->Bulb = bulb->getComponent<engine::MeshRenderer>();
    glow->Halo = haloShell->getComponent<engine::MeshRenderer>();
    glow->DimColor = Scaled(colour, kLampDim);
    glow->LitColor = colour;
    glow->HaloAlpha = kHaloAlpha;
    glow->Seconds = kGlowSeconds;
    return lamp;
}

// A progress mark: a dark ring round the coloured slot; the interface copies it for longer sequences.
engine::Prefab MarkPrefab() {
    return [](engine::Transform* parent) {
        engine::Image* ring = kit::Panel("Mark", parent, {{0.5f, 0.5f}, {0, 0}, {kMarkSize, kMarkSize}},
                                         kMarkRing, kMarkSize * 0.5f);
        ring->raycastTarget = false;  // taps go through to the lamps
        const float inner = kMarkSize * 0.78f;
        engine::Image* slot = kit::Panel("Color", ring->transform(), {{0.5f, 0.5f}, {0, 0}, {inner, inner}},
                                         kEmptyMark, inner * 0.5f);
        slot->raycastTarget = false;
        engine::Image* sign = kit::Icon("Cue", slot->transform(),
                                        {{0.5f, 0.5f}, {0, 0}, {inner * 0.6f, inner * 0.6f}}, nullptr);
        sign->color = kInk;
        sign->raycastTarget = false;
        sign->gameObject()->setActive(false);
        auto* mark = ring->gameObject()->addComponent<Memorize_UI_Item>();
        mark->Color = slot;
        mark->Sign = sign;
        return ring->gameObject();
    };
}

Memorize_UI* BuildInterface() {
    engine::GameObject* canvas = engine::createCanvas("Memorize_UI");
    auto* ui = canvas->addComponent<Memorize_UI>();
    engine::Transform* root = canvas->transform();

    engine::Image* wave =
        kit::Panel("WavePanel", root, {{0.5f, 1}, {0, kWaveTop}, {330, 100}}, kPanelColour, 50);
    wave->raycastTarget = false;
    kit::Label("WaveCaption", wave->transform(), {{0, 0.5f}, {34, 0}, {130, 90}}, kit::Key("memorize.wave"),
               52, kInk);
    ui->WaveInfo = kit::Label("WaveInfo", wave->transform(), {{1, 0.5f}, {-34, 0}, {150, 90}}, "", 60, kInk);

    engine::RectTransform* row =
        kit::Rect("Marks", root, {{0.5f, 1}, {0, kMarksTop}, {kMarkRowWidth, kMarkSize}});
    engine::GameObject* firstMark = engine::instantiate(MarkPrefab(), row->transform());
    ui->MemorizeUIItems = {firstMark->getComponent<Memorize_UI_Item>()};
    ui->MarkSpacing = kMarkSpacing;
    ui->MarkRowWidth = kMarkRowWidth;

    engine::Image* panel =
        kit::Panel("MessagePanel", root, {{0.5f, 0}, {0, kMessageBottom}, {900, 130}}, kMessagePanel, 50);
    panel->raycastTarget = false;
    ui->MessagePanel = panel->gameObject();
    ui->Message =
        kit::Label("Message", root, {{0.5f, 0}, {0, kMessageBottom}, {880, 120}}, "", 60, kMessageColour);

    ui->Colors = {kEmptyMark, kLampColours[0], kLampColours[1], kLampColours[2]};
    ui->LampSign = pictures::LampSignCue;
    for (const std::string& key : kMessages) ui->Messages.push_back(lang::Tr(key));
    return ui;
}

}  // namespace

void buildMemorizeScene(engine::Scene& scene) {
    addQuickStart(scene);
    BuildSet(scene);
    BuildPosts(scene);

    auto* lamps = engine::GameObject::create("Lamps", scene);
    lamps->transform()->setPosition({0, kLampHeight, 0});
    std::vector<engine::Ref<Memorize_Item>> memorizeItems;
    for (int val = 1; val <= Memorize_Controller::kLampCount; ++val)
        memorizeItems.emplace_back(BuildLamp(lamps->transform(), val));

    const auto stage = arcade::BuildStage<Memorize_Camera>(
        scene, kGameName,
        {kPlayerPosition, kPlayerStyle, kLoseEffect, kWinView, kGamePlayView, kLoseView, kCamera});

    Memorize_UI* ui = BuildInterface();

    auto* game =
        engine::GameObject::create("Memorize_Controller", scene)->addComponent<Memorize_Controller>();
    game->HaveRevive = false;  // nothing restarts on a revive
    game->ListLightsBylevel = kListLightsBylevel;
    game->ListWavesBylevel = kListWavesBylevel;
    game->TimeMoveCamera = kTimeMoveCamera;
    game->TimeWaiting = kTimeWaiting;
    game->TimeDelayLight = kTimeDelayLight;
    game->UI = ui;
    game->MemorizeItems = memorizeItems;
    arcade::HandStageTo(*game, stage);

    arcade::AddAutoplayBot<Memorize_Bot>(scene, "Memorize_Bot");
}
