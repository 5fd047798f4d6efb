#pragma once
// The frames-per-second label: the number of frames drawn in the last second of real time.
#include "platform/core/behaviour.h"
#include "platform/core/object.h"

namespace engine {
class Text;
}

class GameInfo : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> TxtInfo;
    float timeleft = 1;  // real seconds left in the current one-second window
    int frames = 0;      // frames counted in it
    float fps = 0;       // frames of the last full window

    void onUpdate() override;
};
