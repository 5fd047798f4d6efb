/*
 * Runs the rules of one level as a state machine driven by a single countdown, `counter`, which
 * each timed step sets for the step after it. Creation repairs the scene's tables and lamps, then
 * picks the level's sizes; the update moves from camera to lamp rise to flashes, and taps arrive
 * separately through OnMemorizeItemClick. `ListVal` and `curIndexVal` are shared by both halves of
 * a wave: the flashes walk the sequence first, then the taps walk it again from the start. The
 * camera step and the endings are left to the shared arcade functions.
 */
#include "minigames/arcade/memorize/controller.h"

#include <algorithm>
#include <string>

#include "minigames/arcade/common/level_ending.h"
#include "minigames/arcade/common/level_opening.h"
#include "minigames/arcade/common/level_record.h"
#include "minigames/arcade/common/state_report.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/math.h"
#include "shell/flow/main_game_controller.h"
#include "shell/interface/main_ui.h"
#include "shell/sound/sound_manager.h"

engine::InstanceRef<Memorize_Controller> Memorize_Controller::MyInstance;

namespace {

// The entry of a by-level table for `level`: the last entry serves every level beyond the table.
int ForLevel(const std::vector<int>& table, int level) {
    // With 8 entries `last` is 7, so level 3 reads entry 3 and level 12 reads entry 7. The table
    // must not be empty: `last` would be -1, which is no valid range for the clamp.
    const int last = static_cast<int>(table.size()) - 1;
    return table[static_cast<size_t>(std::clamp(level, 0, last))];
}

// Entries below `least` are raised to it, with a log line; an empty table gets `fallback`.
void CheckTable(std::vector<int>& table, const char* name, int least, int fallback) {
    // The fallback goes in before the loop, so it too is held to `least`.
    if (table.empty()) {
        engine::log::error(std::string("Memorize: ") + name + " is empty; using " + std::to_string(fallback));
        table.push_back(fallback);
    }
    for (int& entry : table) {
        if (entry >= least) continue;
        engine::log::error(std::string("Memorize: ") + name + " holds " + std::to_string(entry) + "; using " +
                           std::to_string(least));
        entry = least;
    }
}

}  // namespace

// ---- Creation ------------------------------------------------------------------------------------------

void Memorize_Controller::onCreate() {
    GamePlayController::onCreate();
    MyInstance = this;
    level_ = arcade::ReadLevel(kSceneName, "Memorize");
    if (MainGameController* shell = MainGameController::Instance.get(); shell && shell->MainUI)
        shell->MainUI->SetGameState(GameState::Ingame);
    // Must run before the two lookups below, which need tables with at least one entry.
    CheckLimits();
    numberWave = ForLevel(ListWavesBylevel, level_);
    numberLight = ForLevel(ListLightsBylevel, level_);
    if (UI) UI->Init(numberWave, numberLight);
    if (Camera) Camera->PointAt(DesWinCamera.get());
}

void Memorize_Controller::CheckLimits() {
    CheckTable(ListLightsBylevel, "ListLightsBylevel", 1, 3);
    CheckTable(ListWavesBylevel, "ListWavesBylevel", 1, 1);
    if (!UI) engine::log::error("Memorize: the scene gives no interface; the marks and messages stay hidden");

    // The lamp at position k must carry number k + 1, or a flash and the tap on the same lamp would disagree.
    drawableLamps_.clear();
    // Stays true only if the list is long enough and has no null entry.
    bool everyLamp = static_cast<int>(MemorizeItems.size()) >= kLampCount;
    for (int k = 0; k < static_cast<int>(MemorizeItems.size()); ++k) {
        Memorize_Item* lamp = MemorizeItems[static_cast<size_t>(k)].get();
        if (!lamp) {
            everyLamp = false;
            continue;
        }
        if (lamp->Val != k + 1) {
            engine::log::error("Memorize: lamp " + std::to_string(k) + " carries number " +
                               std::to_string(lamp->Val) + "; it is number " + std::to_string(k + 1));
            lamp->Val = k + 1;
        }
        // Collects lamp numbers, not positions: with the middle lamp missing the list ends as {1,
        // 3}.
        if (k < kLampCount) drawableLamps_.push_back(k + 1);
    }
    if (everyLamp) {
        drawableLamps_.clear();  // the normal draw: any of the three
    } else if (drawableLamps_.empty()) {
        engine::log::error("Memorize: the scene has no lamps; nothing can be flashed or tapped");
    } else {
        engine::log::error("Memorize: only " + std::to_string(drawableLamps_.size()) +
                           " of the three lamps are in the scene; sequences use those alone");
    }
}

// ---- The level, frame by frame -------------------------------------------------------------------------

void Memorize_Controller::StartGame() {
    if (MyStateVal != MyState::Waiting) return;
    curWave = 0;
    arcade::BeginMoveCamera(*this);
}

void Memorize_Controller::onUpdate() {
    if (MyStateVal == MyState::Waiting || MyStateVal == MyState::Stopped) return;
    counter -= engine::Time::deltaTime();
    switch (MyStateVal) {
        case MyState::MoveCamera:
            if (arcade::UpdateMoveCamera(*this)) {
                // Starts the rise: RaiseLamps measures its progress from how much of TimeWaiting
                // is left.
                counter = TimeWaiting;
                MyStateVal = MyState::MoveItemUp;
            }
            break;
        case MyState::MoveItemUp:
            RaiseLamps();
            // RaiseLamps has already run this frame with the spent counter, so its clamp leaves
            // the lamps exactly in place before the state changes.
            if (counter <= 0) {
                if (UI) UI->SetMessage(true, 0);
                // The counter is already at or below zero, so the sequence is drawn on the next
                // update without a further wait.
                MyStateVal = MyState::GenLights;
            }
            break;
        case MyState::GenLights:
            if (counter <= 0) DrawWave();
            break;
        case MyState::ShowLights:
            UpdateFlashes();
            break;
        case MyState::WaitingPlayerInput:
            UpdatePlayerTurn();
            break;
        default:
            // The win and lose steps all land here; Waiting and Stopped have returned above.
            arcade::UpdateEnding(*this);
            break;
    }
}

void Memorize_Controller::RaiseLamps() {
    // A rise of no length is over at once.
    const float t = TimeWaiting > 0 ? engine::clamp01((TimeWaiting - counter) / TimeWaiting) : 1.0f;
    for (const auto& lamp : MemorizeItems) {
        if (!lamp) continue;
        engine::Vec3 position = lamp->transform()->localPosition();
        // Local height: with TimeWaiting 1 and 0.5 s left, t is 0.5 and the lamp stands at -0.15;
        // it ends at 0.
        position.y = -kRiseDepth + kRiseDepth * t;
        lamp->transform()->setLocalPosition(position);
    }
}

void Memorize_Controller::DrawWave() {
    if (UI)
        for (int i = 0; i < numberLight; ++i) UI->SetMemorizeUIItem(i, Memorize_UI::kEmptyMark);
    if (Camera) {
        // Taken afresh each wave, so the bursts face the camera from where it is when the sequence
        // is drawn.
        const engine::Vec3 eye = Camera->transform()->position();
        for (const auto& lamp : MemorizeItems)
            if (lamp) lamp->SetParticlePos(eye);
    }
    // Gives a pause before the first flash as well.
    counter = TimeDelayLight;
    ListVal.clear();
    // Each draw is independent, so the same lamp can come up twice in a row.
    for (int i = 0; i < numberLight; ++i) ListVal.push_back(DrawLamp());
    curIndexVal = 0;
    MyStateVal = MyState::ShowLights;
}

int Memorize_Controller::DrawLamp() const {
    // An empty list means the full set is present, or no lamp at all. The upper bound is
    // exclusive, hence the + 1.
    if (drawableLamps_.empty()) return engine::Random::range(1, kLampCount + 1);
    return drawableLamps_[static_cast<size_t>(
        engine::Random::range(0, static_cast<int>(drawableLamps_.size())))];
}

void Memorize_Controller::UpdateFlashes() {
    if (counter > 0) return;
    // Restarted in full, not carried over, so a long frame delays the next flash instead of
    // bunching two together.
    counter = TimeDelayLight;
    if (curIndexVal < static_cast<int>(ListVal.size())) {
        // A number without a lamp is passed over, but the index still advances, so the sequence
        // cannot stall.
        if (Memorize_Item* lamp = Lamp(ListVal[static_cast<size_t>(curIndexVal)])) lamp->ShowParticle();
        ++curIndexVal;
    }
    // Checked in the same call as the last flash: three lamps at 0.7 s flash at about 0.7, 1.4 and
    // 2.1 s, and the player's turn opens at 2.1 s.
    if (curIndexVal >= static_cast<int>(ListVal.size())) {
        // From here the index counts expected taps.
        curIndexVal = 0;
        if (UI) UI->SetMessage(true, 1);
        counter = kTurnMessageSeconds;
        MyStateVal = MyState::WaitingPlayerInput;
    }
}

void Memorize_Controller::UpdatePlayerTurn() {
    if (counter > 0) return;
    if (UI) UI->SetMessage(false, 0);
    // A frame's time is too small to change a float this large, so the counter never runs out
    // during the turn.
    counter = engine::kMaxFloat;  // so the message is hidden once
}

void Memorize_Controller::OnMemorizeItemClick(Memorize_Item& memorizeItem) {
    // The index check protects the read of ListVal below.
    if (!IsWaitingPlayerInput() || curIndexVal >= static_cast<int>(ListVal.size())) return;
    if (memorizeItem.Val != ListVal[static_cast<size_t>(curIndexVal)]) {
        SoundManager::PlaySFX(SFXID::Wrong);
        // A tap can come before the turn message has timed out, so it is hidden here too.
        if (UI) UI->SetMessage(false, 0);
        arcade::BeginWaitingLose(*this);
        return;
    }
    // Uses the index before it advances, so the first right tap fills mark 0.
    if (UI) UI->SetMemorizeUIItem(curIndexVal, memorizeItem.Val);
    ++curIndexVal;
    if (curIndexVal < static_cast<int>(ListVal.size())) return;

    // With two waves, the first completed one makes this 1 and draws another; the second makes it
    // 2 and wins.
    ++curWave;
    if (UI) UI->SetCurrentWave(curWave, numberWave);
    if (curWave < numberWave) {
        if (UI) UI->SetMessage(true, 0);
        // The turn may have left up to 3 s or the huge value from UpdatePlayerTurn here; without
        // the reset GenLights would wait that out.
        counter = 0;
        MyStateVal = MyState::GenLights;
    } else {
        if (UI) UI->SetMessage(false, 0);
        arcade::BeginWaitingWin(*this);
    }
}

Memorize_Item* Memorize_Controller::Lamp(int val) const {
    // Numbers start at 1 and positions at 0; an empty slot within the range also gives null, so
    // callers must check.
    if (val < 1 || val > static_cast<int>(MemorizeItems.size())) return nullptr;
    return MemorizeItems[static_cast<size_t>(val - 1)].get();
}

// ---- State dumps ---------------------------------------------------------------------------------------

void Memorize_Controller::describeOwnState(engine::StateFields& out) const {
    out.set("curWave", curWave);
    out.set("numberWave", numberWave);
    out.set("numberLight", numberLight);
    out.set("curIndexVal", curIndexVal);
    // The sequence of the wave under way, for replays and checks of what the screen shows.
    out.set("ListVal", arcade::JoinNumbers(ListVal));
}
