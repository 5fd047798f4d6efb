/*
 * Enters Memorize for the tests, optionally with an altered controller or an autoplay mode, and
 * drives it through taps on its lamps. A recording audio backend writes clip names into a list the
 * fixture also holds, so a test can compare what was played with the name expected for a lamp.
 */
#include "tests/minigames/memorize/memorize_fixture.h"

#include "minigames/arcade/memorize/scene.h"
#include "minigames/arcade/memorize/ui_item.h"
#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_system.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/storage/settings.h"
#include "platform/ui/image.h"
#include "shell/interface/main_ui.h"
#include "shell/overlay/in_game_ui.h"
#include "shell/sound/sound_ids.h"
#include "tests/support/mini_game_entry.h"

namespace test {
namespace {

// A silent audio backend that notes the name of every clip it is asked to start.
class HeardSounds final : public engine::AudioBackend {
  public:
    explicit HeardSounds(std::shared_ptr<std::vector<std::string>> log) : log_(std::move(log)) {}
    std::string name() const override { return "heard"; }
    void start(engine::VoiceId, const engine::VoiceStart& start) override {
        log_->push_back(start.clip->name());
    }
    void stop(engine::VoiceId) override {}
    void pause(engine::VoiceId) override {}
    void resume(engine::VoiceId) override {}
    void setMix(engine::VoiceId, const engine::VoiceMix&) override {}

  private:
    // Shared with the fixture, so the names stay readable whatever becomes of the backend, which
    // is handed over to the audio system.
    std::shared_ptr<std::vector<std::string>> log_;
};

}  // namespace

void MemorizeTest::Open(int wins, MemorizeTweak tweak, std::string autoplay) {
    MiniGameEntry entry{
        .scene = Memorize_Controller::kSceneName, .wins = wins, .autoplay = std::move(autoplay)};
    entry.prepare = [this](Harness& harness) {
        harness.engine().ensureSystem<engine::AudioSystem>().setBackend(
            std::make_unique<HeardSounds>(sounds_));
    };
    // With no tweak the build hook stays unset and the scene is entered as it is.
    if (tweak) {
        // The tweak is captured by value, so the stored hook does not refer to a parameter of this
        // call.
        entry.build = [tweak](engine::Scene& scene) {
            buildMemorizeScene(scene);
            // Runs after the build because the controller is looked up by name in the finished
            // scene.
            tweak(*scene.findByName("Memorize_Controller")->getComponent<Memorize_Controller>());
        };
    }
    entry.ready = [] { return static_cast<bool>(Memorize_Controller::MyInstance); };
    ASSERT_TRUE(EnterMiniGame(h, entry)) << "Memorize did not come up";
}

void MemorizeTest::Start() {
    ASSERT_TRUE(MainUI::Instance && MainUI::Instance->InGameUI);
    MainUI::Instance->InGameUI->OnClickTapToPlay();
}

bool MemorizeTest::StepTo(LevelState state) {
    return h->stepUntil([&] { return game().MyStateVal == state; }, 60);
}

void MemorizeTest::TapLamp(int val) {
    h->tap("Memorize_Item_" + std::to_string(val));
}

engine::Color MemorizeTest::MarkColor(int index) const {
    // at() throws on an index past the last mark; a negative one turns into a huge size_t and
    // throws too.
    return ui().MemorizeUIItems.at(static_cast<size_t>(index))->Color->color;
}

std::string LampSound(int val) {
    // Relies on the lamp sounds having consecutive ids from ItemGet on: lamp 0 gives ItemGet
    // itself, lamp 2 the id two above it.
    return sfxName(static_cast<SFXID>(static_cast<int>(SFXID::ItemGet) + val));
}

}  // namespace test
