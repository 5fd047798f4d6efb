#include "shell/boot/splash.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/format.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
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
    // Each frame takes as many steps as the time since the last frame covers at the table's waits, so the
    // bar lasts as long at any frame rate; but it never skips a whole percentage in one frame.
    double owed = 0;  // seconds of waiting not yet spent on steps
    while (true) {
        if (load_->failed()) {
            engine::log::error("Splash: the main scene could not be built; the game cannot go on");
            co_return;
        }
        if (fill_ >= 1.0f) {
            load_->allowSceneActivation = true;
            co_return;
        }
        co_await engine::NextFrame();
        owed += engine::Time::deltaTime();
        const int percentAtFrameStart = static_cast<int>(fill_ * 100.0f);
        while (fill_ < 1.0f && owed >= StepWait(fill_)) {
            const float next = std::clamp(NextFill(fill_, load_->progress(), FillStep), 0.0f, 1.0f);
            if (next <= fill_) {
                owed = 0;  // held back by the load: the wait was for the load, not for the bar
                break;
            }
            if (static_cast<int>(next * 100.0f) > percentAtFrameStart + 1) break;
            owed -= StepWait(fill_);
            SetFill(next);
        }
        SetPercent(PercentFor(fill_));
    }
}
