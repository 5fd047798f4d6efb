#include "minigames/arcade/matchtwo/scene.h"

#include <memory>
#include <string>

#include "minigames/arcade/common/scene_parts.h"
#include "minigames/arcade/matchtwo/bot.h"
#include "minigames/arcade/matchtwo/camera.h"
#include "minigames/arcade/matchtwo/controller.h"
#include "minigames/arcade/matchtwo/item.h"
#include "minigames/arcade/matchtwo/match_pop.h"
#include "minigames/arcade/matchtwo/pictures.h"
#include "minigames/arcade/matchtwo/ui.h"
#include "minigames/common/figure.h"
#include "minigames/common/labels.h"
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
#include "shell/interface/ui_kit.h"
#include "shell/text/language.h"

namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

constexpr const char* kGameName = "MatchTwo";  // begins the names of the shared parts' materials

// ---- Designer values of Match Two ------------------------------------------------------------------------
// Level 0 is a 4 x 2 board with 40 s; every level won adds a row and 4 s, up to 4 x 6 with 60 s (level 6).
constexpr int kBaseRow = 2;
constexpr int kIncreaseRowByLevel = 1;
constexpr int kMaxRow = 6;
constexpr int kBaseTime = 40;
constexpr int kIncreaseTimeByLevel = 4;
constexpr int kMaxTime = 60;
constexpr int kNumberColumn = 4;
constexpr float kTimeMoveCamera = 1.5f;  // camera swing, figure turn, and each result step
constexpr float kTimeWaiting = 5.0f;     // the pictures stay open for the countdown 4, 3, 2, 1
constexpr float kDistance = 1.0f;        // cell spacing
constexpr float kTimeAnim = 0.25f;       // one swing of a lid
constexpr float kSmoothTimePos = 0.45f;
constexpr float kSmoothTimeQua = 3.5f;
constexpr const char* kHintText = "matchtwo.hint";  // a key of the text table

// Cells: a tray, the picture lying on it, and a lid hinged at the tray's left edge.
constexpr float kCellSize = 0.9f;
constexpr float kTrayHeight = 0.05f;
constexpr float kPictureSize = 0.78f;
constexpr float kLidThickness = 0.045f;
constexpr float kLidSize = 0.88f;
const Color kTrayColour{0.30f, 0.20f, 0.14f, 1};

// The set: a floor, the table whose top carries the board, the figure at its far end.
constexpr float kTableTop = 0.9f;  // height of the board
const Vec3 kTableSize{5.0f, 0.14f, 7.0f};
constexpr float kTableLeg = 0.18f;
const Vec3 kPlayerPosition{0, 0, 4.3f};
const Color kFloorColour{0.47f, 0.70f, 0.62f, 1};
const Color kTableColour{0.78f, 0.55f, 0.33f, 1};
const Color kLegColour{0.52f, 0.34f, 0.2f, 1};
const Color kSky{0.55f, 0.78f, 0.95f, 1};
const minigames::FigureStyle kPlayerStyle{
    {0.10f, 0.62f, 0.52f, 1}, {0.96f, 0.8f, 0.66f, 1}, {0.14f, 0.18f, 0.26f, 1}, 1.8f};
const Vec3 kLightEuler{62, 165, 0};  // from high behind the camera of the win view

// The camera's views: (position, point looked at). Before the start and after a win the camera faces the
// figure with the table behind it; while playing it rises behind the figure and looks over its head down
// at the board, so the swing between the two is short and always shows the table.
constexpr float kFieldOfView = 45.0f;
constexpr float kCameraDepth = 1.0f;  // above the main scene's camera
const arcade::ViewPoint kWinView{{0, 2.9f, 9.0f}, {0, 1.15f, 3.3f}};
const arcade::ViewPoint kGamePlayView{{0, 9.6f, 9.2f}, {0, kTableTop, -0.6f}};
const arcade::ViewPoint kLoseView{{2.2f, 3.6f, 9.6f}, {0, 0.9f, 3.8f}};
const arcade::CameraLook kCamera{kFieldOfView, kCameraDepth, kSky, kSmoothTimePos, kSmoothTimeQua};

// The lose effect: a red burst over the figure and a red splash at its feet.
const Color kEffectColour{0.85f, 0.05f, 0.05f, 1};
const Color kSplashColour{0.70f, 0.02f, 0.02f, 0.85f};
constexpr float kSplashSize = 1.3f;
const arcade::LoseEffectLook kLoseEffect{kEffectColour, kSplashColour, kSplashSize};

// Labels, in canvas units of the 1080 x 1920 portrait canvas: the clock right of the shell's level label,
// the hint under the top bar above the figure, the countdown under the clock, right of the hint and clear of
// the cards.
using kit::Place;
const Place kClockPlace{{1, 1}, {-24, -40}, {270, 110}};
const Place kHintPlace{{0.5f, 1}, {0, -215}, {700, 120}};
const Place kCountdownPlace{{1, 1}, {-24, -170}, {200, 280}};
constexpr int kClockFontSize = 72;
constexpr int kHintFontSize = 62;
constexpr int kCountdownFontSize = 240;
const Color kLabelPanel{0.08f, 0.10f, 0.22f, 0.72f};
const Color kClockColour{1, 1, 1, 1};
const Color kCountdownColour{1.0f, 0.86f, 0.16f, 1};
const Color kHintColour{1, 1, 1, 1};
// -----------------------------------------------------------------------------------------------------------

using arcade::Box;

// A cell of the board; the controller copies it for every further cell.
engine::Prefab CellPrefab() {
    auto tray = engine::Material::make(kTrayColour, "MatchTwo Tray");
    auto lid = engine::Material::make(Color::white(), "MatchTwo Lid");
    lid->texture = MatchTwoLidPicture();
    return [tray, lid](engine::Transform* parent) {
        auto* cell = engine::GameObject::create("MatchTwo_Item_0", parent);
        auto* item = cell->addComponent<MatchTwo_Item>();
        item->TimeAnim = kTimeAnim;
        auto* collider = cell->addComponent<engine::BoxCollider>();
        collider->setSize({kCellSize, 0.2f, kCellSize});
        collider->setCenter({0, 0.1f, 0});

        Box("Tray", cell->transform(), {0, kTrayHeight * 0.5f, 0}, {kCellSize, kTrayHeight, kCellSize}, tray);
        auto* picture = engine::GameObject::create("Picture", cell->transform());
        picture->transform()->setLocalPosition({0, kTrayHeight + 0.004f, 0});
        // Lying face up, its top away from the figure, so it reads upright over the figure's shoulder.
        picture->transform()->setLocalEulerAngles({90, 180, 0});
        item->SpriteRenderer = picture->addComponent<engine::SpriteRenderer>();

        // Hinged at the left edge, so turning the hinge about z lifts the lid up and over to the left.
        auto* hinge = engine::GameObject::create("Lid", cell->transform());
        hinge->transform()->setLocalPosition({-kLidSize * 0.5f, kTrayHeight + 0.012f, 0});
        engine::GameObject* board =
            Box("LidBoard", hinge->transform(), {kLidSize * 0.5f, kLidThickness * 0.5f, 0},
                {kLidSize, kLidThickness, kLidSize}, lid);
        board->transform()->setLocalEulerAngles({0, 180, 0});  // its mark upright, like the pictures
        item->Rotate = hinge->transform();
        // A matched pair flashes and pops: a white sheet just over the picture, faded per cell.
        auto* pop = cell->addComponent<MatchTwo_MatchPop>();
        pop->FlashLook = engine::Material::make(Color{1, 1, 1, 0}, "MatchTwo Flash");
        pop->FlashLook->transparent = true;
        pop->Flash = Box("Flash", cell->transform(), {0, kTrayHeight + 0.03f, 0},
                         {kCellSize, 0.01f, kCellSize}, pop->FlashLook);
        pop->Flash->setActive(false);
        return cell;
    };
}

std::vector<engine::Sprite> BoardPictures() {
    std::vector<engine::Sprite> sprites;
    for (const auto& texture : MatchTwoPictures())
        sprites.push_back(engine::Sprite::fromTexture(texture, kMatchTwoPictureSize / kPictureSize));
    return sprites;
}

void BuildSet(engine::Scene& scene) {
    arcade::AddSunlight(scene, kLightEuler);
    arcade::AddFloor(scene, kGameName, {4, 1, 4}, kFloorColour);

    auto* table = engine::GameObject::create("Table", scene);
    auto wood = engine::Material::make(kTableColour, "MatchTwo Table");
    auto legs = engine::Material::make(kLegColour, "MatchTwo Table Legs");
    Box("Top", table->transform(), {0, kTableTop - kTableSize.y * 0.5f, 0}, kTableSize, wood);
    const float legHeight = kTableTop - kTableSize.y;
    for (const float x : {-1.0f, 1.0f})
        for (const float z : {-1.0f, 1.0f})
            Box("Leg", table->transform(),
                {x * (kTableSize.x * 0.5f - kTableLeg), legHeight * 0.5f,
                 z * (kTableSize.z * 0.5f - kTableLeg)},
                {kTableLeg, legHeight, kTableLeg}, legs);
    engine::markStatic(*table);
}

// A rounded dark backing for labels; taps go through it to the board.
engine::Image* Panel(const char* name, engine::Transform* parent, const Place& place) {
    engine::RectTransform* rect = engine::createRect(name, parent, place.anchor, place.position, place.size);
    auto* image = rect->gameObject()->addComponent<engine::Image>();
    image->setTexture(MatchTwoPanelPicture(place.size.x / place.size.y));
    image->color = kLabelPanel;
    image->raycastTarget = false;
    return image;
}

MatchTwo_UI* BuildLabels() {
    engine::GameObject* canvas = engine::createCanvas("MatchTwo_UI");
    auto* ui = canvas->addComponent<MatchTwo_UI>();

    engine::Image* clock = Panel("PlayTimePanel", canvas->transform(), kClockPlace);
    ui->PlayTime = minigames::FillLabel("PlayTime", clock->transform(), kClockFontSize, kClockColour);

    engine::RectTransform* countdown =
        engine::createRect("CountdownBox", canvas->transform(), kCountdownPlace.anchor,
                           kCountdownPlace.position, kCountdownPlace.size);
    ui->CountdownTime =
        minigames::FillLabel("CountdownTime", countdown->transform(), kCountdownFontSize, kCountdownColour);
    ui->CountdownTime->gameObject()->setActive(false);

    engine::Image* hint = Panel("Hint", canvas->transform(), kHintPlace);
    minigames::FillLabel("HintText", hint->transform(), kHintFontSize, kHintColour)->text =
        lang::Tr(kHintText);
    ui->Hint = hint->gameObject();
    ui->Hint->setActive(false);
    return ui;
}

}  // namespace

void buildMatchTwoScene(engine::Scene& scene) {
    addQuickStart(scene);
    BuildSet(scene);

    auto* board = engine::GameObject::create("Board", scene);
    board->transform()->setPosition({0, kTableTop, 0});
    engine::GameObject* firstCell = engine::instantiate(CellPrefab(), board->transform());

    const auto stage = arcade::BuildStage<MatchTwo_Camera>(
        scene, kGameName,
        {kPlayerPosition, kPlayerStyle, kLoseEffect, kWinView, kGamePlayView, kLoseView, kCamera});

    MatchTwo_UI* ui = BuildLabels();

    auto* game =
        engine::GameObject::create("MatchTwo_Controller", scene)->addComponent<MatchTwo_Controller>();
    game->HaveRevive = false;  // nothing restarts on a revive
    game->UI = ui;
    game->BaseRow = kBaseRow;
    game->IncreaseRowByLevel = kIncreaseRowByLevel;
    game->MaxRow = kMaxRow;
    game->BaseTime = kBaseTime;
    game->IncreaseTimeByLevel = kIncreaseTimeByLevel;
    game->MaxTime = kMaxTime;
    game->NumberColumn = kNumberColumn;
    game->TimeMoveCamera = kTimeMoveCamera;
    game->TimeWaiting = kTimeWaiting;
    game->Distance = kDistance;
    game->MatchTwoItems = {firstCell->getComponent<MatchTwo_Item>()};
    game->Sprites = BoardPictures();
    arcade::HandStageTo(*game, stage);

    arcade::AddAutoplayBot<MatchTwo_Bot>(scene, "MatchTwo_Bot");
}
