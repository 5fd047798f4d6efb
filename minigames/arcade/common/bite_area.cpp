/*
 * Decides whether a bite reaches its target by testing the target's position against a
 * quadrilateral of four corner transforms. PlaceCorners can create those corners as children, and
 * CheckInside reads their world positions afresh on each call. The visible marker is separate:
 * scaling it never changes who gets bitten.
 */
#include "minigames/arcade/common/bite_area.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "shell/utility/g_utility.h"

namespace arcade {

bool BiteArea::CheckInside(const engine::Transform* target) const {
    if (!target) return false;
    if (!Detect0 || !Detect1 || !Detect2 || !Detect3) {
        if (!warnedCorners_)
            engine::log::error("bite area on '" + name() + "' lacks a corner; it bites nobody");
        warnedCorners_ = true;
        return false;
    }
    // Corners placed right under the area share its one world matrix (checked for every figure, every frame).
    const engine::Transform* area = transform();
    const engine::Mat4 toWorld = area->localToWorldMatrix();
    auto world = [&](const engine::Transform& corner) {
        // A corner with another parent is not described by the area's matrix, so it is asked for
        // its own world position.
        if (corner.parent() != area) return corner.position();
        // The fourth component 1 makes the matrix apply its translation; with 0 the corner would
        // only be turned and scaled.
        return engine::Vec3(toWorld * engine::Vec4(corner.localPosition(), 1));
    };
    return GUtility::PointInRectangleIgnoreY(target->position(), world(*Detect0), world(*Detect1),
                                             world(*Detect2), world(*Detect3));
}

void BiteArea::PlaceCorners(float width, float nearZ, float farZ) {
    const float half = width * 0.5f;
    // Neighbours in this list share an edge. Width 2, near 0 and far 3 give (-1, 0), (1, 0), (1,
    // 3), (-1, 3) in x and z.
    const engine::Vec3 corners[4] = {{-half, 0, nearZ}, {half, 0, nearZ}, {half, 0, farZ}, {-half, 0, farZ}};
    engine::Ref<engine::Transform>* slots[4] = {&Detect0, &Detect1, &Detect2, &Detect3};
    for (int i = 0; i < 4; ++i) {
        auto* corner = engine::GameObject::create("Detect" + std::to_string(i), transform());
        corner->transform()->setLocalPosition(corners[i]);
        *slots[i] = corner->transform();
    }
}

void BiteArea::AttackDone() {
    SetMarkerScale({0, 0, 0});
}

void BiteArea::SetMarkerScale(engine::Vec3 scale) {
    if (AttackDetect) AttackDetect->setLocalScale(scale);
}

}  // namespace arcade
