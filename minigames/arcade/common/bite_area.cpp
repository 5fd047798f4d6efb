#include "minigames/arcade/common/bite_area.h"

#include "platform/core/log.h"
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
    return GUtility::PointInRectangleIgnoreY(target->position(), Detect0->position(), Detect1->position(),
                                             Detect2->position(), Detect3->position());
}

void BiteArea::AttackDone() {
    SetMarkerScale({0, 0, 0});
}

void BiteArea::SetMarkerScale(engine::Vec3 scale) {
    if (AttackDetect) AttackDetect->setLocalScale(scale);
}

}  // namespace arcade
