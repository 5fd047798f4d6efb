/*
 * Builds the boot scene in code: a canvas with background, logo and title, and a hidden-later
 * group holding the bar and its percentage. The look and timing come from one table of constants
 * at the top. The builder ends by handing the group, the fill image, the label and the timings to
 * Splash, which drives them from then on.
 */
#include "shell/boot/boot_scene.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/math/types.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "shell/boot/splash.h"
#include "shell/interface/pictures.h"

namespace {

// ---- Designer values of the boot scene -------------------------------------------------------------------
struct BootSceneValues {
    // With these values the bar needs about 800 steps of 0.005 s and 200 of 0.012 s, so roughly 4
    // + 2.4 = 6.4 s after the 2 s picture, or longer if the load holds it back.
    float splashSeconds = 2.0f;      // the picture alone, before the bar shows
    float stepWaitUpTo80 = 0.005f;   // wait per bar step while the bar is at 0.8 or less
    float stepWaitAbove80 = 0.012f;  // wait per bar step above 0.8
    float slowAbove = 0.8f;
    float fillStep = 0.001f;  // each step adds a thousandth
    // Must match the main scene's place in the build list; the boot scene itself is index 0.
    int mainSceneBuildIndex = 1;

    // The look (canvas units of the 1080 x 1920 portrait canvas).
    engine::Color background{0.13f, 0.11f, 0.22f};
    const char* title = "Survival Arcade";
    int titleSize = 110;
    engine::Color titleColour{1.0f, 0.86f, 0.3f};
    engine::Vec2 titlePosition{0, -40};  // from the centre
    engine::Vec2 logoPosition{0, 300};   // from the centre
    engine::Vec2 logoSize{420, 420};
    engine::Vec2 barPosition{0, 260};  // from the bottom centre
    engine::Vec2 barSize{760, 44};
    engine::Color barBack{0.25f, 0.22f, 0.38f};
    engine::Color barFill{0.36f, 0.85f, 0.45f};
    int percentSize = 44;
    engine::Vec2 percentPosition{0, 330};  // from the bottom centre
    engine::Color percentColour{1, 1, 1};
};
constexpr BootSceneValues kValues;
// -----------------------------------------------------------------------------------------------------------

engine::Image* AddImage(engine::RectTransform* rect, engine::Color colour) {
    // Adds the image to the rectangle's own object, so position and size stay with the rectangle;
    // the pointer is returned for further setup.
    auto* image = rect->gameObject()->addComponent<engine::Image>();
    image->color = colour;
    return image;
}

engine::Text* AddText(engine::RectTransform* rect, const char* text, int size, engine::Color colour) {
    auto* label = rect->gameObject()->addComponent<engine::Text>(text, size);
    label->color = colour;
    return label;
}

}  // namespace

void buildBootScene(engine::Scene& scene) {
    engine::GameObject* root = engine::GameObject::create("Splash", scene);
    // The root fills its parent, and the stretched children take their size from it.
    root->addComponent<engine::RectTransform>()->fillParent();
    root->addComponent<engine::Canvas>()->scaleMode = engine::CanvasScaleMode::Expand;
    engine::Transform* canvas = root->transform();

    AddImage(engine::createStretchedRect("SplashPicture", canvas), kValues.background);
    // White is the neutral tint, so the logo keeps its own colours.
    AddImage(engine::createRect("Logo", canvas, {0.5f, 0.5f}, kValues.logoPosition, kValues.logoSize),
             engine::Color::white())
        ->setTexture(pictures::Logo());
    AddText(engine::createRect("Title", canvas, {0.5f, 0.5f}, kValues.titlePosition, {1000, 200}),
            kValues.title, kValues.titleSize, kValues.titleColour);

    // Bar and percentage share this parent so that Splash can hide and show both with one
    // setActive call.
    engine::RectTransform* group = engine::createStretchedRect("GroupLoading", canvas);
    engine::RectTransform* bar = engine::createRect("LoadingBar", group->transform(), {0.5f, 0.0f},
                                                    kValues.barPosition, kValues.barSize);
    AddImage(bar, kValues.barBack);
    // Stretched inside the bar, so it follows barSize without a size of its own.
    engine::Image* fill = AddImage(engine::createStretchedRect("ImgFill", bar->transform()), kValues.barFill);
    // Filled and Horizontal make fillAmount the visible share of the width: 0.25 shows 190 of the
    // 760 units. Without them the bar would appear full from the start.
    fill->type = engine::ImageType::Filled;
    fill->fillMethod = engine::FillMethod::Horizontal;
    fill->fillAmount = 0;
    engine::Text* percent = AddText(engine::createRect("TxtPercent", group->transform(), {0.5f, 0.0f},
                                                       kValues.percentPosition, {400, 60}),
                                    "0%", kValues.percentSize, kValues.percentColour);

    // The fields are assigned after the component is added. That works because Splash first reads
    // them in onStart, not at creation.
    auto* splash = root->addComponent<Splash>();
    splash->GroupLoading = group->gameObject();
    splash->ImgFill = fill;
    splash->TxtPercent = percent;
    splash->SplashSeconds = kValues.splashSeconds;
    // The order matters: StepWait takes entry 0 up to SlowAbove and entry 1 above it.
    splash->StepWaits = {kValues.stepWaitUpTo80, kValues.stepWaitAbove80};
    splash->SlowAbove = kValues.slowAbove;
    splash->FillStep = kValues.fillStep;
    splash->MainSceneBuildIndex = kValues.mainSceneBuildIndex;
}
