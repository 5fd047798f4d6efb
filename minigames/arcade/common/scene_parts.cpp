/*
 * Builds the objects that arcade scenes have in common and returns pointers to those the game
 * needs later. BuildStageParts makes the player, the lose effect, the three views and last the
 * camera, which copies its pose from the win view, so the views have to exist before it. SetUpRig
 * then connects a camera rig to that camera. Shape is the base for single primitives, and
 * AddBoxRing lays many of them round a circle. Nothing here keeps state between calls.
 */
#include "minigames/arcade/common/scene_parts.h"

#include <cmath>

#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/math/math.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_burst.h"

namespace arcade {

namespace {

engine::GameObject* BuildLoseEffect(engine::Scene& scene, const std::string& gameName,
                                    engine::Vec3 playerPosition, const LoseEffectLook& look) {
    auto* effect = engine::GameObject::create("EffectDead", scene);
    effect->transform()->setPosition(playerPosition + engine::Vec3(0, 1.1f, 0));
    engine::addParticleBurst(effect, {.count = 90,
                                      .speed = 4.5f,
                                      .spreadAngle = 180,
                                      .lifetime = 1.3f,
                                      .gravity = 6,
                                      .size = 0.13f,
                                      .color = look.burst});
    auto splashMaterial = engine::Material::make(look.splash, gameName + " Splash");
    splashMaterial->transparent = true;
    auto* splash = engine::GameObject::create("Splash", effect->transform());
    // Placed in world space because the parent is raised by 1.1: the splash has to lie at the
    // figure's feet, just far enough above them not to coincide with a floor at that height.
    splash->transform()->setPosition(playerPosition + engine::Vec3(0, 0.01f, 0));
    splash->transform()->setLocalScale({look.splashSize, 0.005f, look.splashSize});
    splash->addComponent<engine::MeshRenderer>(engine::PrimitiveType::Cylinder, splashMaterial);
    // Built hidden, since it must not show before the level is lost.
    effect->setActive(false);
    return effect;
}

}  // namespace

engine::Transform* PlaceView(engine::Scene& scene, const char* name, const ViewPoint& view) {
    auto* object = engine::GameObject::create(name, scene);
    object->transform()->setPosition(view.position);
    // Comes after the position, because the direction to the point depends on where the object
    // stands.
    object->transform()->lookAt(view.lookAt);
    return object->transform();
}

// The material is shared, not copied: shapes given the same pointer change their look together.
engine::GameObject* Shape(const std::string& name, engine::Transform* parent, engine::PrimitiveType type,
                          engine::Vec3 position, engine::Vec3 scale,
                          std::shared_ptr<engine::Material> material) {
    auto* shape = engine::GameObject::create(name, parent);
    shape->transform()->setLocalPosition(position);
    shape->transform()->setLocalScale(scale);
    shape->addComponent<engine::MeshRenderer>(type, std::move(material));
    return shape;
}

void AddBoxRing(const std::string& name, engine::Transform* parent, const BoxRingShape& shape,
                const std::vector<std::shared_ptr<engine::Material>>& materials) {
    // Both cases would divide by zero below, the first in the length and the second in the choice
    // of material.
    if (shape.boxes <= 0 || materials.empty()) return;
    const auto boxes = static_cast<float>(shape.boxes);
    // Each box takes its share of the circumference, times the overlap: radius 0.7, 20 boxes and
    // overlap 1.15 give about 0.22 * 1.15 = 0.25.
    const float length = 2 * engine::kPi * shape.radius / boxes * shape.overlap;
    for (int i = 0; i < shape.boxes; ++i) {
        // The angle starts on the z axis and runs toward x: of 12 boxes, box 0 stands at z =
        // radius and box 3, at 90 degrees, at x = radius.
        const float a = 2 * engine::kPi * static_cast<float>(i) / boxes;
        engine::GameObject* box = Box(
            name, parent, {shape.radius * std::sin(a), shape.centreY, shape.radius * std::cos(a)},
            {length, shape.height, shape.thickness}, materials[static_cast<size_t>(i) % materials.size()]);
        // Turning the box by its own angle, here in degrees, keeps its long side along the circle
        // rather than across it.
        box->transform()->setLocalEulerAngles({0, a * 180.0f / engine::kPi, 0});
    }
}

void AddSunlight(engine::Scene& scene, engine::Vec3 euler) {
    auto* light = engine::GameObject::create("Directional Light", scene);
    light->transform()->setRotation(engine::eulerToQuat(euler));
    light->addComponent<engine::Light>();
}

void AddFloor(engine::Scene& scene, const std::string& gameName, engine::Vec3 scale, engine::Color colour) {
    auto* floor = engine::GameObject::create("Floor", scene);
    floor->transform()->setLocalScale(scale);
    floor->addComponent<engine::MeshRenderer>(engine::PrimitiveType::Plane,
                                              engine::Material::make(colour, gameName + " Floor"));
    engine::markStatic(*floor);
}

StageParts BuildStageParts(engine::Scene& scene, const std::string& gameName, const StageLook& look) {
    StageParts parts;
    auto* player = engine::GameObject::create("Player", scene);
    player->transform()->setPosition(look.playerPosition);
    parts.player =
        minigames::makeFigure(player->transform(), look.playerStyle)->getComponent<engine::Animator>();
    // The effect is created at the scene's root, not under "Player", so it does not follow the
    // figure; it stays at the starting position unless the game moves it.
    parts.effectDead = BuildLoseEffect(scene, gameName, look.playerPosition, look.loseEffect);

    parts.desWin = PlaceView(scene, "DesWinCamera", look.winView);
    parts.desGamePlay = PlaceView(scene, "DesGamePlayCamera", look.gamePlayView);
    parts.desLose = PlaceView(scene, "DesLoseCamera", look.loseView);
    auto* cameraObject = engine::GameObject::create("Main Camera", scene);
    cameraObject->setTag("MainCamera");
    // Starting exactly in the win view means the first picture is that view, with no travel toward
    // it.
    cameraObject->transform()->setPositionAndRotation(parts.desWin->position(), parts.desWin->rotation());
    parts.camera = cameraObject->addComponent<engine::Camera>();
    parts.camera->fieldOfView = look.camera.fieldOfView;
    parts.camera->depth = look.camera.depth;
    parts.camera->clearColor = look.camera.sky;
    parts.camera->farClip = 200;
    return parts;
}

// Only sets fields; the rig gets no destination here, so that remains for the game to give.
void SetUpRig(CameraRig& rig, engine::Camera* camera, const CameraLook& look) {
    rig.Camera = camera;
    rig.SmoothTimePos = look.smoothTimePos;
    rig.SmoothTimeQua = look.smoothTimeQua;
}

}  // namespace arcade
