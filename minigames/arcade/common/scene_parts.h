#pragma once
// The parts every arcade scene builds around its own game: the sunlight and the floor, the player figure with
// its lose effect, the camera's three views and the camera with its rig, and the autoplay bot. Their values
// come from the designer values at the top of each scene builder.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "minigames/arcade/common/bot_hand.h"
#include "minigames/arcade/common/camera_rig.h"
#include "minigames/common/figure.h"
#include "platform/anim/animator.h"  // complete for the controller's Ref, in HandStageTo
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/math/types.h"
#include "platform/render/camera.h"
#include "platform/render/mesh.h"

namespace engine {
class Material;
class Scene;
class Transform;
}  // namespace engine

namespace arcade {

// A primitive named `name` under `parent`, placed and scaled in the parent's space.
engine::GameObject* Shape(const std::string& name, engine::Transform* parent, engine::PrimitiveType type,
                          engine::Vec3 position, engine::Vec3 scale,
                          std::shared_ptr<engine::Material> material);
// A box: Shape with PrimitiveType::Box.
inline engine::GameObject* Box(const std::string& name, engine::Transform* parent, engine::Vec3 position,
                               engine::Vec3 size, std::shared_ptr<engine::Material> material) {
    return Shape(name, parent, engine::PrimitiveType::Box, position, size, std::move(material));
}

// A ring of boxes standing round the parent's middle in its ground plane, each turned along the circle.
struct BoxRingShape {
    float radius = 1;  // from the middle to each box's centre line
    int boxes = 12;
    float height = 0.1f;  // of each box
    float thickness = 0.1f;
    float centreY = 0;  // height of the boxes' centres
    float overlap = 1;  // each box is this many times its share of the circle long, so no gap shows
};
// The boxes "<name>" of `shape` under `parent`, box i in materials[i % materials.size()].
void AddBoxRing(const std::string& name, engine::Transform* parent, const BoxRingShape& shape,
                const std::vector<std::shared_ptr<engine::Material>>& materials);

// "Directional Light", turned by `euler` (degrees).
void AddSunlight(engine::Scene& scene, engine::Vec3 euler);
// "Floor": a plane scaled by `scale`, in the material "<gameName> Floor".
void AddFloor(engine::Scene& scene, const std::string& gameName, engine::Vec3 scale, engine::Color colour);

// Where a camera view stands and the point it looks at.
struct ViewPoint {
    engine::Vec3 position;
    engine::Vec3 lookAt;
};
// An empty object `name` standing in the view, looking at its point: a destination for the camera.
engine::Transform* PlaceView(engine::Scene& scene, const char* name, const ViewPoint& view);

// The lose effect: a burst over the figure and a splash at its feet, `splashSize` across.
struct LoseEffectLook {
    engine::Color burst;
    engine::Color splash;
    float splashSize = 1;
};

struct CameraLook {
    float fieldOfView = 60;
    float depth = 0;  // drawing order among the cameras of the loaded scenes
    engine::Color sky;
    float smoothTimePos = 0.35f;  // the rig's smoothing, see CameraRig
    float smoothTimeQua = 4.0f;
};

struct StageLook {
    engine::Vec3 playerPosition;
    minigames::FigureStyle playerStyle;
    LoseEffectLook loseEffect;
    ViewPoint winView, gamePlayView, loseView;
    CameraLook camera;
};

// What BuildStage made, for the controller's fields.
struct StageParts {
    engine::Animator* player = nullptr;  // the figure's animator; its parent "Player" is what turns
    engine::GameObject* effectDead = nullptr;
    engine::Transform* desGamePlay = nullptr;
    engine::Transform* desWin = nullptr;
    engine::Transform* desLose = nullptr;
    engine::Camera* camera = nullptr;
};
template <class Rig>
struct Stage : StageParts {
    Rig* rig = nullptr;
};

// Builds, in this order: "Player" with its figure, "EffectDead" (inactive), the views "DesWinCamera",
// "DesGamePlayCamera" and "DesLoseCamera", and "Main Camera" standing in the win view.
StageParts BuildStageParts(engine::Scene& scene, const std::string& gameName, const StageLook& look);
// Gives `rig` the camera it moves and its smoothing.
void SetUpRig(CameraRig& rig, engine::Camera* camera, const CameraLook& look);

// The stage of an arcade scene, its camera moved by the game's own rig (a CameraRig).
template <class Rig>
Stage<Rig> BuildStage(engine::Scene& scene, const std::string& gameName, const StageLook& look) {
    Stage<Rig> stage{BuildStageParts(scene, gameName, look), nullptr};
    stage.rig = stage.camera->gameObject()->template addComponent<Rig>();
    SetUpRig(*stage.rig, stage.camera, look.camera);
    return stage;
}

// Hands the stage to the fields every arcade controller has for it.
template <class Controller, class Rig>
void HandStageTo(Controller& game, const Stage<Rig>& stage) {
    game.Camera = stage.rig;
    game.DesGamePlayCamera = stage.desGamePlay;
    game.DesWinCamera = stage.desWin;
    game.DesLoseCamera = stage.desLose;
    game.AnimatorPlayer = stage.player;
    game.EffectDead = stage.effectDead;
}

// With autoplay on, an object `name` with the game's bot, in the run's mode and on the run's seed.
template <class Bot>
void AddAutoplayBot(engine::Scene& scene, const std::string& name) {
    if (const auto mode = AutoplayMode())
        engine::GameObject::create(name, scene)
            ->addComponent<Bot>(*mode, engine::Engine::current().config().seed);
}

}  // namespace arcade
