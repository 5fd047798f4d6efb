// Boot: the splash, then the loading bar of the main scene, which is switched in when the bar is full.
#include <gtest/gtest.h>

#include <set>

#include "app/build_list.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shell/boot/splash.h"
#include "shell/flow/main_game_controller.h"
#include "shell/progress/data_manager.h"
#include "tests/support/harness.h"
#include "tests/support/test_game.h"

namespace {

TEST(SplashBar, StepsHoldBackToAWorkingLoadAndSlowDownAboveEightyPercent) {
    struct Case {
        float fill;
        float progress;
        float next;
    };
    const Case cases[] = {
        {0.0f, 0.9f, 0.001f},   // a ready load: the bar climbs by itself
        {0.5f, 0.9f, 0.501f},   //
        {0.999f, 0.9f, 1.0f},   //
        {0.0f, 0.3f, 0.001f},   // below the progress: a normal step
        {0.3f, 0.3f, 0.3f},     // a slow load at 0.3: the bar rests there
        {0.2995f, 0.3f, 0.3f},  // a step never passes the working load
        {0.0f, 0.0f, 0.0f},     // nothing loaded yet
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Splash::NextFill(c.fill, c.progress, 0.001f), c.next)
            << c.fill << " at " << c.progress;

    Splash values;
    EXPECT_FLOAT_EQ(values.StepWait(0.0f), 0.005f);
    EXPECT_FLOAT_EQ(values.StepWait(0.8f), 0.005f);
    EXPECT_FLOAT_EQ(values.StepWait(0.801f), 0.012f);
    EXPECT_EQ(Splash::PercentFor(0.3f), "30%");
    EXPECT_EQ(Splash::PercentFor(0.999f), "99%");
    EXPECT_EQ(Splash::PercentFor(1.0f), "100%");
}

// The bar lasts as long as its wait table says (800 steps of 0.005 s, 200 of 0.012 s: 6.4 s) at any frame
// rate, and shows every whole percentage on its way.
TEST(Boot, TheSplashShowsThenTheBarFillsAtTheTablesPaceAndTheMainSceneReplacesTheBootScene) {
    for (double fps : {30.0, 60.0, 240.0}) {
        SCOPED_TRACE(fps);
        test::HarnessOptions options = test::gameOptions();
        options.frameTime = 1.0 / fps;
        test::Harness h(options);
        ASSERT_TRUE(app::beginRun(h.engine(), ""));
        ASSERT_TRUE(h.stepUntil([&] { return h.find<Splash>() != nullptr; }, 1));
        h.step();
        Splash* splash = h.find<Splash>();
        ASSERT_NE(splash, nullptr);
        ASSERT_TRUE(splash->GroupLoading);
        EXPECT_FALSE(splash->GroupLoading->activeSelf());
        EXPECT_FLOAT_EQ(splash->Fill(), 0.0f);

        // The picture alone for two seconds.
        const float start = engine::Time::time();
        ASSERT_TRUE(h.stepUntil([&] { return splash->GroupLoading->activeSelf(); }, 3));
        EXPECT_NEAR(engine::Time::time() - start, 2.0f, 0.05f);

        // Then the bar, the main scene held back until it is full.
        const float barStart = engine::Time::time();
        std::set<std::string> percentages;
        float lastFill = 0;
        engine::Ref<Splash> live = splash;
        while (live) {
            ASSERT_FALSE(MainGameController::Instance) << "the main scene came in before the bar was full";
            ASSERT_FLOAT_EQ(live->ImgFill->fillAmount, live->Fill());
            ASSERT_GE(live->Fill(), lastFill);
            if (live->Fill() > 0) {
                ASSERT_EQ(live->TxtPercent->text, live->PercentText());
            }
            lastFill = live->Fill();
            percentages.insert(live->PercentText());
            h.step();
            ASSERT_LT(engine::Time::time() - barStart, 12.0f);
        }
        EXPECT_NEAR(engine::Time::time() - barStart, 6.4f, 0.25f);
        EXPECT_NEAR(engine::Time::time() - start, 8.4f, 0.3f) << "boot to menu";
        EXPECT_FLOAT_EQ(lastFill, 1.0f);
        for (int p = 0; p <= 100; ++p) EXPECT_TRUE(percentages.count(std::to_string(p) + "%")) << p << "%";

        ASSERT_TRUE(MainGameController::Instance);
        EXPECT_EQ(h.engine().scenes().sceneByName("Boot"), nullptr);
        EXPECT_EQ(h.engine().scenes().activeScene()->name(), "0_Main");
        EXPECT_EQ(MainGameController::Instance->GameStateVal, GameState::MainMenu);
        EXPECT_EQ(DataManager::Instance->SessionStart, 1);
    }
}

}  // namespace
