#pragma once
// A list of reactions to one interface event (a click, a press, a release), called in the order added.
#include <functional>
#include <vector>

namespace engine {

class UiEvent {
  public:
    void addListener(std::function<void()> listener) {
        if (listener) listeners_.push_back(std::move(listener));
    }
    void removeAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }
    // Calls every listener; one added or removed by a listener takes effect from the next call.
    void invoke() const {
        const auto snapshot = listeners_;
        for (const auto& l : snapshot) l();
    }

  private:
    std::vector<std::function<void()>> listeners_;
};

}  // namespace engine
