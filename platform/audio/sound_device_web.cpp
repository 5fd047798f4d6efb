// The page's sound: a Web Audio script node pulls blocks from the mixer. Browsers let a page sound only
// after a touch, a click or a key (the frontend then calls Module.soundAllowed), and a hidden tab is silent.
#include <emscripten.h>

#include <vector>

#include "platform/audio/sound_device.h"
#include "platform/audio/voice_mixer.h"

namespace engine {
namespace {

constexpr int kBlockFrames = 2048;  // about 46 ms at 44100 Hz

struct PageSound {
    VoiceMixer* mixer = nullptr;
    std::vector<int16_t> block = std::vector<int16_t>(kBlockFrames * 2);
};
PageSound g_sound;

}  // namespace
}  // namespace engine

// One block of the mix, interleaved stereo 16-bit; called by the script node.
extern "C" EMSCRIPTEN_KEEPALIVE int16_t* survival_arcade_mix_block(int frames) {
    auto& s = engine::g_sound;
    if (frames > engine::kBlockFrames) frames = engine::kBlockFrames;
    if (s.mixer) s.mixer->mix(s.block.data(), static_cast<size_t>(frames));
    return s.block.data();
}

// clang-format off
EM_JS(int, sa_open_sound, (int rate, int frames), {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    var context;
    try { context = new Context({sampleRate: rate}); } catch (e) { context = new Context(); }
    var node = context.createScriptProcessor(frames, 0, 2);
    node.onaudioprocess = function(e) {
        var left = e.outputBuffer.getChannelData(0), right = e.outputBuffer.getChannelData(1);
        var block = _survival_arcade_mix_block(left.length) >> 1;
        for (var i = 0; i < left.length; i++) {
            left[i] = HEAP16[block + 2 * i] / 32768;
            right[i] = HEAP16[block + 2 * i + 1] / 32768;
        }
    };
    node.connect(context.destination);
    var allowed = false, hidden = false;
    var place = function() { if (allowed && !hidden) context.resume(); else context.suspend(); };
    Module.soundAllowed = function() { allowed = true; place(); };
    Module.soundPlaceChanged = function(isHidden) { hidden = !!isHidden; place(); };
    Module.soundContext = context;
    Module.soundNode = node;
    return 1;
});
EM_JS(void, sa_close_sound, (), {
    if (Module.soundNode) Module.soundNode.disconnect();
    if (Module.soundContext) Module.soundContext.close();
    Module.soundNode = Module.soundContext = null;
    Module.soundAllowed = Module.soundPlaceChanged = null;
});
// clang-format on

namespace engine {
namespace {

class PageSoundDevice final : public SoundDevice {
  public:
    ~PageSoundDevice() override {
        sa_close_sound();
        g_sound.mixer = nullptr;
    }
    std::string description() const override { return "Web Audio"; }
};

}  // namespace

std::unique_ptr<SoundDevice> openSoundDevice(VoiceMixer& mixer, int rate, std::string& error) {
    if (!sa_open_sound(rate, kBlockFrames)) {
        error = "the page has no Web Audio";
        return nullptr;
    }
    g_sound.mixer = &mixer;
    return std::make_unique<PageSoundDevice>();
}

}  // namespace engine
