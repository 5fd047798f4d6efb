/*
 * Builds the render check scene from the constant tables below and registers it under its
 * developer name. The builder sets up the camera and light first, then the lit shapes and an unlit
 * textured quad, and last a canvas with a title and a button. The button's click handler keeps a
 * reference to the first shape's renderer and recolours it, which ties the interface to the 3D
 * part of the scene. isDevScene answers from the list of developer names, not from the registry,
 * so a new scene needs an entry in both.
 */
#include "app/dev_scenes.h"

#include <algorithm>
#include <iterator>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/math/math.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"

namespace app {
namespace {

using engine::Color;
using engine::PrimitiveType;
using engine::Vec3;

// ---- Render check values ---------------------------------------------------------------------
constexpr Color kBackground{0.80f, 0.86f, 0.93f, 1.0f};
// Ten units away from the z = 0 plane, where the shapes and the quad are all centred.
constexpr Vec3 kCameraPosition{0, 0, -10};
// In degrees. At distance 10 the view spans 2 * 10 * tan(30°), about 11.5 units, along the axis
// the angle is measured on; shape centres at y 2.6 and -2.6 leave room around them.
constexpr float kFieldOfView = 60.0f;
constexpr Vec3 kLightEuler{50, -30, 0};

// One lit solid of the check scene. The euler angles are turned into a quaternion when the scene
// is built, and the single scale is applied to all three axes.
struct Shape {
    const char* name;
    PrimitiveType type;
    Color color;
    Vec3 position;
    Vec3 euler;
    float scale;
};
// The box must stay in the first row: buildRenderCheck keeps the renderer of the first shape for
// the button's click. The centres form a rectangle around the quad, at x 1.4 or -1.4 and y 2.6 or
// -2.6.
constexpr Shape kShapes[] = {
    {"Red Box", PrimitiveType::Box, {0.90f, 0.12f, 0.12f, 1}, {-1.4f, 2.6f, 0}, {25, 35, 0}, 1.5f},
    {"Green Sphere", PrimitiveType::Sphere, {0.15f, 0.80f, 0.20f, 1}, {1.4f, 2.6f, 0}, {0, 0, 0}, 1.7f},
    {"Blue Capsule", PrimitiveType::Capsule, {0.15f, 0.30f, 0.95f, 1}, {-1.4f, -2.6f, 0}, {0, 0, 20}, 1.0f},
    {"Yellow Cylinder",
     PrimitiveType::Cylinder,
     {0.95f, 0.85f, 0.10f, 1},
     {1.4f, -2.6f, 0},
     {-20, 0, 0},
     1.0f},
};
constexpr const char* kQuadName = "Checker Quad";
// A one-unit quad scaled by 2 covers y from -0.9 to 1.1 here, between the upper and lower rows of
// shapes.
constexpr Vec3 kQuadPosition{0, 0.1f, 0};
constexpr float kQuadSize = 2.0f;
// The quad's texture, one colour per quarter, so a flipped or mirrored picture shows at once.
constexpr Color kQuadTopLeft{1, 0, 1, 1}, kQuadTopRight{1, 1, 1, 1}, kQuadBottomLeft{0, 0, 0, 1},
    kQuadBottomRight{0, 1, 1, 1};

// The interface on top (canvas units of the 1080 x 1920 reference canvas).
constexpr const char* kLabelText = "关卡 1 测试";
// The negative y moves the label down from the top edge; the button's positive y moves it up from
// the bottom edge.
constexpr engine::Vec2 kLabelPosition{0, -110}, kLabelSize{900, 150};  // top edge, from the top centre
constexpr int kLabelFontSize = 90;
constexpr Color kLabelColor{0.10f, 0.12f, 0.20f, 1};
constexpr const char* kButtonText = "开始";
constexpr engine::Vec2 kButtonPosition{0, 70}, kButtonSize{520, 170};  // bottom edge, from the bottom centre
constexpr Color kButtonColor{0.98f, 0.55f, 0.10f, 1};
constexpr Color kClickedBoxColor{0.60f, 0.10f, 0.75f, 1};

// Paints a 64 x 64 texture in four 32-pixel quarters, counting row 0 as the top. Pixel (40, 10) is
// right and top, so it becomes white; pixel (10, 40) is left and bottom, so it becomes black.
std::shared_ptr<engine::Texture> quarterTexture() {
    constexpr int kSize = 64;
    auto texture = std::make_shared<engine::Texture>(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const bool left = x < kSize / 2, top = y < kSize / 2;
            texture->setPixel(
                x, y,
                top ? (left ? kQuadTopLeft : kQuadTopRight) : (left ? kQuadBottomLeft : kQuadBottomRight));
        }
    }
    // Point filtering keeps the borders between the quarters sharp; linear filtering would blend
    // neighbouring colours along the two middle lines.
    texture->setFilter(engine::FilterMode::Point);
    texture->name = "Quarters";
    return texture;
}

void buildRenderCheck(engine::Scene& scene) {
    auto* cameraObject = engine::GameObject::create("Main Camera", scene);
    cameraObject->setTag("MainCamera");
    cameraObject->transform()->setPosition(kCameraPosition);
    auto* camera = cameraObject->addComponent<engine::Camera>();
    camera->fieldOfView = kFieldOfView;
    camera->clearColor = kBackground;
    camera->skyGradient = false;  // the corners are checked for the exact clear colour

    auto* light = engine::GameObject::create("Directional Light", scene);
    light->transform()->setRotation(engine::eulerToQuat(kLightEuler));
    light->addComponent<engine::Light>();

    // The click listener outlives this function, so it captures this reference by value and tests
    // it before use.
    engine::Ref<engine::MeshRenderer> box;
    for (const Shape& s : kShapes) {
        auto* shape = engine::GameObject::create(s.name, scene);
        shape->transform()->setPosition(s.position);
        shape->transform()->setRotation(engine::eulerToQuat(s.euler));
        shape->transform()->setLocalScale(Vec3(s.scale));
        auto* renderer =
            shape->addComponent<engine::MeshRenderer>(s.type, engine::Material::make(s.color, s.name));
        // Only the first pass finds the reference empty, so it ends up holding the first row's
        // renderer.
        if (!box) box = renderer;
    }

    auto* quad = engine::GameObject::create(kQuadName, scene);
    quad->transform()->setPosition(kQuadPosition);
    quad->transform()->setLocalScale(Vec3(kQuadSize));
    auto material = engine::Material::make(Color::white(), "Quarters");
    material->texture = quarterTexture();
    // Unlit, so the directional light does not shade the four colours and they can be compared
    // with the constants.
    material->unlit = true;
    quad->addComponent<engine::MeshRenderer>(PrimitiveType::Quad, material);

    auto* canvas = engine::createCanvas("Canvas");
    auto* label = engine::createRect("Title", canvas->transform(), {0.5f, 1}, kLabelPosition, kLabelSize);
    auto* title = label->gameObject()->addComponent<engine::Text>(kLabelText, kLabelFontSize);
    title->color = kLabelColor;

    auto* buttonRect =
        engine::createRect("Button", canvas->transform(), {0.5f, 0}, kButtonPosition, kButtonSize);
    buttonRect->gameObject()->addComponent<engine::Image>()->color = kButtonColor;
    auto* button = buttonRect->gameObject()->addComponent<engine::Button>();
    // The caption is a child stretched over the button's rectangle, so it takes its size from the
    // button and needs none of its own.
    auto* caption = engine::createStretchedRect("Text", buttonRect->transform());
    caption->gameObject()->addComponent<engine::Text>(kButtonText, kLabelFontSize)->color = Color::white();
    // A click turns the box purple: its own material changes, the other shapes keep theirs.
    button->onClick.addListener([box] {
        engine::log::info("render check: button clicked");
        if (box) box->material()->color = kClickedBoxColor;
    });
}

}  // namespace

// registerBuildList calls this after its own loop, so the indices of the build list, such as 0 for
// the boot scene, do not shift.
void registerDevScenes(engine::SceneRegistry& registry) {
    registry.add(kRenderCheckScene, buildRenderCheck);
}

bool isDevScene(std::string_view name) {
    // The search value is a string_view, so the entries are compared by their characters and not
    // by pointer.
    return std::find(std::begin(kDevScenes), std::end(kDevScenes), name) != std::end(kDevScenes);
}

}  // namespace app
