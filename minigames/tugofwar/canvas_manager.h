#pragma once
// The tug of war's interface: the power bar whose indicator sweeps to and fro while the teams pull, the
// clock, and the tutorial hint shown before play.
//
// The power bar: the indicator runs from OffsetIndicator to the bar's width - OffsetIndicator and back,
// Duration seconds each way, until stopped. A tap freezes it where it stands, leaves a marker there that
// fades out, pulses the bar, and starts the sweep again from the left; the bonus of the tap is the
// zone the indicator's centre stood in (green first, then orange; edges count as inside).
#include <array>

#include "platform/core/behaviour.h"
#include "platform/core/instance_ref.h"
#include "platform/core/object.h"
#include "platform/core/sequence.h"
#include "platform/ui/ui_geometry.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace Game13 {

class CanvasManager : public engine::Behaviour {
  public:
    // The live canvas manager, set at creation when none is live.
    static engine::InstanceRef<CanvasManager> Instance;

    engine::Ref<engine::GameObject> GOPowerBar;               // shown during play
    engine::Ref<engine::RectTransform> RTImageBar;            // its width bounds the indicator's travel
    engine::Ref<engine::RectTransform> RTIndicatorContainer;  // the moving indicator
    engine::Ref<engine::RectTransform> RTFakeIndicator;       // the marker left where a tap stopped it
    engine::Ref<engine::Image> ImgFakeIndicator;              // the marker's picture, faded after a tap
    float TimeFadeFakeIndicator = 1;                          // seconds of the marker's fade
    float TimeScaleEff = 0.5f;                                // seconds of the bar's pulse after a tap
    float ScaleEffFactor = 1.25f;                             // scale at the top of the pulse
    float OffsetIndicator = 26;  // distance kept from each end of the bar, interface units
    float Duration = 1;          // seconds of one crossing; the level's TapDuration
    engine::Ref<engine::RectTransform> RTGreenZone;   // the best zone
    engine::Ref<engine::RectTransform> RTOrangeZone;  // the second zone
    float GreenForceBonus = 5;
    float OrangeForceBonus = 2.5f;
    engine::Ref<engine::GameObject> GOTimer;  // the clock's display
    engine::Ref<engine::Text> TxtTimer;       // the clock
    engine::Ref<engine::GameObject> GOTutorial;
    engine::SequenceHandle powerBarSequence;

    // The clock shows `timer` seconds as "ss:ff": the seconds within the minute and the hundredths.
    void SetTimerText(float timer);
    static std::string TimerText(float timer);
    void StartPowerBar();
    // The sweep, repeated until stopped.
    engine::Sequence RealStartPowerBar();
    // The bonus of a tap now: the indicator is stopped and marked, and sweeps again from the start.
    float GetBonusForceByUI();
    // Stops the indicator where it stands, marks it and pulses the bar, restarts the sweep; returns where
    // the indicator stood (screen rectangle).
    engine::Rect PausePowerBar();
    void StopPowerBar();
    // Whether `x` lies within the horizontal extent of `zone` on screen (ends included).
    static bool IsInZone(float x, const engine::RectTransform* zone);
    // The rectangle on screen: from the lower-left corner to the upper-right one, scale included.
    static engine::Rect GetWorldRect(const engine::RectTransform* rect);

    void onCreate() override;
    void onDestroy() override;

  private:
    static bool WithinX(float x, const engine::Rect& r);
    void StopIndicator();
    void MarkWhereStopped();
    void PulseBar();

    engine::Rect greenAtStop_, orangeAtStop_;  // the zones on screen when the indicator was last stopped
};

}  // namespace Game13
