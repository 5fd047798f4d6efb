// The skills of red light, green light in the real scene: which wheel a match offers by its record, a skill
// kept for the next match, a damaged stored skill, the paid spin against the store, and what each skill does
// and when it goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "minigames/common/skill_wheel.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/storage/settings.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "shell/interface/main_ui.h"
#include "shell/overlay/in_game_ui.h"
#include "shell/overlay/loading_ui.h"
#include "shell/progress/data_manager.h"
#include "tests/minigames/redlight/red_light_fixture.h"

namespace {

using Game2::SkillManager;
using minigames::SKILL_WHEEL_TYPE;
using Phase = Game2::Detector::Phase;

class RedLightSkills : public test::RedLightTest {
  protected:
    // Opens with `skill` stored (or none for -1) and the match record at `record`.
    void OpenWith(int skill, int record = 0) {
        ASSERT_NO_FATAL_FAILURE(Open({}, [=](engine::Settings& s) {
            if (skill != -1) s.setInt(SkillManager::KEY_SKILL_INDEX, skill);
            s.setInt(SkillManager::KEY_GAME_RECORD, record);
        }));
    }
    bool Shown(const engine::Ref<minigames::SkillWheel>& wheel) const {
        return wheel && wheel->gameObject()->activeInHierarchy();
    }
    // An element's box on screen, in pixels.
    struct Box {
        engine::Vec2 min, max;
        bool Overlaps(const Box& o) const {
            return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
        }
    };
    static Box ScreenBox(const engine::GameObject& object) {
        const auto corners = engine::RectTransform::of(object)->worldCorners();
        return {corners[0], corners[2]};
    }
    // Uses the stored skill through its button.
    void UseSkill() {
        ASSERT_TRUE(game().GOSkill->activeInHierarchy());
        h->tap("GOSkill");
        h->step(2);
    }
};

TEST_F(RedLightSkills, TheRecordPicksTheWheelAndAStoredSkillShowsItsButtonInstead) {
    struct Case {
        int skill;
        int record;
        SKILL_WHEEL_TYPE wheel;
        bool button;
    };
    for (const Case c :
         {Case{-1, 0, SKILL_WHEEL_TYPE::FREE, false}, Case{-1, 4, SKILL_WHEEL_TYPE::FEE, false},
          Case{-1, 2, SKILL_WHEEL_TYPE::NONE, false}, Case{-1, -1, SKILL_WHEEL_TYPE::NONE, false},
          Case{1, 0, SKILL_WHEEL_TYPE::NONE, true}, Case{9, 0, SKILL_WHEEL_TYPE::FREE, false}}) {
        ASSERT_NO_FATAL_FAILURE(OpenWith(c.skill, c.record));
        SCOPED_TRACE("skill " + std::to_string(c.skill) + " record " + std::to_string(c.record));
        EXPECT_EQ(skills().OfferedWheel(), c.wheel);
        EXPECT_EQ(Shown(game().SkillWheelFree), c.wheel == SKILL_WHEEL_TYPE::FREE);
        EXPECT_EQ(Shown(game().SkillWheelFeeAndAds), c.wheel == SKILL_WHEEL_TYPE::FEE);
        EXPECT_EQ(game().BtnBoostSpin->activeSelf(), c.wheel != SKILL_WHEEL_TYPE::NONE);
        EXPECT_EQ(game().GOSkill->activeSelf(), c.button);
        if (c.skill == 9) {
            EXPECT_FALSE(h->engine().settings().hasKey(SkillManager::KEY_SKILL_INDEX)) << "cleared";
        }
    }
}

TEST_F(RedLightSkills, AFreeSpinStoresItsSkillFlushedAndItWaitsForTheNextMatch) {
    ASSERT_NO_FATAL_FAILURE(OpenWith(-1));
    h->tap("BtnSpinFree");
    ASSERT_TRUE(h->stepUntil([&] { return skills().HasSkill(); }, 8));
    EXPECT_FALSE(h->engine().settings().dirty()) << "the skill is on disk at once";
    EXPECT_FALSE(Shown(game().SkillWheelFree));
    EXPECT_FALSE(game().BtnBoostSpin->activeSelf());
    EXPECT_TRUE(game().GOSkill->activeSelf());
    ASSERT_TRUE(game().ImgIconSkill->sprite.texture);
    h->tapMissing("BtnBoostSpin");  // hidden: nothing to reopen
    h->step(2);
    EXPECT_FALSE(Shown(game().SkillWheelFree));
}

TEST_F(RedLightSkills, APaidSpinTakesTheStarsThroughTheStoreSoTheNextWinKeepsThePayment) {
    ASSERT_NO_FATAL_FAILURE(OpenWith(-1, 1));
    DataManager::Instance->CollectStar(5);
    h->tap("BtnSpinStarsPaid");
    h->step(2);
    EXPECT_EQ(DataManager::Instance->Star, 5 - 2);
    h->tapMissing("BtnSpinStarsPaid");  // a second request: the spin hid the button, nothing is charged
    h->step(2);
    EXPECT_EQ(DataManager::Instance->Star, 3);
    ASSERT_TRUE(h->stepUntil([&] { return skills().HasSkill(); }, 8));
    Start();
    player().transform()->setPosition({0, 0, 110.3f});
    ASSERT_TRUE(h->stepUntil([&] { return Setting("2_Red_Light_Win") == 1; }, 5));
    EXPECT_EQ(Setting("Star"), 4) << "the win's star on top of the paid balance";
}

TEST_F(RedLightSkills, AddTimeMovesTheClockAndTheHeadTurnAlikeBeforeOrDuringPlay) {
    ASSERT_NO_FATAL_FAILURE(OpenWith(0));
    UseSkill();
    EXPECT_FALSE(skills().HasSkill()) << "used once";
    EXPECT_EQ(doll().timer, 75.0f) << "on the clock before play begins";
    Start();
    h->stepSeconds(1);
    EXPECT_NEAR(doll().timer - doll().buzztimer, 3.0f, 0.05f) << "the green phase keeps its length";
}

// The boost doubles the distance a hold runs, not only the factor it stores.
TEST_F(RedLightSkills, SpeedBoostRunsTwiceAsFarInTheSameHold) {
    float run[2] = {0, 0};
    for (const bool boost : {false, true}) {
        ASSERT_NO_FATAL_FAILURE(OpenWith(boost ? 1 : -1, 2));  // record 2: no wheel in the way
        Start();
        if (boost) UseSkill();
        const float z = player().transform()->position().z;
        Press();
        h->stepSeconds(1.5);  // well inside the first green phase
        Release();
        h->step(2);
        run[boost ? 1 : 0] = player().transform()->position().z - z;
    }
    ASSERT_GT(run[0], 1.0f);
    EXPECT_NEAR(run[1] / run[0], 2.0f, 0.1f);
}

TEST_F(RedLightSkills, SpeedBoostGoesAtDeathAndTheFactorStays) {
    ASSERT_NO_FATAL_FAILURE(OpenWith(1));
    Start();
    const float z = player().transform()->position().z;
    UseSkill();
    h->stepSeconds(0.3);
    EXPECT_EQ(player().transform()->position().z, z)
        << "the skill button took the tap, not the hold area below";
    EXPECT_EQ(player().speedBySkill, 2.0f);
    EXPECT_TRUE(player().IsSpeedBoost);
    Press();
    h->stepSeconds(0.5);
    EXPECT_TRUE(player().GOSpeedBoost->activeSelf()) << "shown while running";
    ASSERT_TRUE(StepToPhase(Phase::Red, 10));
    h->step(2);
    ASSERT_TRUE(player().IsDead());
    EXPECT_FALSE(player().IsSpeedBoost);
    EXPECT_FALSE(player().GOSpeedBoost->activeSelf());
    game().Revive();
    h->step(2);
    EXPECT_FALSE(player().IsSpeedBoost);
    EXPECT_EQ(player().speedBySkill, 2.0f);
}

TEST_F(RedLightSkills, AShieldHoldsThroughOneRedPhaseAndGoesTwoSecondsAfterIt) {
    ASSERT_NO_FATAL_FAILURE(OpenWith(2));
    Start();
    UseSkill();
    ASSERT_TRUE(player().IsShield);
    Press();
    ASSERT_TRUE(StepToPhase(Phase::Red, 10));
    h->stepSeconds(1.0);
    EXPECT_FALSE(player().IsDead()) << "held under red with a shield";
    EXPECT_EQ(doll().OnWaveEnd.Count(), 1) << "the removal is tied once, however many frames held";
    Release();
    ASSERT_TRUE(StepToPhase(Phase::Green, 3));
    h->stepSeconds(1.8);
    EXPECT_TRUE(player().IsShield);
    h->stepSeconds(0.4);
    EXPECT_FALSE(player().IsShield);
    EXPECT_FALSE(player().GOShield->activeSelf());
}

TEST_F(RedLightSkills, InvisibilityIgnoresEveryRedLightUntilTheWin) {
    ASSERT_NO_FATAL_FAILURE(OpenWith(3));
    Start();
    const auto look = player().SkinnedMeshRenderer.front()->sharedMaterial();
    UseSkill();
    EXPECT_NE(player().SkinnedMeshRenderer.front()->sharedMaterial(), look);
    Press();
    for (int red = 0; red < 2; ++red) {
        ASSERT_TRUE(StepToPhase(Phase::Red, 10));
        ASSERT_TRUE(StepToPhase(Phase::Green, 4));
    }
    EXPECT_FALSE(player().IsDead());
    EXPECT_GT(player().transform()->position().z, 20.0f) << "it ran on through both";
    player().transform()->setPosition({0, 0, 110.3f});
    h->stepSeconds(2.5);
    EXPECT_FALSE(player().IsInvisible);
    EXPECT_EQ(player().SkinnedMeshRenderer.front()->sharedMaterial(), look);
}

// Once the match has ended the skill button is gone from over the result panels and spends nothing: the
// stored skill is still there for the next match.
TEST_F(RedLightSkills, AfterTheMatchTheSkillButtonIsGoneAndTheSkillIsKept) {
    for (const bool win : {true, false}) {
        SCOPED_TRACE(win ? "won" : "lost");
        ASSERT_NO_FATAL_FAILURE(OpenWith(1));
        Start();
        if (win) {
            player().transform()->setPosition({0, 0, 110.3f});
            ASSERT_TRUE(h->stepUntil([&] { return Setting("2_Red_Light_Win") == 1; }, 5));
        } else {
            Press();
            ASSERT_TRUE(StepToPhase(Phase::Red, 10));
            ASSERT_TRUE(h->stepUntil([&] { return Setting("2_Red_Light_Lose") == 1; }, 5));
        }
        EXPECT_FALSE(game().GOSkill->activeInHierarchy());
        game().OnBtnSkillClick();  // however it is reached
        h->step(2);
        EXPECT_TRUE(skills().HasSkill()) << "kept for the next match";
        EXPECT_EQ(player().speedBySkill, 1.0f);
        if (!win) {
            game().Revive();  // play goes on, and so does the skill
            h->step(2);
            EXPECT_TRUE(game().GOSkill->activeInHierarchy());
        }
    }
}

// The skill button stands clear of the overlay's "点击开始", on a tall, the reference and a wide screen.
TEST_F(RedLightSkills, TheSkillButtonKeepsClearOfTapToPlay) {
    for (const engine::Vec2 screen :
         {engine::Vec2{1080, 2400}, engine::Vec2{1080, 1920}, engine::Vec2{1440, 1920}}) {
        SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
        ASSERT_NO_FATAL_FAILURE(OpenWith(1));
        h->engine().setScreenSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
        h->step();
        const engine::GameObject& call = *MainUI::Instance->InGameUI->TxtTapToPlay->gameObject();
        ASSERT_TRUE(call.activeInHierarchy());
        ASSERT_TRUE(game().GOSkill->activeInHierarchy());
        EXPECT_FALSE(ScreenBox(*game().GOSkill).Overlaps(ScreenBox(call)));
    }
}

// A closed curtain covers the skill canvas, though that canvas sorts above the shell's interface: nothing of
// the match is drawn over the curtain, and a tap on the skill button's place goes to the curtain.
TEST_F(RedLightSkills, AClosedCurtainCoversTheSkillCanvas) {
    ASSERT_NO_FATAL_FAILURE(OpenWith(1));
    ASSERT_TRUE(game().GOSkill->activeInHierarchy());
    LoadingUI& curtain = *MainUI::Instance->LoadingUI;
    curtain.ZoomIn();
    h->stepSeconds(0.45);
    const std::vector<engine::Canvas*> order = h->engine().ensureSystem<engine::UiSystem>().canvases();
    const auto at =
        std::find(order.begin(), order.end(), curtain.gameObject()->getComponent<engine::Canvas>());
    ASSERT_NE(at, order.end());
    for (auto above = at + 1; above != order.end(); ++above)
        EXPECT_NE((*above)->gameObject()->scene(), game().gameObject()->scene())
            << (*above)->gameObject()->name() << " is drawn over the curtain";
    h->tap("GOSkill");
    EXPECT_TRUE(skills().HasSkill()) << "the tap went to the curtain";
    EXPECT_EQ(player().speedBySkill, 1.0f);
}

// The hint line stands above the advertisement banner, and the top of the doll's head stays below the header
// all the way to the finish line.
TEST_F(RedLightSkills, TheHintClearsTheBannerAndTheDollsHeadStaysBelowTheHeader) {
    ASSERT_NO_FATAL_FAILURE(OpenWith(-1, 2));
    engine::GameObject* banner = nullptr;
    ASSERT_TRUE(h->stepUntil(
        [&] {
            banner = h->findObject("AdBannerStrip");
            return banner && banner->activeInHierarchy();
        },
        20))
        << "no banner came up";
    engine::GameObject* hint = h->findObject("Velor_Game_Canvas/MyInput/Hint");
    ASSERT_TRUE(hint && hint->activeInHierarchy());
    EXPECT_GE(ScreenBox(*hint).min.y, ScreenBox(*banner).max.y);

    Start();
    ASSERT_TRUE(h->stepUntil([&] { return field().CameraFollowing(); }, 5));
    const engine::Camera* camera = engine::Camera::main();
    ASSERT_TRUE(camera);
    const float headerBottom = ScreenBox(*game().GOHeader).min.y;
    for (const float z : {20.0f, 60.0f, 80.0f, 95.0f, 108.0f}) {
        SCOPED_TRACE(z);
        player().transform()->setPosition({0, 0, z});
        h->step(30);  // the follow camera catches up
        const engine::Vec3 headTop = doll().dollHead->position() + engine::Vec3(0, 1.5f, 0);
        const engine::Vec3 seen = camera->worldToScreenPoint(headTop);
        EXPECT_GT(seen.z, 0) << "in front of the camera";
        EXPECT_LT(seen.y, headerBottom);
        EXPECT_GT(camera->worldToScreenPoint(player().transform()->position()).y, 0) << "the player in view";
    }
}

}  // namespace
