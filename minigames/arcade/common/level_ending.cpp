/*
 * Starts the sights and sounds of a result; UpdateEnding calls each function once, on the frame
 * the waiting step runs out.
 */
#include "minigames/arcade/common/level_ending.h"

#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "shell/sound/sound_manager.h"

namespace arcade {

void PlayWinStep(engine::Animator* player) {
    SoundManager::PlaySFX(SFXID::Win1);
    // Without a figure the sound still plays.
    if (player) player->setTrigger("Win");
}

void PlayLoseStep(engine::Animator* player, engine::GameObject* effectDead) {
    if (effectDead) effectDead->setActive(true);
    SoundManager::PlaySFX(SFXID::Shoot);
    SoundManager::PlaySFX(SFXID::Die3);
    if (player) player->setTrigger("Lose");
}

}  // namespace arcade
