#pragma once
// Match Two's own labels over the board: the play clock, the memorize countdown and the hint shown while the
// pictures are open. A label that is missing from the scene is skipped.
#include "platform/core/behaviour.h"
#include "platform/core/object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class MatchTwo_UI : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> PlayTime;       // the play clock
    engine::Ref<engine::Text> CountdownTime;  // the memorize countdown
    engine::Ref<engine::GameObject> Hint;     // shown while the pictures are open

    // The countdown shows `time` - 1, thousands grouped.
    void SetCountdownTime(int time);
    void SetCountdownTimeActive(bool val);
    // The play clock shows `time` milliseconds as seconds and tenths ("12:03").
    void SetPlayTime(int time);
    void SetHintActive(bool val);
};
