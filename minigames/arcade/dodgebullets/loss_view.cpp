/*
 * Keeps the point of the hit and derives from it a camera pose looking towards the mark. Show
 * stores the point that both camera methods read, so it must run before them; the rotation is
 * worked out from the position, so pass both the same offset.
 */
#include "minigames/arcade/dodgebullets/loss_view.h"

#include <algorithm>
#include <cmath>

#include "minigames/arcade/common/loss_cause.h"
#include "minigames/arcade/common/scene_parts.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/math/math.h"

void Dodge_Bullets_LossView::Show(engine::Vec3 hitPoint) {
    hit_ = hitPoint;
    if (Mark) Mark->ShowAt(hitPoint);
}

void Dodge_Bullets_LossView::Hide() {
    if (Mark) Mark->Hide();
}

bool Dodge_Bullets_LossView::Showing() const {
    return Mark && Mark->Showing();
}

engine::Vec3 Dodge_Bullets_LossView::CameraPosition(engine::Vec3 followOffset) const {
    const float length = glm::length(followOffset);
    // An offset shorter than 1e-4 gives no usable direction, so the camera then stands straight
    // above the hit instead of dividing by almost zero.
    const engine::Vec3 away = length > 1e-4f ? followOffset / length : engine::Vec3(0, 1, 0);
    return hit_ + away * Distance;
}

engine::Quat Dodge_Bullets_LossView::CameraRotation(engine::Vec3 followOffset) const {
    const engine::Vec3 toHit = hit_ - CameraPosition(followOffset);
    const float length = glm::length(toHit);
    if (length < 1e-4f) return engine::lookRotation({0, -1, 1e-3f});
    const engine::Vec3 forward = toHit / length;
    engine::Vec3 level{forward.x, 0, forward.z};
    const float across = glm::length(level);
    // A view straight down has no heading of its own, so +z is taken.
    level = across > 1e-4f ? level / across : engine::Vec3(0, 0, 1);
    // The same heading, looking further down by Lift degrees (never straight down).
    const float below =
        std::min(std::asin(std::clamp(-forward.y, -1.0f, 1.0f)) + glm::radians(Lift), glm::radians(85.0f));
    // Cosine along the level heading and sine downwards keep the length at 1. A view 45 degrees
    // down becomes 67 with a Lift of 22.
    return engine::lookRotation(level * std::cos(below) + engine::Vec3(0, -std::sin(below), 0));
}

Dodge_Bullets_LossView* BuildDodgeBulletsLossView(engine::Scene& scene,
                                                  std::shared_ptr<engine::Material> ballMaterial,
                                                  float ballSize) {
    auto* view =
        engine::GameObject::create("Dodge_Bullets_LossView", scene)->addComponent<Dodge_Bullets_LossView>();
    arcade::LossCauseMark* mark =
        arcade::AddLossCauseMark(scene, "LossCause", {.ringRadius = 0.7f, .pointer = false});
    arcade::Shape("StruckBall", mark->transform(), engine::PrimitiveType::Sphere, {0, 0, 0},
                  {ballSize, ballSize, ballSize}, std::move(ballMaterial));
    view->Mark = mark;
    return view;
}
