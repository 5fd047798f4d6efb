/*
 * Enters the tug of war through the harness and plays it with simulated presses, direct moves of
 * the group and stepped frames. Open must come first: it fills h and records where the group
 * stands, the point Offset measures from. Start then presses tap-to-play and steps until the level
 * runs, after which the remaining helpers make sense.
 */
#include "tests/minigames/tugofwar/tug_of_war_fixture.h"

#include <algorithm>
#include <cmath>

#include "minigames/tugofwar/bot.h"
#include "platform/core/input.h"
#include "platform/core/transform.h"
#include "platform/math/math.h"
#include "platform/storage/settings.h"
#include "platform/ui/rect_transform.h"
#include "shell/interface/main_ui.h"
#include "shell/overlay/in_game_ui.h"
#include "tests/support/mini_game_entry.h"

namespace test {

std::unique_ptr<Harness> OpenTugOfWar(const TugOfWarOptions& options) {
    std::unique_ptr<Harness> harness;
    MiniGameEntry entry{.scene = Game13::pullControl::kSceneName,
                        .wins = options.wins,
                        .autoplay = options.autoplay,
                        .frameTime = options.frameTime};
    entry.ready = [] {
        return Game13::pullControl::MyInstance && Game13::pullControl::MyInstance->started();
    };
    const auto entered = EnterMiniGame(harness, entry);
    EXPECT_TRUE(entered) << "the tug of war did not come up";
    return entered ? std::move(harness) : nullptr;
}

void TugOfWarTest::Open(const TugOfWarOptions& options) {
    // Assignment alone would destroy the old harness only after the new one was built, so two
    // would exist at once.
    h.reset();  // one engine at a time
    h = OpenTugOfWar(options);
    ASSERT_TRUE(h);
    start_ = game().moveObj->position();
}

void TugOfWarTest::Start() {
    ASSERT_TRUE(MainUI::Instance && MainUI::Instance->InGameUI);
    h->stepSeconds(1.2);  // the curtain opens (0.2 + 0.75 s) before tap-to-play can be pressed
    h->tap("TapToPlay");
    ASSERT_TRUE(h->stepUntil([&] { return game().startGame; }, 2)) << "tap-to-play did not start the level";
}

float TugOfWarTest::Offset() const {
    // The projection is signed and ignores movement across the pull direction.
    return engine::dot(game().moveObj->position() - start_, game().PullDirection());
}

void TugOfWarTest::TapPad() {
    h->tap(Game13::TugOfWar_Bot::kPadName);
}

void TugOfWarTest::HoldPad(double seconds) {
    engine::InputEvent e;
    e.type = engine::InputEvent::Type::Hold;
    e.object = Game13::TugOfWar_Bot::kPadName;
    e.duration = seconds;
    h->engine().input().inject(e);
}

void TugOfWarTest::Drag(float distance) {
    constexpr float kStep = 0.02f;
    engine::Transform* group = game().moveObj.get();
    const engine::Vec3 direction = game().PullDirection() * (distance < 0 ? -1.0f : 1.0f);
    // Each step is one frame and the last is cut to what is left, so 1.6 takes about 80 frames of
    // game time. Once gameEnd is set the loop stops, possibly short of the distance.
    for (float left = std::abs(distance); left > 0 && !game().gameEnd; left -= kStep) {
        group->setPosition(group->position() + direction * std::min(kStep, left));
        h->step();
    }
}

bool TugOfWarTest::StepTo(Match state, double seconds) {
    return h->stepUntil([&] { return game().State() == state; }, seconds);
}

void TugOfWarTest::PlaceIndicator(float x) {
    // A sweep still running would carry the indicator away from x on the next frame.
    canvas().StopPowerBar();
    canvas().RTIndicatorContainer->anchoredPosition.x = x;
}

}  // namespace test
