#pragma once
// Who bites the player, shown: while a figure's bite is coming for the player (the player inside its area
// as the bite winds up), a red ring pulses under that figure and a warning badge floats over its head. When
// the bite lands and ends the run, the ring flashes white and swells on the biter and stays on it, so the
// last frames before the failure panel show what ended the level. Nothing here changes play: the level
// hands its result over when it always did.
#include <array>
#include <memory>

#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "platform/math/types.h"

namespace engine {
class GameObject;
class Material;
class Transform;
}  // namespace engine
class Imposter_Enemy;

class Imposter_BiterMark : public engine::Behaviour {
  public:
    static constexpr int kMarks = 3;  // figures marked at once, at most (more bites never come at once)
    static constexpr float kFlashSeconds = 0.3f;

    struct Mark {
        engine::Ref<engine::GameObject> root;  // follows the figure
        engine::Ref<engine::Transform> ring;
        engine::Ref<engine::Transform> badge;
        std::shared_ptr<engine::Material> look;  // the ring's own material
    };
    std::array<Mark, kMarks> Marks;
    float FigureHeight = 1.5f;

    // The figures marked this frame (the biter of a lost run first); empty ones at the end.
    std::array<engine::Ref<Imposter_Enemy>, kMarks> Marked() const { return marked_; }
    // True while the marks show the bite that ended the run.
    bool ShowsTheBiter() const { return caught_; }

    void onLateUpdate() override;

  private:
    void Show(int index, const Imposter_Enemy& figure, bool caught);
    void Hide(int index);

    std::array<engine::Ref<Imposter_Enemy>, kMarks> marked_;
    bool caught_ = false;
    float time_ = 0;
    float caughtFor_ = 0;  // seconds since the bite landed
};

// Builds the marks, hidden, under "BiterMarks".
Imposter_BiterMark* BuildBiterMarks(engine::Transform* parent, float figureHeight);
