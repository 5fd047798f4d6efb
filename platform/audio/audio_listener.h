#pragma once
// The ears of the scene, usually on the camera. The first listener to become active is the one heard;
// when it goes, the next oldest active one takes over, and with none every voice is heard as 2D.
// Its position and right direction come from its object's transform.
#include "platform/core/component.h"

namespace engine {

class AudioListener final : public Component {
  public:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace engine
