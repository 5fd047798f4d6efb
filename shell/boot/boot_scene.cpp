#include "shell/boot/boot_scene.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "shell/boot/splash.h"

namespace {

// ---- Designer values of the boot scene ----
struct BootSceneValues {
    float splashSeconds = 2.0f;      // the picture alone, before the bar shows
    float stepWaitUpTo80 = 0.005f;   // wait per bar step while the bar is at 0.8 or less
    float stepWaitAbove80 = 0.012f;  // wait per bar step above 0.8
    float slowAbove = 0.8f;
    float fillStep = 0.001f;  // each step adds a thousandth
    int mainSceneBuildIndex = 1;
};
constexpr BootSceneValues kValues;
// -------------------------------------------

}  // namespace

void buildBootScene(engine::Scene& scene) {
    auto* root = engine::GameObject::create("Splash", scene);
    engine::GameObject::create("SplashPicture", root->transform());
    auto* group = engine::GameObject::create("GroupLoading", root->transform());
    engine::GameObject::create("ImgFill", group->transform());
    engine::GameObject::create("TxtPercent", group->transform());

    auto* splash = root->addComponent<Splash>();
    splash->GroupLoading = group;
    splash->SplashSeconds = kValues.splashSeconds;
    splash->StepWaits = {kValues.stepWaitUpTo80, kValues.stepWaitAbove80};
    splash->SlowAbove = kValues.slowAbove;
    splash->FillStep = kValues.fillStep;
    splash->MainSceneBuildIndex = kValues.mainSceneBuildIndex;
}
