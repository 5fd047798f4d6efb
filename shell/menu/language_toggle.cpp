/*
 * Plays the click sound, then switches to English if Chinese is current and otherwise to Chinese.
 */
#include "shell/menu/language_toggle.h"

#include "shell/sound/sound_manager.h"
#include "shell/text/language.h"

void LanguageToggle::OnClickToggle() {
    SoundManager::PlaySFX(SFXID::UIClick);
    const bool chinese = lang::Current() == lang::Language::Chinese;
    lang::Set(chinese ? lang::Language::English : lang::Language::Chinese);
}
