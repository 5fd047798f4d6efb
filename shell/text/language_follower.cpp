/*
 * Rewrites text after a language switch by comparing the language's generation with the last one
 * seen.
 */
#include "shell/text/language_follower.h"

#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/ui/text.h"
#include "shell/text/language.h"

namespace lang {

void LanguageFollower::Check() {
    // Generations start at 0 and seen_ at -1, so the first check runs Refresh even before any
    // switch.
    const int generation = Generation();
    if (generation == seen_) return;
    seen_ = generation;
    if (Refresh) Refresh();
}

engine::Text* Follow(engine::Text* label, std::string key) {
    if (!label) return label;
    label->text = Tr(key);
    // The refresh outlives this call, so it holds a Ref and tests it each time instead of keeping
    // the bare pointer.
    engine::Ref<engine::Text> ref = label;
    auto* follower = label->gameObject()->addComponent<LanguageFollower>();
    follower->Refresh = [ref, key = std::move(key)] {
        if (engine::Text* text = ref.get()) text->text = Tr(key);
    };
    return label;
}

}  // namespace lang
