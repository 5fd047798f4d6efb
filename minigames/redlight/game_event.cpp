/*
 * Stores handlers as name and function pairs in a vector searched from the front, so a replaced
 * handler keeps its place in the running order.
 */
#include "minigames/redlight/game_event.h"

#include <algorithm>

namespace Game2 {

void GameEvent::Add(std::string name, std::function<void()> handler) {
    for (auto& [key, fn] : handlers_) {
        if (key == name) {
            fn = std::move(handler);
            return;
        }
    }
    handlers_.emplace_back(std::move(name), std::move(handler));
}

void GameEvent::Remove(const std::string& name) {
    std::erase_if(handlers_, [&](const auto& entry) { return entry.first == name; });
}

bool GameEvent::Has(const std::string& name) const {
    return std::any_of(handlers_.begin(), handlers_.end(), [&](const auto& e) { return e.first == name; });
}

void GameEvent::Raise() const {
    // The loop runs over a copy, so a handler may change the list; one removed during the raise
    // still runs this time.
    const auto snapshot = handlers_;
    for (const auto& [name, fn] : snapshot)
        if (fn) fn();
}

}  // namespace Game2
