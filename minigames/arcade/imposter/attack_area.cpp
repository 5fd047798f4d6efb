/*
 * Passes bite progress on as marker scale: 0.5 gives (0.5, 0.5, 1).
 */
#include "minigames/arcade/imposter/attack_area.h"

void Imposter_AttackArea::UpdateAttack(float normalizedTime) {
    SetMarkerScale({normalizedTime, normalizedTime, 1});
}
