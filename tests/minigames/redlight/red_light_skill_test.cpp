// The skills of red light, green light in the real scene: which wheel a match offers by its record, a skill
// kept for the next match, a damaged stored skill, the paid spin against the store, and what each skill does
// and when it goes.
#include <gtest/gtest.h>

#include <string>

#include "minigames/common/skill_wheel.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/mesh_renderer.h"
#include "platform/storage/settings.h"
#include "platform/ui/image.h"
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
        Open({}, [=](engine::Settings& s) {
            if (skill != -1) s.setInt(SkillManager::KEY_SKILL_INDEX, skill);
            s.setInt(SkillManager::KEY_GAME_RECORD, record);
        });
    }
    bool Shown(const engine::Ref<minigames::SkillWheel>& wheel) const {
        return wheel && wheel->gameObject()->activeInHierarchy();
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
        OpenWith(c.skill, c.record);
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
    OpenWith(-1);
    h->tap("BtnSpinFree");
    ASSERT_TRUE(h->stepUntil([&] { return skills().HasSkill(); }, 8));
    EXPECT_FALSE(h->engine().settings().dirty()) << "the skill is on disk at once";
    EXPECT_FALSE(Shown(game().SkillWheelFree));
    EXPECT_FALSE(game().BtnBoostSpin->activeSelf());
    EXPECT_TRUE(game().GOSkill->activeSelf());
    ASSERT_TRUE(game().ImgIconSkill->sprite.texture);
    h->tap("BtnBoostSpin");  // hidden: nothing to reopen
    h->step(2);
    EXPECT_FALSE(Shown(game().SkillWheelFree));
}

TEST_F(RedLightSkills, APaidSpinTakesTheStarsThroughTheStoreSoTheNextWinKeepsThePayment) {
    OpenWith(-1, 1);
    DataManager::Instance->CollectStar(5);
    h->tap("BtnSpinStarsPaid");
    h->step(2);
    EXPECT_EQ(DataManager::Instance->Star, 5 - 2);
    h->tap("BtnSpinStarsPaid");  // a second request: refused before anything is charged
    h->step(2);
    EXPECT_EQ(DataManager::Instance->Star, 3);
    ASSERT_TRUE(h->stepUntil([&] { return skills().HasSkill(); }, 8));
    Start();
    player().transform()->setPosition({0, 0, 110.3f});
    ASSERT_TRUE(h->stepUntil([&] { return Setting("2_Red_Light_Win") == 1; }, 5));
    EXPECT_EQ(Setting("Star"), 4) << "the win's star on top of the paid balance";
}

TEST_F(RedLightSkills, AddTimeMovesTheClockAndTheHeadTurnAlikeBeforeOrDuringPlay) {
    OpenWith(0);
    UseSkill();
    EXPECT_FALSE(skills().HasSkill()) << "used once";
    EXPECT_EQ(doll().timer, 75.0f) << "on the clock before play begins";
    Start();
    h->stepSeconds(1);
    EXPECT_NEAR(doll().timer - doll().buzztimer, 3.0f, 0.05f) << "the green phase keeps its length";
}

TEST_F(RedLightSkills, SpeedBoostGoesAtDeathAndTheFactorStays) {
    OpenWith(1);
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
    OpenWith(2);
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
    OpenWith(3);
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

}  // namespace
