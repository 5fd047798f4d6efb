// Voices on the silent backend: timing, pause, stop and replay, seeking, and what the backend is told.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/synth.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "tests/support/harness.h"

using namespace engine;

namespace {

// Kept in double so that sums over many frames can be compared with tight tolerances.
constexpr double kFrame = 1.0 / 60.0;

// A clip of exactly `seconds` (the sound does not matter to timing).
AudioClipPtr clipOf(double seconds, std::string name = "beep") {
    return std::make_shared<const AudioClip>(
        std::move(name), std::vector<float>(static_cast<size_t>(seconds * AudioClip::kSampleRate), 0.1f));
}

// The component is added before it has a clip, so nothing starts by itself and each test decides
// when to call play.
AudioSource* sourceWith(AudioClipPtr clip, bool loop = false) {
    auto* source = GameObject::create("voice")->addComponent<AudioSource>();
    source->clip = std::move(clip);
    source->loop = loop;
    return source;
}

// Remembers every call, so tests can check that a device backend would be told the same story.
class RecordingBackend final : public AudioBackend {
  public:
    // One record for all kinds of call: from is filled in by start alone, and mix by start and
    // setMix. For the rest they keep empty values.
    struct Call {
        std::string what;
        VoiceId id;
        double from = 0;
        VoiceMix mix;
    };
    explicit RecordingBackend(std::vector<Call>& log) : log_(log) {}
    std::string name() const override { return "recording"; }
    void start(VoiceId id, const VoiceStart& s) override {
        log_.push_back({"start", id, s.fromSeconds, s.mix});
    }
    void stop(VoiceId id) override { log_.push_back({"stop", id, 0, {}}); }
    void pause(VoiceId id) override { log_.push_back({"pause", id, 0, {}}); }
    void resume(VoiceId id) override { log_.push_back({"resume", id, 0, {}}); }
    void setMix(VoiceId id, const VoiceMix& m) override { log_.push_back({"mix", id, 0, m}); }
    void wrapped(VoiceId id) override { log_.push_back({"wrapped", id, 0, {}}); }

  private:
    std::vector<Call>& log_;
};

// Mix updates arrive frame by frame while a voice plays and would bury the few calls whose order
// matters, so they are left out unless asked for.
std::vector<std::string> namesOf(const std::vector<RecordingBackend::Call>& calls, bool withMix = false) {
    std::vector<std::string> out;
    for (const auto& c : calls)
        if (withMix || c.what != "mix") out.push_back(c.what);
    return out;
}

}  // namespace

// Time moves in whole frames: 29 of them reach 0.483 s of the 0.5 s clip, and the 30th lands on
// its end.
TEST(AudioVoice, PlaysForItsClipLengthThenStops) {
    test::Harness h;
    AudioSource* s = sourceWith(clipOf(0.5));
    s->play();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
    h.step(29);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 29 * kFrame, 1e-5);
    h.step(1);
    EXPECT_FALSE(s->isPlaying());
    // A voice that ends by itself is left as if it had been stopped: time back at 0, no playing
    // clip, and no longer counted by the system.
    EXPECT_EQ(s->time(), 0.0f);
    EXPECT_EQ(s->playingClip(), nullptr);
    EXPECT_EQ(h.engine().ensureSystem<AudioSystem>().playingCount(), 0);
}

TEST(AudioVoice, LoopingVoiceKeepsPlayingAndItsTimeWraps) {
    test::Harness h;
    AudioSource* s = sourceWith(clipOf(0.5), /*loop=*/true);
    s->play();
    // 1.2 s is two full passes of 0.5 s plus 0.2 s, and only the remainder shows as the voice's
    // time.
    h.step(72);  // 1.2 s
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.2, 1e-5);
    // Switching looping off lets the current pass finish, then the voice stops.
    s->loop = false;
    // From 0.2 s, 17 frames reach 0.483 s and the next one ends the pass. The flag is read while
    // playing, so no new play call is needed.
    h.step(17);
    EXPECT_TRUE(s->isPlaying());
    h.step(1);
    EXPECT_FALSE(s->isPlaying());
}

TEST(AudioVoice, PauseHoldsTheTimeAndUnPauseGoesOnFromThere) {
    test::Harness h;
    AudioSource* s = sourceWith(clipOf(1.0));
    s->play();
    h.step(10);
    s->pause();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(s->isPaused());
    h.stepSeconds(3.0);  // far longer than the clip: a paused voice never ends
    EXPECT_TRUE(s->isPaused());
    EXPECT_NEAR(s->time(), 10 * kFrame, 1e-5);
    s->unPause();
    h.step(5);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 15 * kFrame, 1e-5);
    // Neither call does anything in the wrong state.
    s->unPause();
    s->stop();
    // Pausing a stopped voice must not mark it as paused, or a later unPause could bring it back.
    s->pause();
    EXPECT_FALSE(s->isPaused());
}

TEST(AudioVoice, StopRewindsAndPlayAlwaysStartsFromZero) {
    test::Harness h;
    AudioSource* s = sourceWith(clipOf(1.0));
    s->play();
    h.step(20);
    s->play();  // replaying a playing voice restarts it
    EXPECT_EQ(s->time(), 0.0f);
    h.step(20);
    // Pausing first shows that play doesn't act as a resume: it drops the pause and starts over
    // from 0.
    s->pause();
    s->play();  // and a paused one
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
    h.step(20);
    s->stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
    s->play();  // the clip is still assigned
    h.step(1);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), kFrame, 1e-6);
}

// Two sources with equal clips run side by side and differ only in pitch, which scales how fast
// the voice's time moves.
TEST(AudioVoice, TimeRunsOnRealFrameTimeAndPitch) {
    test::Harness h;
    AudioSource* normal = sourceWith(clipOf(1.0));
    AudioSource* fast = sourceWith(clipOf(1.0));
    fast->pitch = 2.0f;
    normal->play();
    fast->play();
    Time::setTimeScale(0.0f);  // an advert or a pause menu: the game stands still, sound does not
    h.stepSeconds(0.25);
    // A quarter second of real time moves the normal voice by 0.25 and the one at pitch 2 by 0.5,
    // although scaled game time doesn't move at all.
    EXPECT_NEAR(normal->time(), 0.25, 1e-5);
    EXPECT_NEAR(fast->time(), 0.5, 1e-5);
    // After half a second in all, the fast voice has covered its whole 1 s clip while the normal
    // one is only halfway.
    h.stepSeconds(0.25);
    EXPECT_FALSE(fast->isPlaying());
    EXPECT_TRUE(normal->isPlaying());
}

TEST(AudioVoice, SetTimeSeeksPlayingAndPausedVoicesOnly) {
    test::Harness h;
    AudioSource* s = sourceWith(clipOf(1.0));
    s->setTime(0.5f);  // stopped: ignored
    EXPECT_EQ(s->time(), 0.0f);
    s->play();
    // A seek shows in time() at once, without a step.
    s->setTime(0.75f);
    EXPECT_EQ(s->time(), 0.75f);
    s->pause();
    s->setTime(0.25f);
    // Seeking a paused voice moves its position but leaves it paused, so it goes on from 0.25 when
    // resumed.
    EXPECT_EQ(s->time(), 0.25f);
    EXPECT_TRUE(s->isPaused());
    s->unPause();
    s->setTime(7.0f);  // past the end: clamped, so the voice ends at the next frame
    EXPECT_EQ(s->time(), 1.0f);
    h.step(1);
    EXPECT_FALSE(s->isPlaying());
}

TEST(AudioVoice, PlayOnAwakeFollowsTheObjectsActivation) {
    test::Harness h;
    GameObject* g = GameObject::create("crowd");
    // Switched off before the component is added, so that clip and loop can be set before
    // activation starts the voice.
    g->setActive(false);
    auto* s = g->addComponent<AudioSource>();
    s->clip = clipOf(1.0);
    s->loop = true;
    s->play();  // inactive object: refused
    EXPECT_FALSE(s->isPlaying());
    // playOnAwake is on by default, so activation alone starts the voice. The refused play call
    // isn't what does it.
    g->setActive(true);
    EXPECT_TRUE(s->isPlaying());
    h.step(10);
    // Deactivation stops the voice and doesn't pause it: the time goes back to 0, and the next
    // activation would start from there.
    g->setActive(false);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);

    s->playOnAwake = false;
    g->setActive(true);
    EXPECT_FALSE(s->isPlaying());
}

TEST(AudioVoice, WithoutAClipNothingPlaysAndSwappingTheClipStopsTheVoice) {
    test::Harness h;
    AudioSource* s = sourceWith(nullptr);
    s->play();
    EXPECT_FALSE(s->isPlaying());

    s->clip = clipOf(1.0, "first");
    s->play();
    h.step(5);
    // A plain assignment to a field, which nothing can react to on the spot. The change is noticed
    // in the next frame, hence the step before the check.
    s->clip = clipOf(1.0, "second");
    h.step(1);
    EXPECT_FALSE(s->isPlaying());
    s->play();
    // Reads the clip the voice is really playing, which shows that the second play took the new
    // one.
    EXPECT_EQ(s->playingClip()->name(), "second");
}

TEST(AudioVoice, DestroyingAPlayingVoiceLeavesTheSystem) {
    test::Harness h;
    AudioSource* s = sourceWith(clipOf(1.0));
    s->play();
    auto& system = h.engine().ensureSystem<AudioSystem>();
    // The list holds sources and not just sounding voices; it has one entry because the test made
    // one source.
    ASSERT_EQ(system.sources().size(), 1u);
    destroy(s->gameObject());
    // Checked before any step: the source must leave the list during destroy, or the next update
    // would walk over a dead pointer.
    EXPECT_TRUE(system.sources().empty());
    h.step(2);
    EXPECT_EQ(system.playingCount(), 0);
}

TEST(AudioVoice, SourcesOnOneObjectKeepTheOrderTheyWereAdded) {
    test::Harness h;
    GameObject* g = GameObject::create("jumper");
    auto* fall = g->addComponent<AudioSource>();
    auto* jump = g->addComponent<AudioSource>();
    auto* extra = g->addComponent<AudioSource>();
    // Compares pointers in order, since code that picks a source by its index depends on it. The
    // system's own list must agree.
    EXPECT_EQ(g->getComponents<AudioSource>(), (std::vector<AudioSource*>{fall, jump, extra}));
    EXPECT_EQ(h.engine().ensureSystem<AudioSystem>().sources(),
              (std::vector<AudioSource*>{fall, jump, extra}));
}

TEST(AudioVoice, TheBackendIsToldEveryChangeInStep) {
    std::vector<RecordingBackend::Call> calls;  // outlives the engine, which stops voices as it closes
    test::Harness h;
    auto& system = h.engine().ensureSystem<AudioSystem>();
    // Installed before the source exists, so the log holds the voice's whole story from its first
    // play.
    system.setBackend(std::make_unique<RecordingBackend>(calls));
    AudioSource* s = sourceWith(clipOf(0.25), /*loop=*/true);
    s->volume = 0.5f;
    const VoiceId id = s->instanceId();

    s->play();
    h.step(20);  // wraps once, past 0.25 s
    s->pause();
    h.step(3);  // no mix updates while paused
    s->unPause();
    // The backend has no seek call, so moving a playing voice reaches it as a stop followed by a
    // start at the new time.
    s->setTime(0.1f);
    h.step(1);
    s->stop();

    // In order: play clears the voice and starts it, the loop wraps once, pause and unPause
    // follow, the seek gives stop and start, and the final stop ends it. The leading stop shows
    // that play stops first even when nothing was sounding.
    const std::vector<std::string> expected{"stop",   "start", "wrapped", "pause",
                                            "resume", "stop",  "start",   "stop"};
    EXPECT_EQ(namesOf(calls), expected);
    for (const auto& c : calls) EXPECT_EQ(c.id, id);
    size_t mixes = 0;
    for (const auto& c : calls)
        if (c.what == "mix") {
            ++mixes;
            EXPECT_FLOAT_EQ(c.mix.gain, 0.5f);
        }
    // One mix per playing frame: 20 before the pause, none in the 3 paused frames and 1 after the
    // seek.
    EXPECT_EQ(mixes, 21u);
    // The seek restarts the device voice at the voice's own time.
    const auto seek =
        std::find_if(calls.rbegin(), calls.rend(), [](const auto& c) { return c.what == "start"; });
    // The search runs from the end of the log, so it finds the seek's start and not the one from
    // play.
    EXPECT_NEAR(seek->from, 0.1, 1e-6);
}

// A voice that began under the old backend must go on under the new one without starting over.
TEST(AudioVoice, ANewBackendPicksUpSoundingVoicesWhereTheyAre) {
    std::vector<RecordingBackend::Call> calls;
    test::Harness h;
    AudioSource* playing = sourceWith(clipOf(1.0));
    AudioSource* paused = sourceWith(clipOf(1.0));
    sourceWith(clipOf(1.0));  // stopped: not handed over
    playing->play();
    paused->play();
    h.step(12);
    paused->pause();

    h.engine().ensureSystem<AudioSystem>().setBackend(std::make_unique<RecordingBackend>(calls));
    // The handover happens inside setBackend. A paused voice is started and then paused, so the
    // new backend knows it and can resume it later.
    EXPECT_EQ(namesOf(calls), (std::vector<std::string>{"start", "start", "pause"}));
    EXPECT_EQ(calls[0].id, playing->instanceId());
    // 12 frames are 0.2 s, the point the voice had reached, and not 0.
    EXPECT_NEAR(calls[0].from, 12 * kFrame, 1e-6);
    EXPECT_EQ(calls[2].id, paused->instanceId());
}

TEST(AudioVoice, TheGameInTheBackgroundIsSilentAndResumesWhereItStopped) {
    std::vector<RecordingBackend::Call> calls;
    test::Harness h;
    h.engine().ensureSystem<AudioSystem>().setBackend(std::make_unique<RecordingBackend>(calls));
    AudioSource* playing = sourceWith(clipOf(2.0));
    AudioSource* paused = sourceWith(clipOf(2.0));
    playing->play();
    paused->play();
    h.step(6);
    paused->pause();
    // Drops the calls made while setting up, so the log holds only what losing and regaining focus
    // causes.
    calls.clear();
    InputEvent away;
    away.type = InputEvent::Type::Focus;
    away.value = false;
    h.engine().input().inject(away);
    h.step(30);
    // 6 frames were played before, and only one of the 30 steps still counts: the frame that takes
    // in the event moves on, then time holds.
    EXPECT_NEAR(playing->time(), 7 * kFrame, 1e-6) << "the voice's time stands still with the game";
    // Copied from the first event so that it keeps the focus type; only the value changes.
    InputEvent back = away;
    back.value = true;
    h.engine().input().inject(back);
    h.step();
    std::vector<std::string> heard;
    for (const auto& c : calls)
        if (c.what != "mix")
            heard.push_back(c.what + (c.id == playing->instanceId() ? " playing" : " paused"));
    EXPECT_EQ(heard, (std::vector<std::string>{"pause playing", "resume playing"}))
        << "a voice the game paused stays paused";
    EXPECT_TRUE(paused->isPaused());
}
