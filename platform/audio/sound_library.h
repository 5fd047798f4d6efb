#pragma once
// Ready-made sounds built from the synthesis helpers, for the game's sound tables to pick from. Each call
// makes a new clip (make them once at start and share them). Effects with noise take a seed so variants of
// the same effect can differ while staying repeatable.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/audio/audio_clip.h"
#include "platform/audio/synth.h"

namespace engine::sounds {

AudioClipPtr click();          // a short, bright button press
AudioClipPtr tick();           // a dry clock tick
AudioClipPtr coin();           // two rising notes: something earned
AudioClipPtr pickup();         // a quick rising arpeggio: an item taken
AudioClipPtr match();          // a two-note chime: a pair found
AudioClipPtr wrong();          // a low buzz: a wrong choice
AudioClipPtr spinTicks();      // a run of ticks slowing down, for a spinning wheel
AudioClipPtr lamp(int index);  // a clear tone per lamp colour (index 0, 1, 2... climbs a major chord)
AudioClipPtr whoosh(uint64_t seed = 1);         // air moving past
AudioClipPtr explosion(uint64_t seed = 1);      // a blast with a low rumble
AudioClipPtr shot(uint64_t seed = 1);           // a gun or cannon shot
AudioClipPtr hit(uint64_t seed = 1);            // a heavy thud: someone knocked down
AudioClipPtr bite(uint64_t seed = 1);           // two snapping jaws
AudioClipPtr laugh();                           // a falling "ha-ha-ha-ha"
AudioClipPtr winFanfare();                      // a bright rising fanfare ending on a chord
AudioClipPtr loseSlide();                       // a sad downward slide
AudioClipPtr countdownBeep(bool last = false);  // a beep per count; the last one is higher and longer

// A looping tune of `bars` bars of four beats from note lists (see synth::parseNotes): a lead line and an
// optional bass line. The clip is exactly the bars long, so it loops seamlessly on the bar.
AudioClipPtr barLoop(std::string name, std::string_view melody, std::string_view bass, float bpm,
                     int bars = 4, synth::Wave lead = synth::Wave::Square);

}  // namespace engine::sounds
