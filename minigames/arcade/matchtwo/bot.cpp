/*
 * Plays by spending one turn each time the hand is ready, while pictures are recorded on every
 * update of a level under way. Look fills seen_, which PickFirst and PickSecond search for two
 * cells that match or differ, as the mode wants. An attempt spans several turns, with first_
 * holding its first cell until PlayPairs answers it or gives it up.
 */
#include "minigames/arcade/matchtwo/bot.h"

#include <string>
#include <vector>

#include "minigames/arcade/matchtwo/controller.h"
#include "minigames/arcade/matchtwo/item.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/render/sprite_renderer.h"

namespace {

using State = MatchTwo_Controller::MyState;

bool LevelUnderWay(State state) {
    return state != State::Waiting && state != State::Stopped;
}

}  // namespace

void MatchTwo_Bot::onUpdate() {
    const MatchTwo_Controller* game = MatchTwo_Controller::MyInstance.get();
    if (!game || !LevelUnderWay(game->MyStateVal)) return;
    // Before the pause and the wait for the hand, so pictures shown between taps are not missed.
    Look(*game);
    if (mode_ != arcade::BotMode::Random && !game->IsPlaying()) {
        hand_.Pause();  // a first look at the shut lids before the first tap
        return;
    }
    if (!hand_.Ready(engine::Time::deltaTime())) return;
    switch (mode_) {
        case arcade::BotMode::Win:
            PlayPairs(*game, true);
            break;
        case arcade::BotMode::Lose:
            PlayPairs(*game, false);
            break;
        case arcade::BotMode::Random:
            PlayAtRandom(*game);
            break;
    }
}

void MatchTwo_Bot::Look(const MatchTwo_Controller& game) {
    for (const auto& ref : game.MatchTwoItems) {
        const MatchTwo_Item* cell = ref.get();
        if (!cell || !cell->gameObject()->activeInHierarchy() || !cell->PictureVisible()) continue;
        // A cell without a renderer is stored as null and still counts as known. Pictures compare
        // by texture pointer, so two cells match when they share one texture object.
        seen_[cell->Index] = cell->SpriteRenderer ? cell->SpriteRenderer->sprite.texture.get() : nullptr;
    }
}

bool MatchTwo_Bot::Shut(const MatchTwo_Controller& game, int cell) const {
    const MatchTwo_Item* item = game.CellAt(cell);
    return item && item->gameObject()->activeInHierarchy() &&
           item->MyStateVal == MatchTwo_Item::MyState::Closed;
}

void MatchTwo_Bot::PlayPairs(const MatchTwo_Controller& game, bool samePicture) {
    if (first_ >= 0) {
        const MatchTwo_Item* first = game.CellAt(first_);
        const bool open = first && first->MyStateVal == MatchTwo_Item::MyState::Opened;
        const bool opening = first && first->MyStateVal == MatchTwo_Item::MyState::Opening;
        if (opening) return;  // wait to see it
        // An open first cell with no second to tap is dropped below like an answered one; only an
        // opening lid keeps the attempt waiting.
        if (open && Known(first_)) {
            const int second = PickSecond(game, first_, samePicture);
            if (second >= 0) Tap(second);
        }
        first_ = -1;  // opened and answered, or its tap did not take: a new attempt
        return;
    }
    const int first = PickFirst(game, samePicture);
    if (first < 0) return;
    Tap(first);
    first_ = first;
}

// With pictures A, B, A known in cells 0, 1, 2, all shut, both modes return 0: its partner is cell
// 2 to win, cell 1 to lose. If no known pair fits, the first unseen shut cell is chosen, and -1
// means there is none.
int MatchTwo_Bot::PickFirst(const MatchTwo_Controller& game, bool samePicture) const {
    const int cells = static_cast<int>(game.MatchTwoItems.size());
    int unknown = -1;
    for (int a = 0; a < cells; ++a) {
        if (!Shut(game, a)) continue;
        if (!Known(a)) {
            if (unknown < 0) unknown = a;
            continue;
        }
        // A known cell with a partner (same picture to win, another picture to lose) still shut.
        for (int b = 0; b < cells; ++b)
            if (b != a && Shut(game, b) && Known(b) && (seen_.at(a) == seen_.at(b)) == samePicture) return a;
    }
    return unknown;
}

// The first cell must already be in seen_, as at() throws otherwise; PlayPairs checks Known before
// calling. A fitting known cell is preferred to an unseen one, which is only a gamble.
int MatchTwo_Bot::PickSecond(const MatchTwo_Controller& game, int first, bool samePicture) const {
    const Picture picture = seen_.at(first);
    const int cells = static_cast<int>(game.MatchTwoItems.size());
    int unknown = -1;
    for (int b = 0; b < cells; ++b) {
        if (b == first || !Shut(game, b)) continue;
        if (!Known(b)) {
            if (unknown < 0) unknown = b;
        } else if ((seen_.at(b) == picture) == samePicture) {
            return b;
        }
    }
    return unknown;
}

void MatchTwo_Bot::PlayAtRandom(const MatchTwo_Controller& game) {
    const int cells = static_cast<int>(game.MatchTwoItems.size());
    if (cells == 0) return;
    const int cell = hand_.random().range(0, cells);
    if (const MatchTwo_Item* item = game.CellAt(cell); item && item->gameObject()->activeInHierarchy())
        Tap(cell);
}

void MatchTwo_Bot::Tap(int cell) {
    hand_.Tap("MatchTwo_Item_" + std::to_string(cell));
}

void MatchTwo_Bot::describeState(engine::StateFields& out) const {
    out.set("mode", arcade::BotModeName(mode_));
    out.set("taps", Taps());
    out.set("remembered", Remembered());
    out.set("lastTap", hand_.LastTap());
}
