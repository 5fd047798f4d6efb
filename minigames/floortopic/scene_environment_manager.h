#pragma once
// The floor game's set pieces that the flow drives: the topic board (a cell that shows the round's topic)
// and the fireworks shown on a win.
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/instance_ref.h"
#include "platform/core/object.h"

namespace Game1 {

class GameCell;

class SceneEnvironmentManager : public engine::Behaviour {
  public:
    static engine::InstanceRef<SceneEnvironmentManager> Instance;

    engine::Ref<GameCell> GameCellTopicTV;
    engine::Ref<engine::GameObject> VFXFirework;

    void onCreate() override;
};

}  // namespace Game1
