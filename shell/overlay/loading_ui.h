#pragma once
// The loading curtain: it closes over the screen before a scene change (ZoomIn) and opens after it
// (ZoomOut: 0.2 s, then the opening animation, then hidden 0.75 s later). The closed curtain shows a
// picture and the level about to be played.
#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "platform/core/sequence.h"

namespace engine {
class GameObject;
class OneClipAnimation;
class Text;
}  // namespace engine

class LoadingUI : public engine::Behaviour {
  public:
    static constexpr float kOpenDelaySeconds = 0.2f;  // closed, before the opening animation
    static constexpr float kOpenSeconds = 0.75f;      // from the opening animation to hidden
    // A curtain closed this long in real time without being opened is opened anyway (a scene change that
    // never finished must not leave the game covered).
    static constexpr float kLongestClosedSeconds = 10.0f;

    engine::Ref<engine::OneClipAnimation> AnimZoomIn;   // the closing animation, on a child object
    engine::Ref<engine::OneClipAnimation> AnimZoomOut;  // the opening animation, on a child object
    engine::Ref<engine::GameObject> ObjBanh;            // the picture shown while closed
    engine::Ref<engine::Text> TxtLevel;                 // "关卡 {0}" of the current record
    bool disableAwake = true;                           // hide at creation

    void ZoomIn();
    void ZoomOut();
    engine::Sequence ProcessZoomOut();

    // True from ZoomIn until the opening animation starts.
    bool IsClosed() const { return closed_; }

    void onCreate() override;
    void onUpdate() override;
    void onDisable() override;

    std::string stateKey() const override { return "curtain"; }
    void describeState(engine::StateFields& out) const override;

  private:
    bool closed_ = false;
    float closedAt_ = 0;  // real time of the last ZoomIn
    engine::SequenceHandle zoomOut_;
};
