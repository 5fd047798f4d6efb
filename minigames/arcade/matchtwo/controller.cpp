/*
 * Runs a level of a picture-pairs game: it deals pairs onto a grid of lidded cells, shows them
 * during a countdown, then judges taps until the pairs are found or time runs out. onCreate scales
 * the level and builds the board; StartGame sets off the camera move, and onUpdate then leads
 * through countdown, play and ending. ListMatchTwos holds a cell's picture index, or -1 once
 * found, and shares its indexing with MatchTwoItems, so the two must stay in step. The phases
 * share one timer, counter, which is set anew when the countdown and play begin.
 */
#include "minigames/arcade/matchtwo/controller.h"

#include <algorithm>
#include <limits>
#include <string>

#include "minigames/arcade/common/level_ending.h"
#include "minigames/arcade/common/level_opening.h"
#include "minigames/arcade/common/level_record.h"
#include "minigames/arcade/common/state_report.h"
#include "minigames/arcade/matchtwo/match_pop.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "shell/sound/sound_manager.h"

engine::InstanceRef<MatchTwo_Controller> MatchTwo_Controller::MyInstance;

namespace {

// Milliseconds for the play clock, kept inside int for any configured time.
int Milliseconds(float seconds) {
    const double ms = static_cast<double>(seconds) * 1000.0;
    // The clamp comes before the cast because converting an out-of-range double to int is
    // undefined. It works in double, which holds both int limits exactly; float cannot represent
    // the upper one.
    return static_cast<int>(std::clamp(ms, static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}

// base + level * step, lowered to `cap`; in 64 bits so a damaged win count cannot overflow.
int Scaled(int base, int level, int step, int cap) {
    // Widening level before the multiplication makes the product 64-bit too. With base 4, step 1
    // and cap 6, level 1 gives 5 and level 5 gives 9, lowered to 6. Only the top is limited here;
    // a row count below 1 is raised in CheckBoardLimits.
    const long long value = static_cast<long long>(base) + static_cast<long long>(level) * step;
    return static_cast<int>(std::min<long long>(value, cap));
}

}  // namespace

// ---- Creation ------------------------------------------------------------------------------------------

void MatchTwo_Controller::onCreate() {
    GamePlayController::onCreate();
    MyInstance = this;
    level_ = arcade::ReadLevel(kSceneName, "MatchTwo");
    // Has to run before Init, which sizes the board from the NumberRow set here.
    ApplyLevelScaling(level_);
    if (Camera) Camera->PointAt(DesWinCamera.get());
    Init();
}

// Computes from the base values rather than the current ones, so repeating it for the same level
// does not add up. It also overwrites any row that CheckBoardLimits added.
void MatchTwo_Controller::ApplyLevelScaling(int level) {
    TimePlay = static_cast<float>(Scaled(BaseTime, level, IncreaseTimeByLevel, MaxTime));
    NumberRow = Scaled(BaseRow, level, IncreaseRowByLevel, MaxRow);
    ShowPlayClock(TimePlay);
}

// The minimums come first so that the parity test sees a real board: 0 x 0 becomes 1 x 1, then 1 x
// 2. An odd product means both sides are odd, so one more row is enough: 3 x 5 = 15 cells becomes
// 3 x 6 = 18. That row may take the board one past MaxRow.
void MatchTwo_Controller::CheckBoardLimits() {
    if (NumberColumn < 1) {
        engine::log::error("MatchTwo: " + std::to_string(NumberColumn) + " columns; using 1");
        NumberColumn = 1;
    }
    if (NumberRow < 1) {
        engine::log::error("MatchTwo: " + std::to_string(NumberRow) + " rows; using 1");
        NumberRow = 1;
    }
    // Every picture covers two cells, so an odd board would leave one cell without a partner.
    if ((NumberColumn * NumberRow) % 2 != 0) {
        engine::log::error("MatchTwo: a board of " + std::to_string(NumberColumn) + " x " +
                           std::to_string(NumberRow) + " cells cannot be filled with pairs; adding a row");
        ++NumberRow;
    }
    if (Sprites.empty()) {
        engine::log::error("MatchTwo: no pictures to place; every cell shows a plain square");
        // AssignPairs draws from the picture list and LayOutBoard indexes it, so it needs at least
        // one entry.
        Sprites.push_back(engine::Sprite{});
    }
    // The countdown's last tick (at one second left) is what shuts the lids before play.
    if (TimeWaiting < 1) {
        engine::log::error("MatchTwo: a countdown of " + std::to_string(TimeWaiting) + " s; using 1 s");
        TimeWaiting = 1;
    }
}

// ---- The board -----------------------------------------------------------------------------------------

void MatchTwo_Controller::Init() {
    // The order matters: the limits settle the board's size, AssignPairs fills ListMatchTwos to
    // that size, and LayOutBoard reads it for the cells.
    CheckBoardLimits();
    AssignPairs();
    LayOutBoard();
}

// Deals like a deck: a picture is drawn without replacement and put on two random free cells, and
// the deck is refilled only when it is empty. With 12 cells and 4 pictures, the first four draws
// use each picture once and the last two come from a fresh deck, so pair counts differ by at most
// one.
void MatchTwo_Controller::AssignPairs() {
    const int cells = NumberColumn * NumberRow;
    const int pictures = static_cast<int>(Sprites.size());
    ListMatchTwos.clear();
    indexAvailable.clear();
    for (int c = 0; c < cells; ++c) {
        indexAvailable.push_back(c);
        ListMatchTwos.push_back(0);
    }
    numberAvailable.clear();
    for (int s = 0; s < pictures; ++s) numberAvailable.push_back(s);

    while (!indexAvailable.empty()) {
        if (numberAvailable.empty())
            for (int s = 0; s < pictures; ++s) numberAvailable.push_back(s);
        // The result is used as an index, so the upper bound must be exclusive.
        const int k = engine::Random::range(0, static_cast<int>(numberAvailable.size()));
        const int picture = numberAvailable[static_cast<size_t>(k)];
        numberAvailable.erase(numberAvailable.begin() + k);
        for (int twice = 0; twice < 2 && !indexAvailable.empty(); ++twice) {
            const int m = engine::Random::range(0, static_cast<int>(indexAvailable.size()));
            ListMatchTwos[static_cast<size_t>(indexAvailable[static_cast<size_t>(m)])] = picture;
            indexAvailable.erase(indexAvailable.begin() + m);
        }
    }
}

void MatchTwo_Controller::LayOutBoard() {
    // Existing cells are reused. Those beyond the current board's size are not visited again
    // below, so they stay hidden.
    for (const auto& item : MatchTwoItems)
        if (item) item->gameObject()->setActive(false);
    if (MatchTwoItems.empty() || !MatchTwoItems.front()) {
        // The clock still runs, so the level ends in a loss rather than in a win nobody played for.
        engine::log::error("MatchTwo: the scene has no first cell to copy; the board stays empty");
        return;
    }
    // Refers to the object itself, not to the list's element, so it stays valid when MatchTwoItems
    // grows in the loop.
    engine::GameObject& first = *MatchTwoItems.front()->gameObject();
    engine::Transform* parent = first.transform()->parent();
    for (int i = 0; i < NumberColumn; ++i) {
        for (int j = 0; j < NumberRow; ++j) {
            // Cells are numbered column by column: with 4 rows, i = 2 and j = 1 give 9. The number
            // rises by one per step, so a missing cell is always the next one to append.
            const int c = j + i * NumberRow;
            if (c >= static_cast<int>(MatchTwoItems.size())) {
                engine::GameObject* copy = engine::instantiate(first, parent);
                MatchTwo_Item* added = copy ? copy->getComponent<MatchTwo_Item>() : nullptr;
                if (!added) {
                    engine::log::error("MatchTwo: the first cell cannot be copied; the board stops at " +
                                       std::to_string(c) + " cells");
                    // ListMatchTwos still holds the pictures of the cells not laid, so CheckWin
                    // stays false and the clock ends the level.
                    return;
                }
                MatchTwoItems.emplace_back(added);
            }
            MatchTwo_Item* item = MatchTwoItems[static_cast<size_t>(c)].get();
            if (!item) {
                engine::log::error("MatchTwo: cell " + std::to_string(c) + " is gone; it is left out");
                continue;
            }
            const int picture = ListMatchTwos[static_cast<size_t>(c)];
            item->transform()->setLocalPosition(CellPosition(i, j));
            item->Init(c, picture, Sprites[static_cast<size_t>(picture)]);
        }
    }
}

engine::Vec3 MatchTwo_Controller::CellPosition(int i, int j) const {
    // Centres the grid on the parent's origin. With 4 columns and a Distance of 2, x runs -3, -1,
    // 1, 3.
    const float x = Distance * 0.5f - Distance * NumberColumn * 0.5f + i * Distance;
    const float z = Distance * 0.5f - Distance * NumberRow * 0.5f + j * Distance;
    return {x, 0, z};
}

MatchTwo_Item* MatchTwo_Controller::CellAt(int index) const {
    if (index < 0 || index >= static_cast<int>(MatchTwoItems.size())) return nullptr;
    return MatchTwoItems[static_cast<size_t>(index)].get();
}

bool MatchTwo_Controller::CheckWin() const {
    // An empty list would count as won; CheckBoardLimits guarantees at least two cells.
    return std::all_of(ListMatchTwos.begin(), ListMatchTwos.end(), [](int v) { return v == -1; });
}

int MatchTwo_Controller::PairsLeft() const {
    return static_cast<int>(
               std::count_if(ListMatchTwos.begin(), ListMatchTwos.end(), [](int v) { return v != -1; })) /
           2;
}

// ---- The matching rule ---------------------------------------------------------------------------------

void MatchTwo_Controller::OnMatchTwoItemClick(MatchTwo_Item& matchTwoItem) {
    // The first tap only parks its cell in ItemSelected; the second is compared with it.
    MatchTwo_Item* selected = ItemSelected.get();
    if (!selected) {
        ItemSelected = &matchTwoItem;
        return;
    }
    // A second tap on the same cell would otherwise match itself. The selection is kept.
    if (selected->Index == matchTwoItem.Index) return;
    if (selected->Val == matchTwoItem.Val) {
        SoundManager::PlaySFX(SFXID::Match);
        for (const int index : {selected->Index, matchTwoItem.Index}) {
            if (index >= 0 && index < static_cast<int>(ListMatchTwos.size()))
                ListMatchTwos[static_cast<size_t>(index)] = -1;
            if (MatchTwo_Item* cell = CellAt(index)) {
                cell->HideLid();
                if (auto* pop = cell->gameObject()->getComponent<MatchTwo_MatchPop>()) pop->Play();
            }
        }
    } else {
        for (MatchTwo_Item* cell : {selected, &matchTwoItem}) {
            cell->counter = 0;
            cell->MyStateVal = MatchTwo_Item::MyState::Closing;
        }
    }
    // Cleared after a match and a mismatch alike, so the next tap starts a new attempt.
    ItemSelected = nullptr;
}

// ---- The level, frame by frame -------------------------------------------------------------------------

void MatchTwo_Controller::StartGame() {
    // A repeated call after the start is ignored, so it cannot restart a running level.
    if (MyStateVal != MyState::Waiting) return;
    cacheCounter = static_cast<int>(TimeWaiting);
    if (UI) {
        UI->SetCountdownTime(cacheCounter);
        UI->SetCountdownTimeActive(true);
    }
    ShowPlayClock(TimePlay);
    arcade::BeginMoveCamera(*this);
}

void MatchTwo_Controller::onUpdate() {
    if (MyStateVal == MyState::Waiting || MyStateVal == MyState::Stopped) return;
    // Reduced before the phase's handler runs, so the handlers compare against this frame's time.
    counter -= engine::Time::deltaTime();
    switch (MyStateVal) {
        case MyState::MoveCamera:
            if (arcade::UpdateMoveCamera(*this)) BeginCountdown();
            break;
        case MyState::Countdown:
            UpdateCountdown();
            break;
        case MyState::Playing:
            UpdatePlaying();
            break;
        default:
            arcade::UpdateEnding(*this);
            break;
    }
}

void MatchTwo_Controller::BeginCountdown() {
    counter = TimeWaiting;
    cacheCounter = static_cast<int>(TimeWaiting);
    OpenEveryLid();
    if (UI) UI->SetHintActive(true);
    MyStateVal = MyState::Countdown;
}

void MatchTwo_Controller::UpdateCountdown() {
    // cacheCounter is the next whole second to announce. From 3 s, the label gets 3 on the first
    // frame, 2 once counter reaches 2, and at 1 it is hidden while the lids begin to shut. The
    // last second leaves them time to close before play.
    if (counter <= cacheCounter) {
        if (UI) UI->SetCountdownTime(cacheCounter);
        const int before = cacheCounter--;
        if (before == 1) {
            if (UI) UI->SetCountdownTimeActive(false);
            ShutEveryLid();
        }
    }
    if (counter <= 0) {
        counter = TimePlay;
        cacheCounter = static_cast<int>(TimePlay);
        if (UI) UI->SetHintActive(false);
        MyStateVal = MyState::Playing;
    }
}

void MatchTwo_Controller::UpdatePlaying() {
    ShowPlayClock(counter);
    // The win is tested first, so a last pair found in the frame the time runs out still wins.
    if (CheckWin())
        arcade::BeginWaitingWin(*this);
    else if (counter <= 0)
        arcade::BeginWaitingLose(*this);
}

void MatchTwo_Controller::ShowPlayClock(float seconds) {
    if (UI) UI->SetPlayTime(Milliseconds(seconds));
}

void MatchTwo_Controller::OpenEveryLid() {
    // Skips inactive cells, such as spares left over from a larger board.
    for (const auto& item : MatchTwoItems)
        if (item && item->gameObject()->activeSelf()) item->SetMyState(MatchTwo_Item::MyState::Open);
}

void MatchTwo_Controller::ShutEveryLid() {
    for (const auto& item : MatchTwoItems) {
        if (!item || !item->gameObject()->activeSelf()) continue;
        item->counter = 0;
        item->MyStateVal = MatchTwo_Item::MyState::Closing;
    }
}

// ---- State dumps ---------------------------------------------------------------------------------------

void MatchTwo_Controller::describeOwnState(engine::StateFields& out) const {
    out.set("NumberColumn", NumberColumn);
    out.set("NumberRow", NumberRow);
    // Derived from ListMatchTwos, where a match clears two entries, hence the halving in
    // PairsLeft.
    out.set("PairsLeft", PairsLeft());
    out.set("TimePlay", TimePlay);
    // The picture of each cell by index (-1: found), for replays and checks of what the screen shows.
    out.set("ListMatchTwos", arcade::JoinNumbers(ListMatchTwos));
}
