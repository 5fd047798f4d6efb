// The loading curtain closes inside the shell's half-second wait and opens within 0.2 + 0.75 s, is never
// left closed, and the focus cover clears it away when the app comes back.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/rect_transform.h"
#include "shell/interface/focus_cover.h"
#include "tests/shell/menu/menu_fixture.h"

namespace {

const std::string kCurtain = "MainUI/LoadingUI";

class CurtainTest : public MenuFixture {
  protected:
    // How far the top half of a clip object covers its half of the screen: 1 closed, 0 out of sight.
    float Cover(const char* clip) {
        // The top half hangs at y 0 when closed and is moved up by its own height when open, so
        // half that height gives a cover of 0.5.
        const auto* half = engine::RectTransform::of(*h.findObject(kCurtain + "/" + clip + "/Top"));
        return 1.0f - half->anchoredPosition.y / half->rect().height;
    }
    // The size of the closed curtain's picture and level, 1 when whole.
    float PictureScale() { return h.findObject(kCurtain + "/ObjBanh")->transform()->localScale().x; }
};

TEST_F(CurtainTest, ClosesWithinHalfASecondAndOpensWithinTheOpeningTime) {
    curtain().ZoomIn();
    EXPECT_TRUE(Shown(kCurtain));
    EXPECT_TRUE(Shown(kCurtain + "/AnimZoomIn"));
    EXPECT_FALSE(Shown(kCurtain + "/AnimZoomOut"));
    EXPECT_TRUE(Shown(kCurtain + "/ObjBanh"));
    EXPECT_EQ(TextAt(kCurtain + "/ObjBanh/TxtLevel"), "关卡 1");
    EXPECT_LT(Cover("AnimZoomIn"), 0.1f) << "the curtain starts open and closes visibly";
    EXPECT_EQ(PictureScale(), 0.0f) << "the picture is not over the screen before the halves meet";
    // Partway through the closing the halves are past the middle, while the picture has to lag
    // behind them.
    h.stepSeconds(0.15);
    EXPECT_GT(Cover("AnimZoomIn"), 0.5f);
    EXPECT_LT(PictureScale(), Cover("AnimZoomIn"));
    // 0.45 s in all, just inside the half second after which the scene may change.
    h.stepSeconds(0.3);
    EXPECT_FLOAT_EQ(Cover("AnimZoomIn"), 1.0f) << "closed before the scene change";
    EXPECT_FLOAT_EQ(PictureScale(), 1.0f);

    curtain().ZoomOut();
    // The opening first waits 0.2 s. At 0.15 s the curtain must still be whole, and the next
    // check, at 0.25 s, falls just after the wait.
    h.stepSeconds(0.15);
    EXPECT_TRUE(curtain().IsClosed());
    EXPECT_TRUE(Shown(kCurtain + "/ObjBanh"));
    h.stepSeconds(0.1);
    EXPECT_FALSE(curtain().IsClosed());
    EXPECT_FALSE(Shown(kCurtain + "/ObjBanh"));
    EXPECT_TRUE(Shown(kCurtain + "/AnimZoomOut"));
    EXPECT_FALSE(Shown(kCurtain + "/AnimZoomIn"));
    // 0.8 s after ZoomOut the halves are out of sight, but the object stays active until 0.95 s;
    // the last step, to 1.0 s, passes that.
    h.stepSeconds(0.55);
    EXPECT_LT(Cover("AnimZoomOut"), 0.01f) << "open before it hides";
    EXPECT_TRUE(Shown(kCurtain));
    h.stepSeconds(0.2);
    EXPECT_FALSE(Shown(kCurtain)) << "hidden 0.2 + 0.75 s after the opening began";
}

TEST_F(CurtainTest, CoversEveryChangeOfSceneAndShowsTheLevelOfTheMoment) {
    shell().SetMyState(GameState::Ingame, std::string(test::kTestGameScene));
    // No frame has run since the state change: IsClosed is true as soon as closing begins, before
    // the halves have met.
    EXPECT_TRUE(curtain().IsClosed());
    TestGame_Controller* game = waitForNewController(nullptr);
    ASSERT_TRUE(game);
    WaitForCurtain();
    h.tap("MainUI/InGameUI/TapToPlay");
    game->WinGame();
    h.step();
    h.tap("MainUI/InGameUI/TopBar/Home");
    EXPECT_TRUE(curtain().IsClosed());
    // The win raised the level from 1 to 2, so the text has to be read again at each closing and
    // not kept from the first.
    EXPECT_EQ(TextAt(kCurtain + "/ObjBanh/TxtLevel"), "关卡 2")
        << "going home shows the mini-game's level now";
    waitForSceneChanges();
    WaitForCurtain();
    EXPECT_TRUE(Shown("MainUI/MainMenu"));
}

TEST_F(CurtainTest, ClosingAgainWhileItOpensKeepsItClosed) {
    curtain().ZoomIn();
    h.stepSeconds(0.5);
    curtain().ZoomOut();
    // 0.3 s is past the 0.2 s wait, so the opening is already under way when the curtain is closed
    // again.
    h.stepSeconds(0.3);
    curtain().ZoomIn();
    // One second more goes beyond the moment when the first opening would have hidden the curtain,
    // so a hide left over from it would show up here.
    h.stepSeconds(1.0);
    EXPECT_TRUE(Shown(kCurtain));
    EXPECT_TRUE(curtain().IsClosed());
    EXPECT_FLOAT_EQ(Cover("AnimZoomIn"), 1.0f);
}

TEST_F(CurtainTest, ACurtainNobodyOpensIsOpenedAfterTenSeconds) {
    curtain().ZoomIn();
    // Nothing calls ZoomOut in this test. The curtain still holds at 9.5 s, is opening at 10.5 s
    // and, after the usual opening time, is hidden by 11.5 s.
    h.stepSeconds(9.5);
    EXPECT_TRUE(curtain().IsClosed());
    h.stepSeconds(1.0);
    EXPECT_FALSE(curtain().IsClosed());
    h.stepSeconds(1.0);
    EXPECT_FALSE(Shown(kCurtain));
}

TEST_F(CurtainTest, RegainingFocusHidesTheCurtainAndShowsTheCover) {
    curtain().ZoomIn();
    // Five frames leave the curtain partway through closing, so regaining focus has to clear one
    // that is still moving.
    h.step(5);
    h.engine().sendFocus(false);
    EXPECT_TRUE(Shown(kCurtain)) << "losing focus does nothing";
    EXPECT_FALSE(Shown("MainUI/AnimFake"));

    h.engine().sendFocus(true);
    EXPECT_FALSE(Shown(kCurtain));
    EXPECT_TRUE(Shown("MainUI/AnimFake"));
    // The cover must start from its beginning each time, or it could vanish too early.
    EXPECT_EQ(ui().AnimFake->Elapsed(), 0.0f);
    EXPECT_TRUE(Shown("MainUI/MainMenu"));
    EXPECT_FALSE(Shown("MainUI/InGameUI"));
    h.stepSeconds(0.7);
    EXPECT_FALSE(Shown("MainUI/AnimFake")) << "the cover clears itself";
}

TEST_F(CurtainTest, RegainingFocusInALevelShowsTheOverlay) {
    // The same return of focus inside a level has to bring back the overlay and not the menu, so
    // the choice depends on the game's state.
    enterTestGame();
    h.step();
    h.engine().sendFocus(true);
    EXPECT_TRUE(Shown("MainUI/InGameUI"));
    EXPECT_FALSE(Shown("MainUI/MainMenu"));
    EXPECT_FALSE(Shown(kCurtain));
}

}  // namespace
