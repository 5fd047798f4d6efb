/*
 * Eases the camera toward Target plus Relative without turning it; when SetCamera is set, the
 * present offset is measured first, so in that frame the goal is the camera's own position.
 */
#include "minigames/arcade/imposter/camera.h"

#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/math.h"
#include "platform/render/camera.h"

void Imposter_Camera::onLateUpdate() {
    if (!Camera || !Target) return;
    engine::Transform* moved = Camera->transform();
    if (SetCamera) {
        Relative = moved->position() - Target->position();
        SetCamera = false;
    }
    moved->setPosition(engine::smoothDamp(moved->position(), Target->position() + Relative, curVelocityPos,
                                          SmoothTimePos, engine::Time::deltaTime()));
}
