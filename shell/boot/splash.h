#pragma once
// The boot scene's splash: the picture for two seconds, then a loading bar with its percentage while the
// main scene loads behind it. The bar is partly simulated: it climbs in small fixed steps, never runs ahead
// of the real load while that is still working, and the main scene is switched in when the bar is full.
#include <array>
#include <memory>
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class Splash : public engine::Behaviour {
  public:
    // The group with the bar and its percentage, hidden while the picture shows.
    engine::Ref<engine::GameObject> GroupLoading;
    engine::Ref<engine::Image> ImgFill;    // the bar, a filled image
    engine::Ref<engine::Text> TxtPercent;  // the percentage

    // Designer values (set by the boot scene builder).
    float SplashSeconds = 2.0f;                      // the picture alone
    std::array<float, 2> StepWaits{0.005f, 0.012f};  // wait per bar step: [0] up to SlowAbove, [1] above it
    float SlowAbove = 0.8f;
    float FillStep = 0.001f;
    int MainSceneBuildIndex = 1;

    // The bar's fill (0 to 1) and the percentage text shown.
    float Fill() const { return fill_; }
    const std::string& PercentText() const { return percentText_; }

    // One bar step: the fill plus a step, held back to the load's progress while the load still works.
    static float NextFill(float fill, float loadProgress, float step);
    // "{0}%" with the fill × 100 truncated.
    static std::string PercentFor(float fill);
    float StepWait(float fill) const { return StepWaits[fill > SlowAbove ? 1 : 0]; }

    // When first active: the bar empty, the group hidden, then LoadingFake.
    void onStart() override;
    engine::Sequence LoadingFake();

  private:
    void SetFill(float fill);
    void SetPercent(std::string text);

    float fill_ = 0;
    std::string percentText_;
    std::shared_ptr<engine::AsyncLoad> load_;
};
