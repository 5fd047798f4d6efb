/*
 * Turns a press on the canvas or a tap on the bridge into the player's next jump or the final step
 * onto the goal. One detector finds the tapped object with a ray from the main camera, the other
 * is attached to it, and both pass it to the same judging function. That function keeps no state
 * and reads the player's next row and the bridge's panels afresh on every tap.
 */
#include "minigames/glassbridge/click_detect.h"

#include "minigames/glassbridge/glass_cntrl.h"
#include "minigames/glassbridge/glass_player.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"

namespace Game10 {

namespace {

// A scene without the layer is logged at start, and the negative number handed back then makes
// pointerPressed ignore presses.
int LookUpDirty(const std::string& who) {
    const int layer = engine::PhysicsWorld::get().nameToLayer(kLayerDirty);
    if (layer < 0)
        engine::log::error(who + ": the scene names no layer \"Dirty\"; taps on the bridge do nothing");
    return layer;
}

}  // namespace

void JudgeTap(const engine::GameObject& tapped, const std::string& tagFinish) {
    glassPlayer* player = glassPlayer::Instance.get();
    const glassCntrl* bridge = glassCntrl::Instance.get();
    if (!player || !bridge) return;
    // With 5 rows, values 0 to 4 name a row still to be jumped to, and 5 means the last row is
    // passed and the finish is next.
    const int r = player->CurJumpRow;
    if (r < bridge->RowCount()) {
        for (const bool right : {false, true}) {
            const engine::MeshRenderer* panel = bridge->Panel(r, right);
            if (panel && panel->gameObject() == &tapped && !glassCntrl::IsBroken(panel)) {
                player->Movement(right);
                return;
            }
        }
        return;
    }
    // A finish tapped while falling or teleporting, or before play, does nothing either.
    if (tapped.compareTag(tagFinish) && player->CanTap()) player->EndMovement();
}

void GlassClickDetect::onStart() {
    layerDirty = LookUpDirty("GlassClickDetect");
}

void GlassClickDetect::pointerPressed(engine::Vec2 screen) {
    // This must come before the ray's mask is built, since shifting by a negative layer is
    // undefined.
    if (layerDirty < 0) return;
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    engine::RaycastHit hit;
    if (!engine::PhysicsWorld::get().raycast(camera->screenPointToRay(screen), camera->farClip, hit,
                                             1u << layerDirty) ||
        !hit.collider)
        return;
    const engine::GameObject& tapped = *hit.collider->gameObject();
    if (tapped.layer() != layerDirty) return;
    JudgeTap(tapped, tagFinish);
}

void GlassClickDetect1::onStart() {
    layerDirty = LookUpDirty("GlassClickDetect1");
}

void GlassClickDetect1::onTap() {
    JudgeTap(*gameObject(), tagFinish);
}

}  // namespace Game10
