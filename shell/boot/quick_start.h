#pragma once
// Lets a mini-game scene be opened on its own, without the boot and main scenes: at creation, when no shell
// controller exists, it switches on an inactive copy of the shell kept in the scene and puts it in the
// in-game state with this scene as the current one, so the mini-game starts with the tap-to-play panel as
// usual and its results are kept under its own name. With the shell present (the scene was loaded by the
// shell) it does nothing.
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace engine {
class Scene;
}

class QuickStart : public engine::Behaviour {
  public:
    // The inactive shell copy in this scene: the progress store, the interface root and the shell controller.
    engine::Ref<engine::GameObject> MainGameControllerTemplate;

    void onCreate() override;
};

// Adds the quick start and its inactive shell copy to a mini-game scene. Call it first in the scene's
// builder, so the shell is up before the mini-game's controller reads its level.
void addQuickStart(engine::Scene& scene);
