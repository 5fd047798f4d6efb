#include "shell/boot/splash.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/format.h"
#include "platform/core/log.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

float Splash::NextFill(float fill, float loadProgress, float step) {
    const float next = fill + step;
    if (loadProgress < 0.9f && loadProgress < next) return loadProgress;
    return next;
}

std::string Splash::PercentFor(float fill) {
    return engine::text::format("{0}%", {static_cast<int>(fill * 100.0f)});
}

void Splash::SetFill(float fill) {
    fill_ = std::clamp(fill, 0.0f, 1.0f);  // the bar keeps its fill within 0 to 1
    if (ImgFill) ImgFill->fillAmount = fill_;
}

void Splash::SetPercent(std::string text) {
    percentText_ = std::move(text);
    if (TxtPercent) TxtPercent->text = percentText_;
}

void Splash::onStart() {
    SetFill(0);
    if (GroupLoading) GroupLoading->setActive(false);
    startSequence(LoadingFake());
}

engine::Sequence Splash::LoadingFake() {
    co_await engine::WaitSeconds(SplashSeconds);
    if (GroupLoading) GroupLoading->setActive(true);
    load_ = engine::Engine::current().scenes().loadSceneAsync(MainSceneBuildIndex, engine::LoadMode::Single);
    load_->allowSceneActivation = false;
    if (load_->failed()) {
        engine::log::error("Splash: the main scene is not in the build list; the game cannot go on");
        co_return;
    }
    while (true) {
        if (load_->failed()) {
            engine::log::error("Splash: the main scene could not be built; the game cannot go on");
            co_return;
        }
        if (fill_ >= 1.0f) {
            load_->allowSceneActivation = true;
            co_return;
        }
        co_await engine::WaitSeconds(StepWait(fill_));  // at least one frame
        SetFill(NextFill(fill_, load_->progress(), FillStep));
        SetPercent(PercentFor(fill_));
    }
}
