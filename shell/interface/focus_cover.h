#pragma once
// The cover shown when the app regains focus: a full-screen veil with a turning star that fades away and
// then hides itself, so the returning player sees the screen settle instead of a jump.
#include "platform/core/behaviour.h"
#include "platform/core/object.h"

namespace engine {
class Image;
class Transform;
}  // namespace engine

class FocusCover : public engine::Behaviour {
  public:
    float Length = 0.6f;                     // seconds of real time from shown to hidden
    engine::Ref<engine::Image> Veil;         // fades out over the length
    engine::Ref<engine::Transform> Spinner;  // turns while shown
    float VeilAlpha = 0.85f;                 // the veil's opacity when the cover appears

    // Shows the cover and plays its animation from the beginning.
    void Restart();
    // Seconds into the animation (0 after Restart).
    float Elapsed() const { return elapsed_; }

    void onUpdate() override;

  private:
    void Apply();
    float elapsed_ = 0;
};
