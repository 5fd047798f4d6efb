/*
 * Runs a cell's lid as a small state machine. An open or close request resets the swing timer, the
 * late update turns the hinge until TimeAnim has passed, then the end state is set. An opening
 * begun by a tap is reported to the controller on arrival; one requested through SetMyState alone
 * is not.
 */
#include "minigames/arcade/matchtwo/item.h"

#include <array>
#include <string>

#include "minigames/arcade/matchtwo/controller.h"
#include "minigames/common/state_names.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/math.h"
#include "platform/render/sprite_renderer.h"
#include "shell/sound/sound_manager.h"

namespace {

// A lid this far open shows the picture to the player.
constexpr float kVisibleAngle = 60.0f;

}  // namespace

void MatchTwo_Item::Init(int index, int val, const engine::Sprite& sprite) {
    Index = index;
    Val = val;
    gameObject()->setActive(true);
    gameObject()->setName("MatchTwo_Item_" + std::to_string(index));
    if (SpriteRenderer) SpriteRenderer->sprite = sprite;
}

void MatchTwo_Item::SetMyState(MyState state) {
    if (state == MyStateVal) return;
    switch (state) {
        case MyState::Close:
            counter = 0;
            MyStateVal = MyState::Closing;
            break;
        case MyState::Open:
            counter = 0;
            SoundManager::PlaySFX(SFXID::ItemGet);
            MyStateVal = MyState::Opening;
            break;
        case MyState::Opened:
            // Stored first: the controller may shut this lid again while judging it.
            MyStateVal = MyState::Opened;
            if (checkClick) {
                if (MatchTwo_Controller::MyInstance)
                    MatchTwo_Controller::MyInstance->OnMatchTwoItemClick(*this);
                // Cleared only after the call, which may already have set this cell to Closing;
                // left set, it would report a later opening nobody tapped.
                checkClick = false;
            }
            break;
        default:
            MyStateVal = state;
            break;
    }
}

void MatchTwo_Item::HideLid() {
    // MyStateVal stays as it is, so a cell hidden while Opened still refuses taps.
    if (Rotate) Rotate->gameObject()->setActive(false);
}

bool MatchTwo_Item::PictureVisible() const {
    if (!Rotate || !Rotate->gameObject()->activeSelf()) return true;
    // With a 0.25 s swing, 60 of 90 degrees is reached after about 0.17 s, before the state
    // becomes Opened.
    return Rotate->localEulerAngles().z >= kVisibleAngle;
}

void MatchTwo_Item::onTap() {
    const MatchTwo_Controller* controller = MatchTwo_Controller::MyInstance.get();
    if (!controller || !controller->IsPlaying() || MyStateVal != MyState::Closed) return;
    SetMyState(MyState::Open);
    // Opened is reached in a late update at the earliest, so the flag is set in time for the
    // report.
    checkClick = true;
}

void MatchTwo_Item::onLateUpdate() {
    if (MyStateVal != MyState::Opening && MyStateVal != MyState::Closing) return;
    counter += engine::Time::deltaTime();
    // A swing of no length is over at once.
    const float t = TimeAnim > 0 ? engine::clamp01(counter / TimeAnim) : 1.0f;
    const bool opening = MyStateVal == MyState::Opening;
    // Halfway, at 0.125 of 0.25 s, either swing stands at 45 degrees.
    ShowLidAngle(opening ? engine::lerp(0.0f, kOpenAngle, t) : engine::lerp(kOpenAngle, 0.0f, t));
    if (counter >= TimeAnim) SetMyState(opening ? MyState::Opened : MyState::Closed);
}

void MatchTwo_Item::ShowLidAngle(float degrees) {
    if (Rotate) Rotate->setLocalEulerAngles({0, 0, degrees});
}

const char* MatchTwo_Item::StateName(MyState state) {
    static constexpr std::array<const char*, 6> kNames = {"Closed", "Open",  "Opening",
                                                          "Opened", "Close", "Closing"};
    return minigames::NameIn(kNames, state);
}
