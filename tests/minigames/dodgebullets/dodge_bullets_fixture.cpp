/*
 * Brings the level up through the shell and drives it for the tests. Open must come first, since
 * the other helpers work on the harness it stores and on the controller that exists once the level
 * is ready. Start taps through the shell's in-game screen, and StepTo then runs frames until the
 * controller reports the wanted state.
 */
#include "tests/minigames/dodgebullets/dodge_bullets_fixture.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/math/math.h"
#include "platform/storage/settings.h"
#include "shell/interface/main_ui.h"
#include "shell/overlay/in_game_ui.h"
#include "tests/support/mini_game_entry.h"

namespace test {

std::unique_ptr<Harness> OpenDodgeBullets(int wins, double frameTime) {
    std::unique_ptr<Harness> harness;
    MiniGameEntry entry{.scene = "15_Dodge_Bullets", .wins = wins, .frameTime = frameTime};
    entry.ready = [] { return static_cast<bool>(Dodge_Bullets_Controller::MyInstance); };
    const auto entered = EnterMiniGame(harness, entry);
    EXPECT_TRUE(entered) << "Dodge Bullets did not come up";
    return entered ? std::move(harness) : nullptr;
}

void DodgeBulletsTest::Open(int wins, double frameTime) {
    h = OpenDodgeBullets(wins, frameTime);
    ASSERT_TRUE(h);
}

void DodgeBulletsTest::Start() {
    ASSERT_TRUE(MainUI::Instance && MainUI::Instance->InGameUI);
    MainUI::Instance->InGameUI->OnClickTapToPlay();
}

bool DodgeBulletsTest::StepTo(DodgeState state) {
    return h->stepUntil([&] { return game().MyStateVal == state; }, 90);
}

void DodgeBulletsTest::StartPlaying(bool quiet) {
    // Emptied before the tap, so no spot is free by the time play begins.
    if (quiet) cannons().dodgeBulletsCannonPos->ListIndexAvailable.clear();
    Start();
    ASSERT_TRUE(StepTo(DodgeState::Playing));
}

Dodge_Bullets_CannonBall& DodgeBulletsTest::FireAt(engine::Vec3 from, engine::Vec3 to) {
    // Both ends are put at one height, so the shot is level. They must differ in x or z, or there
    // is no direction to normalize.
    from.y = to.y = 0.9f;
    auto* muzzle = engine::GameObject::create("TestMuzzle", *h->engine().scenes().activeScene());
    muzzle->transform()->setPosition(from);
    muzzle->transform()->setRotation(engine::lookRotation(glm::normalize(to - from)));
    Dodge_Bullets_CannonBall* ball = cannons().CreateCannonBall();
    EXPECT_TRUE(ball);
    ball->Init(*muzzle->transform());
    // The muzzle only lends its pose to Init, so it can go right after.
    engine::destroy(muzzle);
    return *ball;
}

}  // namespace test
