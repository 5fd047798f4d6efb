#pragma once
// A Behaviour is a Component with per-frame hooks, timed sequences and delayed calls: game logic.
//
// When each hook runs: the frame order is written once, at the top of platform/core/engine.h.
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/sequence.h"
#include "platform/core/state_fields.h"

namespace engine {

class Collider;
struct Collision;

class Behaviour : public Component {
  public:
    ~Behaviour() override;

    // Once, just before the first onUpdate (the same frame if active before the update pass, else the next).
    virtual void onStart() {}
    // Every frame while active and enabled.
    virtual void onUpdate() {}
    // Every frame after every onUpdate, sequence step, animation and tween of the frame.
    virtual void onLateUpdate() {}
    // Every fixed step (0.02 s of game time), before the physics step.
    virtual void onFixedUpdate() {}
    // The app window gained (true) or lost (false) focus.
    virtual void onApplicationFocus(bool /*hasFocus*/) {}
    // The app was paused (true, e.g. minimised) or resumed (false).
    virtual void onApplicationPause(bool /*paused*/) {}
    // A collider of this object began touching a trigger (either side being the trigger).
    virtual void onTriggerEnter(Collider& /*other*/) {}
    // A collider of this object began a solid contact.
    virtual void onCollisionEnter(const Collision& /*collision*/) {}
    // A pointer went down on this object's collider (ray from the main camera), no interface element on top.
    virtual void onTap() {}

    bool started() const { return started_; }

    // State dumps (--dump-state): a behaviour that returns a key appears under "controllers"/<key> with the
    // fields it describes.
    virtual std::string stateKey() const { return {}; }
    virtual void describeState(StateFields& /*out*/) const {}

    // Starts a timed sequence owned by this behaviour: its first step runs now, up to its first wait.
    // It stops when this object is deactivated or destroyed.
    SequenceHandle startSequence(Sequence sequence);
    void stopSequence(SequenceHandle handle);
    void stopAllSequences();

    // Calls `call` after `delaySeconds` of game time (scaled). A delay of 0 runs on a later frame, never
    // inside this call. Delayed calls fire while the object is inactive, never after it is destroyed.
    void invoke(std::string name, float delaySeconds, std::function<void()> call);
    void cancelInvoke(std::string_view name);
    bool isInvoking(std::string_view name) const;

  private:
    friend class Engine;
    bool started_ = false;
    bool registered_ = false;
};

}  // namespace engine
