/*
 * Runs the curtain as a small state machine on closed_ and zoomOut_. ZoomIn shows the closing
 * animation, sets closed_ and notes the real time. ZoomOut starts ProcessZoomOut, which waits,
 * swaps the animations, clears closed_ and at the end switches the object off. onUpdate calls
 * ZoomOut itself when a closed curtain has waited too long, and onDisable resets both members.
 */
#include "shell/overlay/loading_ui.h"

#include "platform/anim/one_clip_animation.h"
#include "platform/core/engine.h"
#include "platform/core/format.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "shell/flow/main_game_controller.h"
#include "shell/interface/widgets.h"
#include "shell/text/language.h"

namespace {

void Show(const engine::Ref<engine::OneClipAnimation>& anim, bool shown) {
    if (anim) anim->gameObject()->setActive(shown);
}

// Win counts finished levels, so a record with Win 4 shows level 5. The widening comes before the
// + 1, so a count at the int limit does not overflow. Without a controller or a record the text is
// empty.
std::string CurrentLevelText() {
    const MainGameController* shell = MainGameController::Instance.get();
    const GamePlayData* record = shell ? shell->GetCurGamePlayData() : nullptr;
    return record ? lang::Tr("overlay.level", {static_cast<long long>(record->Win) + 1}) : std::string();
}

}  // namespace

void LoadingUI::onCreate() {
    if (!disableAwake) return;
    Show(AnimZoomIn, false);
    Show(AnimZoomOut, false);
    gameObject()->setActive(false);
}

void LoadingUI::ZoomIn() {
    // Cleared before setActive: if activation is what first runs onCreate, the curtain is not
    // hidden again at once.
    disableAwake = false;
    // A closing curtain wins over an opening still under way, which would otherwise hide it mid-change.
    if (zoomOut_) stopSequence(zoomOut_);
    zoomOut_ = {};
    gameObject()->setActive(true);
    ui::SetText(TxtLevel, CurrentLevelText());
    Show(AnimZoomOut, false);
    Show(AnimZoomIn, true);
    ui::SetShown(ObjBanh, true);
    if (AnimZoomIn) AnimZoomIn->play();
    closed_ = true;
    closedAt_ = engine::Time::realtimeSinceStartup();
}

void LoadingUI::ZoomOut() {
    disableAwake = false;
    gameObject()->setActive(true);
    if (zoomOut_) stopSequence(zoomOut_);
    zoomOut_ = startSequence(ProcessZoomOut());
}

engine::Sequence LoadingUI::ProcessZoomOut() {
    co_await engine::WaitSeconds(kOpenDelaySeconds);
    Show(AnimZoomIn, false);
    Show(AnimZoomOut, true);
    ui::SetShown(ObjBanh, false);
    if (AnimZoomOut) AnimZoomOut->play();
    closed_ = false;
    co_await engine::WaitSeconds(kOpenSeconds);
    Show(AnimZoomIn, false);
    Show(AnimZoomOut, false);
    zoomOut_ = {};
    gameObject()->setActive(false);
}

void LoadingUI::onUpdate() {
    // closed_ stays true during the opening delay, so zoomOut_ must be tested too; otherwise each
    // later frame would restart that delay and the curtain would never open.
    if (!closed_ || zoomOut_) return;
    if (engine::Time::realtimeSinceStartup() - closedAt_ < kLongestClosedSeconds) return;
    engine::log::warn("LoadingUI: the curtain stayed closed for " +
                      engine::text::format("{0}", {kLongestClosedSeconds}) +
                      " s without a scene change finishing; opening it");
    ZoomOut();
}

void LoadingUI::onDisable() {
    // Hidden from outside (the focus cover path) or by the end of the opening: nothing is left closed.
    closed_ = false;
    zoomOut_ = {};
}

void LoadingUI::describeState(engine::StateFields& out) const {
    out.set("shown", gameObject()->activeInHierarchy());
    out.set("closed", closed_);
}
