// Dodge Bullets at a loss and at its edge, headless: the ball that struck the player is shown where it
// struck, in the frame before the failure panel and on behind it, with the camera easing in so that the hit
// stands above the panel's card, until a revive; and the ring's floor has a raised border just outside it.
#include <gtest/gtest.h>

#include <cmath>

#include "minigames/arcade/common/loss_cause.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/math/math.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "shell/interface/main_ui.h"
#include "shell/overlay/in_game_ui.h"
#include "shell/progress/data_manager.h"
#include "tests/minigames/dodgebullets/dodge_bullets_fixture.h"

namespace {

using test::DodgeBulletsTest;
using test::DodgeState;

bool FailedPanelShown() {
    return MainUI::Instance->InGameUI->Failed->activeSelf();
}

int Losses() {
    return DataManager::Instance->GetGamePlayData("15_Dodge_Bullets")->Lose;
}

TEST_F(DodgeBulletsTest, AHitThatLosesShowsTheBallWhereItStruckAndTheCameraEasesInOnItAboveThePanel) {
    ASSERT_NO_FATAL_FAILURE(Open());
    StartPlaying();
    h->stepSeconds(1);
    const Dodge_Bullets_LossView& view = *game().LossView;
    EXPECT_FALSE(view.Showing()) << "nothing is marked in play";
    player().NavAgent->setEnabled(false);
    FireAt(player().transform()->position() + engine::Vec3(0, 0, 4), player().transform()->position());
    ASSERT_TRUE(h->stepUntil([&] { return game().MyStateVal != DodgeState::Playing; }, 2));

    // The frame that decides the loss: the struck ball is ringed and the camera turns to it, the panel not
    // yet up.
    ASSERT_EQ(game().MyStateVal, DodgeState::Lose);
    EXPECT_FALSE(FailedPanelShown());
    EXPECT_EQ(Losses(), 0);
    ASSERT_TRUE(view.Showing());
    EXPECT_LT(glm::length(view.Mark->Point() - player().HitPoint), 1e-4f);
    EXPECT_LT(glm::length(player().HitPoint - player().transform()->position() - engine::Vec3(0, 0.9f, 0)),
              1.0f)
        << "where the ball met the player";
    const engine::Vec3 hit = player().HitPoint;
    const float followed = glm::length(player().transform()->position() + game().relative - hit);
    EXPECT_LT(glm::length(game().Camera->PositionDes - hit), followed) << "the camera heads closer in";

    // The next frame, as ever: the loss stored and the panel up, the hit still shown behind it.
    h->step();
    EXPECT_EQ(game().MyStateVal, DodgeState::Stopped);
    EXPECT_TRUE(FailedPanelShown());
    EXPECT_EQ(Losses(), 1);
    h->stepSeconds(1.5);
    ASSERT_TRUE(view.Showing());
    // The camera has come in and holds the hit in the band between the top bar and the panel's card.
    const engine::Camera& camera = *game().Camera->Camera;
    EXPECT_LT(glm::length(camera.transform()->position() - hit), followed * 0.8f);
    const engine::Vec3 onScreen = camera.worldToScreenPoint(hit);
    const float up = onScreen.y / static_cast<float>(h->engine().screenHeight());
    EXPECT_GT(up, 0.77f) << "above the card";
    EXPECT_LT(up, 0.92f) << "below the top bar";
    EXPECT_NEAR(onScreen.x / static_cast<float>(h->engine().screenWidth()), 0.5f, 0.2f);

    // A revive takes play up again: the mark goes and the camera follows the player once more.
    game().Revive();
    EXPECT_FALSE(view.Showing());
    h->step();
    EXPECT_LT(glm::length(game().Camera->PositionDes - (player().transform()->position() + game().relative)),
              0.1f);
}

TEST_F(DodgeBulletsTest, TheRingHasARaisedBorderOfItsOwnColoursJustOutsideItsFloor) {
    ASSERT_NO_FATAL_FAILURE(Open());
    engine::GameObject* ring = cannons().Maps[0].get();
    ASSERT_EQ(ring->name(), "Map_Ring");
    const engine::Transform* floor = ring->find("Floor")->transform();
    const float floorRadius = floor->localScale().x * 0.5f;
    const float floorTop = floor->localPosition().y + floor->localScale().y * 0.5f;
    const engine::GameObject* rim = ring->find("Rim");
    ASSERT_NE(rim, nullptr);
    const engine::Color grass =
        ring->scene()->find("Floor")->getComponent<engine::MeshRenderer>()->sharedMaterial()->color;
    const auto far = [](engine::Color a, engine::Color b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    };
    int blocks = 0;
    for (const auto& child : rim->children()) {
        ++blocks;
        const engine::Transform* block = child->transform();
        const engine::Vec3 at = block->localPosition(), size = block->localScale();
        const float inner = std::hypot(at.x, at.z) - size.z * 0.5f;
        EXPECT_GE(inner, floorRadius) << "outside the floor";
        EXPECT_LT(inner, floorRadius + 0.3f) << "just outside";
        EXPECT_GT(at.y + size.y * 0.5f, floorTop + 0.25f) << "standing well above floor and grass";
        EXPECT_LT(at.y + size.y * 0.5f, 0.85f - 0.18f) << "under the balls' line of flight";
        EXPECT_EQ(block->gameObject()->getComponent<engine::Collider>(), nullptr);
        const engine::Color colour =
            block->gameObject()->getComponent<engine::MeshRenderer>()->sharedMaterial()->color;
        EXPECT_GT(far(colour, grass), 0.6f) << "a colour that stands out from the grass";
    }
    EXPECT_GE(blocks, 24) << "all the way round";
}

}  // namespace
