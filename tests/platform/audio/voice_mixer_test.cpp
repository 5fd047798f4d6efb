// The device's mix on a buffer: many loud clips at once stay in range without hard clipping, a single voice
// within range passes untouched, and voices start part-way, loop, pause and pan as told.
#include "platform/audio/voice_mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

using engine::VoiceMixer;

namespace {

// The tests drive the mixer by hand, with generated 16-bit clips in place of a sound device. A
// clip holds one value per frame, while the mixed buffer holds a left and a right value for each
// frame. Voices are started under an id chosen by the caller, and later calls use that id to
// pause, resume, stop or change them. A voice's position lives in the mixer, so successive calls
// to Mix continue where the last one ended.
constexpr int kRate = 44100;

VoiceMixer::Samples Tone(float amplitude, double hz, size_t frames) {
    auto samples = std::make_shared<std::vector<int16_t>>(frames);
    for (size_t i = 0; i < frames; ++i)
        (*samples)[i] = static_cast<int16_t>(
            std::lround(32767 * amplitude * std::sin(2 * M_PI * hz * static_cast<double>(i) / kRate)));
    return samples;
}

std::vector<int16_t> Mix(VoiceMixer& mixer, size_t frames) {
    std::vector<int16_t> out(frames * 2);
    // In blocks, as the device asks for them.
    for (size_t at = 0; at < frames; at += 1024)
        mixer.mix(out.data() + 2 * at, std::min<size_t>(1024, frames - at));
    return out;
}

TEST(VoiceMixer, EightLoudClipsAtOnceStayInRangeWithoutHardClipping) {
    VoiceMixer mixer(kRate);
    const auto clip = Tone(0.9f, 880, kRate / 4);
    // Eight copies in step at 0.9 add up to 7.2 times full scale, far more than 16 bits can hold.
    for (uint64_t id = 1; id <= 8; ++id)
        mixer.start(id, clip, 0, false, 1, 1);  // eight lids open in one frame
    const std::vector<int16_t> out = Mix(mixer, kRate / 4);
    const int ceiling = static_cast<int>(std::lround(VoiceMixer::kCeiling * 32767));
    int loudest = 0, atFullScale = 0;
    for (int16_t s : out) {
        loudest = std::max(loudest, std::abs(static_cast<int>(s)));
        atFullScale += std::abs(static_cast<int>(s)) >= 32767;
    }
    EXPECT_LE(loudest, ceiling);
    EXPECT_EQ(atFullScale, 0) << "no sample is cut off at full scale";
    // Guards against passing the two checks above by turning everything down: the peak must still
    // reach nine tenths of the ceiling.
    EXPECT_GT(loudest, ceiling * 9 / 10) << "the sum is brought into range, not muted";
}

TEST(VoiceMixer, ASingleVoiceInRangePassesUntouched) {
    VoiceMixer mixer(kRate);
    const auto clip = Tone(0.8f, 440, 4096);
    mixer.start(1, clip, 0, false, 1, 1);
    const std::vector<int16_t> out = Mix(mixer, 4096);
    for (size_t i = 0; i < 4096; ++i) {
        ASSERT_EQ(out[2 * i], (*clip)[i]) << i;
        ASSERT_EQ(out[2 * i + 1], out[2 * i]);
    }
}

TEST(VoiceMixer, VoicesStartPartWayLoopPauseAndPan) {
    VoiceMixer mixer(kRate);
    auto ramp = std::make_shared<std::vector<int16_t>>(std::vector<int16_t>{3000, 6000, 9000, 12000});
    mixer.start(1, ramp, 2, true, 1, 0.5f);  // from the third sample, looping, half right
    std::vector<int16_t> out = Mix(mixer, 6);
    // Starting at index 2, the voice plays 9000 and 12000, then wraps to 3000. After six frames it
    // is back at index 0, which is why 3000 comes next after the pause.
    const int16_t expected[] = {9000, 12000, 3000, 6000, 9000, 12000};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(out[2 * i], expected[i]) << i;
        EXPECT_EQ(out[2 * i + 1], expected[i] / 2) << i;
    }
    mixer.pause(1);
    out = Mix(mixer, 2);
    EXPECT_EQ(out, std::vector<int16_t>(4, 0));
    mixer.resume(1);
    mixer.setGains(1, 0, 1);
    out = Mix(mixer, 1);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[1], 3000) << "resumed where it stopped";

    auto once = std::make_shared<std::vector<int16_t>>(std::vector<int16_t>{16000, 16000});
    mixer.stop(1);
    mixer.start(2, once, 0, false, 1, 1);
    out = Mix(mixer, 3);
    // The third frame's left value, just past the two samples of the clip.
    EXPECT_EQ(out[4], 0) << "a voice that does not loop goes quiet at its end";
    // The finished voice must still be known by its id for this to restart it.
    mixer.loopFromStart(2);
    out = Mix(mixer, 1);
    EXPECT_EQ(out[0], 16000) << "looping switched on later plays again from the start";
}

}  // namespace
