/*
 * Holds the list of tweens and steps them on each animate() call; the ids given out by add() are
 * how handles reach their Entry again through find().
 */
#pragma once
// The engine system that advances tweens (see tween.h).
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/math/easing.h"

namespace engine {

class TweenSystem : public System {
  public:
    struct Entry {
        uint64_t id = 0;
        Ref<Object> target;
        bool hasTarget = false;
        float duration = 0;
        float delay = 0;
        // Time counted since the tween was added, delay included.
        float elapsed = 0;
        Ease ease = kDefaultEase;
        bool started = false;
        // Set when finished or killed; animate() removes the entry later.
        bool done = false;
        std::function<void()> start;       // captures the start value
        std::function<void(float)> apply;  // writes the value at eased progress 0..1
        std::function<void()> completed;
        std::function<void()> updated;
    };

    int order() const override { return system_order::kTweens; }
    void animate(float dt) override;
    void shutdown() override { entries_.clear(); }

    uint64_t add(std::unique_ptr<Entry> entry);
    Entry* find(uint64_t id);
    void kill(Entry& entry, bool complete);
    int killAll(const Object* target, bool complete);
    bool isTweening(const Object* target) const;
    int activeCount() const;

  private:
    void finish(Entry& entry);
    // Held by pointer so an Entry stays in place when a callback adds tweens and the vector grows.
    std::vector<std::unique_ptr<Entry>> entries_;
    uint64_t nextId_ = 1;
};

}  // namespace engine
