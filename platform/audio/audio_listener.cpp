/*
 * Keeps the listener registered while it is enabled; disabling uses an existing AudioSystem and
 * never makes one.
 */
#include "platform/audio/audio_listener.h"

#include "platform/audio/audio_system.h"

namespace engine {

void AudioListener::onEnable() {
    if (AudioSystem* system = AudioSystem::current()) system->addListener(*this);
}

void AudioListener::onDisable() {
    if (AudioSystem* system = AudioSystem::currentIfMade()) system->removeListener(*this);
}

}  // namespace engine
