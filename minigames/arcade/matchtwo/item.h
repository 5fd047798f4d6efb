#pragma once
// One cell of the Match Two board: a picture under a lid hinged at one edge. A tap while the game is being
// played and the lid is shut swings the lid open; once it is fully open the cell reports itself to the
// controller, which keeps the pair (the lid goes away) or shuts both lids again.
//
// The lid swings in the late update (after every per-frame update), about its hinge's z axis from 0 to 90
// degrees over `TimeAnim` seconds.
#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "platform/render/sprite.h"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

class MatchTwo_Item : public engine::Behaviour {
  public:
    enum class MyState {
        Closed = 0,   // lid shut: the only state in which a tap is taken
        Open = 1,     // request only: becomes Opening at once
        Opening = 2,  // lid swinging open
        Opened = 3,   // lid fully open
        Close = 4,    // request only: becomes Closing at once
        Closing = 5,  // lid swinging shut
    };
    static constexpr float kOpenAngle = 90.0f;  // degrees about the hinge's z axis

    MyState MyStateVal = MyState::Closed;
    int Index = 0;                                       // the cell index on the board
    int Val = 0;                                         // the picture number
    engine::Ref<engine::SpriteRenderer> SpriteRenderer;  // the picture under the lid
    float TimeAnim = 0.25f;                              // seconds of one swing of the lid
    engine::Ref<engine::Transform> Rotate;               // the lid's hinge
    float counter = 0;                                   // seconds since the swing began
    bool checkClick = false;  // the player opened this lid; cleared once it has been reported

    // Places a picture in the cell: index and picture number, the cell made active and named
    // "MatchTwo_Item_<index>", the picture shown. The lid is left as it is.
    void Init(int index, int val, const engine::Sprite& sprite);
    // Open and Close are requests that start a swing (Open also sounds ItemGet); reaching Opened reports a
    // tapped cell to the controller. Asking for the current state does nothing.
    void SetMyState(MyState state);
    // Makes the lid's object inactive (a pair was found).
    void HideLid();
    // The lid as the player sees it: true while it is fully open or gone.
    bool PictureVisible() const;

    void onTap() override;
    void onLateUpdate() override;

    static const char* StateName(MyState state);

  private:
    void ShowLidAngle(float degrees);
};
