#pragma once
// The doll: the match clock, the green and red cycle, the guards and the time-out.
//
// While the match runs (not ended, play started) the clock counts down and shows as "ss:ff" (white, red from
// 10 s on), ticking every IntervalTick seconds in the last 3. When it reaches the head-turn time of the
// green phase, the TurnHead sequence runs:
//   Turning  the head turns to the field (0.5 s), the siren starts               → Red
//   Red      red light, the runners stop, 2 to 4 suspects are picked; 1 s later every guard fires at a
//            suspect and the suspects fall; the wave counter moves on; while the player lies dead the
//            sequence waits for a revive; 1 s later                             → Green
//   Green    the head turns back, the next green phase starts, the runners set off again
// A sequence once started runs to its end, even after the match has ended. At 0 s the match ends by
// time-out: the player is shot, and half a second later the guards sweep every runner still on the field.
#include <string>
#include <vector>

#include "minigames/redlight/game_event.h"
#include "minigames/redlight/game_manager.h"
#include "platform/core/behaviour.h"
#include "platform/core/instance_ref.h"
#include "platform/core/object.h"
#include "platform/core/sequence.h"
#include "platform/math/types.h"

namespace engine {
class AudioSource;
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace minigames {
class Soilder;
}  // namespace minigames

namespace Game2 {

using minigames::Soilder;

class Detector : public engine::Behaviour {
  public:
    // Which part of the cycle the doll is in, for the state dump and the tests.
    enum class Phase { Waiting, Green, Turning, Red, Ended };

    static constexpr float kTickFrom = 3.0f;         // seconds left from which the clock ticks
    static constexpr float kRedClockFrom = 10.0f;    // seconds left from which the clock shows red
    static constexpr float kTimeOutEpsilon = 0.01f;  // a clock at or below this has run out

    // The scene's doll, set at creation when none is live.
    static engine::InstanceRef<Detector> Instance;

    engine::Ref<engine::Transform> dollHead;     // its first child is switched on at the first head turn
    float timer = 60.0f;                         // seconds left in the match
    bool turnhead = false;                       // a TurnHead sequence is under way
    float buzztimer = 0;                         // the clock value at which the next head turn starts
    engine::Ref<engine::Transform> guardParent;  // its children are the guards
    std::vector<engine::Ref<Soilder>> guards;
    engine::Ref<engine::AudioSource> greenlightAudio;
    engine::Ref<engine::Text> timerText;
    float IntervalTick = 0.5f;  // seconds between ticks in the last 3 seconds
    GameEvent OnWaveEnd;        // raised when a red phase ends
    float timeGreenLight = 4.0f;
    int wave = 0;  // red lights and end-of-match sweeps so far
    engine::SequenceHandle turnHeadSequence;
    float intervalTick = 0;  // seconds until the next tick
    float HeadTurnSeconds = 0.5f;

    // A green phase begins: its sound from the start, the next head turn timeGreenLight seconds of clock on.
    void UpdateBuzzerTime();
    engine::Sequence TurnHead();
    void HandleGameEnd(EndCause cause);
    void KillPlayer();
    void KillAllEnemies();
    // Every guard, in order, fires at one suspect of the red light.
    void ShootSoilders();
    void StopSoilders();

    Phase CurrentPhase() const;
    int TicksPlayed() const { return ticks_; }

    // The clock text "ss:ff" of `seconds`: the seconds within the minute and the hundredths, from the time
    // rounded to the millisecond (59.98 reads 59:98; 60 reads 00:00). Below 0 it reads 00:00.
    static std::string ClockText(float seconds);

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

  private:
    bool red_ = false;  // between TurnHead's steps 2 and 5
    int ticks_ = 0;
};

const char* PhaseName(Detector::Phase phase);

}  // namespace Game2
