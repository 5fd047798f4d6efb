// The glass bridge's skills and wheel, played headless through the real scene.
#include <gtest/gtest.h>

#include <string>

#include "app/build_list.h"
#include "minigames/glassbridge/skill_icons.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/mesh_renderer.h"
#include "platform/storage/settings.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/spin_wheel.h"
#include "platform/ui/ui_system.h"
#include "shell/progress/data_manager.h"
#include "tests/minigames/glassbridge/glassbridge_fixture.h"

namespace {

using Game10::glassCntrl;
using Game10::SkillManager;

class GlassSkills : public test::GlassBridgeTest {
  protected:
    // Opens the level with `skill` stored, as won on an earlier wheel.
    void OpenWith(int skill, test::GlassTweak tweak = test::Rows(4)) {
        // The skill is stored from inside the tweak because that is the moment when the level's
        // engine exists but its scene is not yet alive. The assertion returns only from OpenWith,
        // so tests wrap their call in ASSERT_NO_FATAL_FAILURE again.
        ASSERT_NO_FATAL_FAILURE(Open(0, [skill, tweak](engine::Scene& scene) {
            engine::Engine::current().settings().setInt(SkillManager::KEY_SKILL_INDEX, skill);
            if (tweak) tweak(scene);
        }));
        HoldBots();
    }
    void UseSkill() {
        h->tap("Skill");
        h->step(2);
    }
    // This hides the base fixture's Stored: in these tests it tells whether a key exists, not its
    // value. Values are read through settings().getInt instead.
    bool Stored(const char* key) const { return h->engine().settings().hasKey(key); }
};

TEST_F(GlassSkills, AStoredSkillShowsItsButtonAndNoWheel) {
    ASSERT_NO_FATAL_FAILURE(OpenWith(SkillManager::ScanSkill));
    // A skill in hand rules out both wheels, so a player cannot spin for another before using it.
    EXPECT_EQ(skills().OfferedWheel(), SkillManager::SKILL_WHEEL_TYPE::NONE);
    EXPECT_FALSE(canvas().SkillWheelFree->gameObject()->activeSelf());
    EXPECT_FALSE(canvas().SkillWheelFeeAndAds->gameObject()->activeSelf());
    EXPECT_TRUE(canvas().GOSkill->activeSelf());
    EXPECT_EQ(canvas().ImgIconSkill->sprite.texture, Game10::SkillIcons()[SkillManager::ScanSkill]);
}

TEST_F(GlassSkills, TheMatchRecordPicksTheWheelAndAFreeSpinStoresTheSkillWon) {
    // The tweak leaves the scene alone and only writes the match record, which has to be in the
    // settings before the level chooses its wheel.
    ASSERT_NO_FATAL_FAILURE(Open(0, [](engine::Scene&) {
        engine::Engine::current().settings().setInt(SkillManager::KEY_GAME_RECORD, 2);
    }));
    EXPECT_EQ(skills().OfferedWheel(), SkillManager::SKILL_WHEEL_TYPE::FREE);  // record 2 of [FREE, FEE]
    ASSERT_TRUE(canvas().SkillWheelFree->gameObject()->activeInHierarchy());
    EXPECT_FALSE(canvas().SkillWheelFeeAndAds->gameObject()->activeSelf());
    EXPECT_TRUE(canvas().BtnBoostSpin->gameObject()->activeSelf());
    h->tap("BtnSpinFree");
    // HasSkill turning true marks the end of the spin; the wheel and its boost button must then
    // give way to the skill button.
    ASSERT_TRUE(h->stepUntil([&] { return skills().HasSkill(); }, 10));
    EXPECT_TRUE(canvas().GOSkill->activeSelf());
    EXPECT_FALSE(canvas().SkillWheelFree->gameObject()->activeSelf());
    EXPECT_FALSE(canvas().BtnBoostSpin->gameObject()->activeSelf());
    // The spin may land on any skill, so only the range of the index is checked.
    const int won = skills().GetCurrentSkillIndex();
    EXPECT_GE(won, 0);
    EXPECT_LT(won, SkillManager::SkillCount);
    // Record 1 falls on the second place of the two-entry cycle, FEE, where record 2 had wrapped
    // round to the first.
    ASSERT_NO_FATAL_FAILURE(Open(0, [](engine::Scene&) {
        engine::Engine::current().settings().setInt(SkillManager::KEY_GAME_RECORD, 1);
    }));
    EXPECT_EQ(skills().OfferedWheel(), SkillManager::SKILL_WHEEL_TYPE::FEE);
}

TEST_F(GlassSkills, TheTimeBonusAddsFifteenSecondsAndIsUsedUp) {
    ASSERT_NO_FATAL_FAILURE(OpenWith(SkillManager::TimeSkill));
    StartAndPlay();
    const float before = game().Timer;
    UseSkill();
    // The clock keeps running during the two frames UseSkill steps, about 0.033 s, which the 0.1
    // tolerance absorbs.
    EXPECT_NEAR(game().Timer, before + 15, 0.1f);
    // Using the skill removes the key itself, so the next level starts without a stored skill.
    EXPECT_FALSE(Stored(SkillManager::KEY_SKILL_INDEX));
    EXPECT_FALSE(canvas().GOSkill->activeSelf());
}

TEST_F(GlassSkills, TheScanStopsTheDisplayAndLeavesEverySafePanelGreen) {
    ASSERT_NO_FATAL_FAILURE(OpenWith(SkillManager::ScanSkill));
    StartAndPlay();
    h->stepSeconds(0.75);  // into the whole-path step of four rows (1 s to 1.5 s after the start)
    // This makes sure the scan really interrupts a running display; after its end the test would
    // show nothing about stopping it.
    ASSERT_TRUE(bridge().ShowingPath());
    UseSkill();
    EXPECT_FALSE(bridge().ShowingPath());
    // Three seconds go well past the point where the display would have put the colours back, so
    // green that is still there is the scan's own.
    h->stepSeconds(3);
    for (int r = 0; r < bridge().RowCount(); ++r) {
        EXPECT_EQ(bridge().Panel(r, SafeRight(r))->material()->color, glassCntrl::kPathGreen) << "row " << r;
        EXPECT_NE(bridge().Panel(r, !SafeRight(r))->material()->color, glassCntrl::kPathGreen) << "row " << r;
    }
}

TEST_F(GlassSkills, TheDroneShattersTheBreakingPanelsOfItsLaneAndNoOthers) {
    ASSERT_NO_FATAL_FAILURE(OpenWith(SkillManager::DroneSkill, test::Rows(6)));
    StartAndPlay();
    UseSkill();
    // The flight has to be seen under way first, because the wait below would also succeed at once
    // if the drone had never set off.
    ASSERT_TRUE(skills().DroneFlying());
    ASSERT_TRUE(h->stepUntil([&] { return !skills().DroneFlying(); }, 15));
    EXPECT_FALSE(skills().GODrone->activeSelf());
    // One lane lost exactly its breaking panels; the other is whole.
    int brokenLeft = 0, brokenRight = 0, breakingLeft = 0, breakingRight = 0;
    for (int r = 0; r < 6; ++r) {
        for (const bool right : {false, true}) {
            const engine::MeshRenderer* panel = bridge().Panel(r, right);
            const bool breaking = glassCntrl::IsBreaking(panel);
            (right ? breakingRight : breakingLeft) += breaking;
            (right ? brokenRight : brokenLeft) += glassCntrl::IsBroken(panel);
            // The counts below cannot tell which panel broke: a shattered safe panel beside a
            // spared breaking one would give the same total. Each safe panel is therefore checked
            // by itself.
            if (!breaking) {
                EXPECT_FALSE(glassCntrl::IsBroken(panel)) << "a safe panel stays whole";
            }
        }
    }
    // The test does not assume which lane the drone takes. With 4 breaking panels on the left and
    // 2 on the right, it accepts 4 and 0 broken, or 0 and 2, and nothing else.
    EXPECT_TRUE((brokenLeft == breakingLeft && brokenRight == 0) ||
                (brokenRight == breakingRight && brokenLeft == 0))
        << brokenLeft << "/" << breakingLeft << " left, " << brokenRight << "/" << breakingRight << " right";
}

TEST_F(GlassSkills, TheTeleportWaitsForAStandingPlayerThenEndsTheCrossingAtTheGoal) {
    ASSERT_NO_FATAL_FAILURE(OpenWith(SkillManager::TeleportSkill));
    UseSkill();  // before play
    // A refused skill must stay stored, or the player would lose it without any effect.
    EXPECT_TRUE(Stored(SkillManager::KEY_SKILL_INDEX));
    StartAndPlay();
    TapPanel(0, SafeRight(0));
    h->step(3);
    // Confirms that the jump is still under way, since canJump is true only then; otherwise the
    // refusal below would not be tested.
    ASSERT_TRUE(player().canJump);
    UseSkill();  // mid-jump
    EXPECT_TRUE(Stored(SkillManager::KEY_SKILL_INDEX));
    EXPECT_TRUE(canvas().GOSkill->activeSelf());
    ASSERT_TRUE(Land());
    UseSkill();
    EXPECT_FALSE(Stored(SkillManager::KEY_SKILL_INDEX));
    // gameOver is set as soon as the teleport is accepted, well before hasArrived, and it closes
    // the gap in which a tap could still start a jump.
    EXPECT_TRUE(player().gameOver);
    TapPanel(1, SafeRight(1));  // taps are refused from now on
    h->step(3);
    // The count stays at 1 from the single jump made; an accepted tap on row 1 would have made it
    // 2.
    EXPECT_EQ(player().CurJumpRow, 1);
    ASSERT_TRUE(h->stepUntil([&] { return player().hasArrived; }, 3));
    ASSERT_TRUE(h->stepUntil([&] { return game().CurrentPhase() == Game10::GameManager::Phase::Won; }, 20));
    EXPECT_GT(player().transform()->position().z, bridge().L + 2);
    EXPECT_NEAR(player().transform()->localScale().x, 1, 1e-3f) << "back to its own size";
    EXPECT_EQ(h->engine().settings().getInt("10_Glass_Bridge_Win"), 1);
}

TEST_F(GlassSkills, TheTeleportIsRefusedToAFallingPlayer) {
    ASSERT_NO_FATAL_FAILURE(OpenWith(SkillManager::TeleportSkill));
    StartAndPlay();
    TapPanel(0, !SafeRight(0));
    // The skill is used in the time between the shattering and the recorded loss, while the player
    // is dead but the match is not over yet.
    ASSERT_TRUE(h->stepUntil([&] { return player().isDead; }, 3));
    UseSkill();
    // gameOver would be true had the teleport been accepted; the match then has to run on to an
    // ordinary loss, with no win stored.
    EXPECT_FALSE(player().gameOver);
    ASSERT_TRUE(h->stepUntil([&] { return game().CurrentPhase() == Game10::GameManager::Phase::Lost; }, 5));
    EXPECT_EQ(h->engine().settings().getInt("10_Glass_Bridge_Win"), 0);
}

TEST_F(GlassSkills, AStoredIndexThatNamesNoSkillIsDroppedWithoutEffect) {
    ASSERT_NO_FATAL_FAILURE(OpenWith(7));
    StartAndPlay();
    const float before = game().Timer;
    // The skill is performed directly and not through the button, so the test does not rest on
    // whether such an index shows one.
    skills().PerformCurrentSkill();
    EXPECT_FALSE(Stored(SkillManager::KEY_SKILL_INDEX));
    // No frame is stepped between the two readings, so even a small change in the clock would come
    // from the skill.
    EXPECT_NEAR(game().Timer, before, 0.05f);
    EXPECT_FALSE(player().gameOver);
}

}  // namespace

namespace {

TEST_F(GlassSkills, ThePaidWheelSpinsOnlyWhenTheStarsCoverItsFee) {
    ASSERT_NO_FATAL_FAILURE(Open(0, [](engine::Scene&) {
        // Record 1 brings up the paid wheel, as the free one comes at record 2.
        engine::Engine::current().settings().setInt(SkillManager::KEY_GAME_RECORD, 1);
    }));
    ASSERT_EQ(skills().OfferedWheel(), SkillManager::SKILL_WHEEL_TYPE::FEE);
    h->tap("BtnSpinFee");  // no stars yet
    h->step(3);
    // Without stars the tap must not start a spin; the same tap does once the stars are there.
    EXPECT_FALSE(canvas().SkillWheelFeeAndAds->IsSpinning());
    DataManager::Instance->CollectStar(4);
    h->tap("BtnSpinFee");
    h->step(3);
    EXPECT_TRUE(canvas().SkillWheelFeeAndAds->IsSpinning());
    // The fee is taken when the spin starts, not when it ends: 4 - 3 = 1 is already left while the
    // wheel still turns.
    EXPECT_EQ(DataManager::Instance->Star, 1) << "three stars taken";
    ASSERT_TRUE(h->stepUntil([&] { return skills().HasSkill(); }, 10));
    // The remaining star must also have reached the settings, not just the value in memory.
    EXPECT_EQ(h->engine().settings().getInt("Star"), 1);
}

}  // namespace

namespace {

bool Within(const engine::GameObject* object, const std::string& name) {
    // The walk starts with the object itself and ends at the root, so a hit on a child counts as a
    // hit on its panel. A null object, as when a raycast finds nothing, gives false.
    for (; object; object = object->parent())
        if (object->name() == name) return true;
    return false;
}

// A player who taps to play at the first moment they can has seen the free wheel: it is in sight (and on a
// live canvas) by the time the tap-to-play panel takes a tap.
TEST(GlassBridgeWheel, TheFreeWheelIsInSightBeforeTapToPlayTakesATap) {
    test::Harness h(test::HarnessOptions::withBuildList());
    ASSERT_TRUE(app::beginRun(h.engine(), Game10::GameManager::kSceneName));
    engine::UiSystem& ui = h.engine().ensureSystem<engine::UiSystem>();
    // The point lies low on the canvas, clear of the wheel, so that the wheel does not catch the
    // raycast meant for tap to play.
    const engine::Vec2 belowTheWheel = h.engine().canvasToScreen({540, 120});
    // The wait ends at the first frame in which the raycast lands on the panel or a child of it,
    // so the checks below describe what is on screen at the earliest possible tap.
    ASSERT_TRUE(h.stepUntil([&] { return Within(ui.raycast(belowTheWheel), "TapToPlay"); }, 10))
        << "tap-to-play never took a tap";
    const Game10::CanvasManager* canvas = Game10::CanvasManager::Instance.get();
    ASSERT_TRUE(canvas && canvas->SkillWheelFree);
    const engine::GameObject& wheel = *canvas->SkillWheelFree->gameObject();
    EXPECT_TRUE(wheel.activeInHierarchy());
    // An active object alone is not enough: on a disabled canvas the wheel would be active and
    // still not be drawn.
    const engine::Canvas* wheelCanvas = engine::RectTransform::of(wheel)->canvas();
    ASSERT_TRUE(wheelCanvas);
    EXPECT_TRUE(wheelCanvas->isActiveAndEnabled());
}

}  // namespace

namespace {

// The wheel's pointer (it stands a little above the wheel's top edge) stays below the title "技能转盘".
TEST(GlassBridgeWheel, ThePointerStandsClearOfTheTitle) {
    test::Harness h(test::HarnessOptions::withBuildList());
    ASSERT_TRUE(app::beginRun(h.engine(), Game10::GameManager::kSceneName));
    ASSERT_TRUE(h.stepUntil([] { return static_cast<bool>(Game10::CanvasManager::Instance); }, 10));
    h.step(2);
    // Both wheels are measured, whichever one the level offers, since their layouts could drift
    // apart.
    for (const auto* wheel : {&Game10::CanvasManager::Instance->SkillWheelFree,
                              &Game10::CanvasManager::Instance->SkillWheelFeeAndAds}) {
        const engine::GameObject& panel = *(*wheel)->gameObject();
        const auto title = engine::RectTransform::of(*panel.find("Title"))->worldCorners();
        const auto disc = engine::RectTransform::of(*panel.find("Wheel"))->worldCorners();
        // As used here, corner 0 is the lower left, 1 the upper left and 2 the upper right, so
        // half the difference in x is the disc's radius.
        const float radius = (disc[2].x - disc[0].x) * 0.5f;
        // For a radius of 200 the overhang is 200 * 0.16 * 0.4 = 12.8 above the disc's top edge.
        // The factors must follow the wheel's drawing if the pointer changes.
        const float pointerTop = disc[1].y + radius * 0.16f * 0.4f;  // the pointer's overhang (SpinWheel)
        EXPECT_LT(pointerTop, title[0].y) << panel.name();
    }
}

}  // namespace
