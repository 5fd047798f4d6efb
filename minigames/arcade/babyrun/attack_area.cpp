/*
 * Passes the bite's progress on unclamped as the marker's y scale.
 */
#include "minigames/arcade/babyrun/attack_area.h"

void BabyRun_AttackArea::UpdateAttack(float normalizedTime) {
    SetMarkerScale({1, normalizedTime, 1});
}
