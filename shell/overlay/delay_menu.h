#pragma once
// Holds back some controls of a result panel for 1.5 s while the player has watched at most two rewarded
// advertisements, so the advertisement offer is seen first. On the failure panel of a mini-game without a
// revive the controls show at once.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "platform/core/sequence.h"

namespace engine {
class GameObject;
}

class DelayMenu : public engine::Behaviour {
  public:
    static constexpr float kDelaySeconds = 1.5f;
    static constexpr int kMaxAdsForDelay = 2;

    bool IsLose = false;  // sits on a failure panel
    std::vector<engine::Ref<engine::GameObject>> ListObjDelay;

    void onEnable() override;
    void onDisable() override;

  private:
    engine::Sequence ShowLater();
    void ShowAll(bool shown);

    bool holding_ = false;  // the controls are held back and the wait is running
};
