#pragma once
// Runs timed sequences and delayed calls for the engine. Game code uses Behaviour::startSequence and
// Behaviour::invoke; this is the machinery behind them.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/sequence.h"

namespace engine {

class Behaviour;
struct Clock;

class Scheduler {
  public:
    ~Scheduler();
    // Starts `sequence` owned by `owner` (null: owned by nobody, runs until it ends): runs its first step
    // now.
    SequenceHandle start(Behaviour* owner, Sequence sequence, const Clock& clock);
    void stop(SequenceHandle handle);
    void stopAllOwnedBy(const Behaviour& owner);
    bool running(SequenceHandle handle) const;
    size_t sequenceCount() const;

    void invoke(Behaviour* owner, std::string name, double delay, std::function<void()> call,
                const Clock& clock);
    void cancelInvoke(const Behaviour& owner, std::string_view name);
    bool isInvoking(const Behaviour& owner, std::string_view name) const;

    // Frame steps.
    void runDue(const Clock& clock);
    void runEndOfFrame(const Clock& clock);
    // Drops every sequence and call (engine shutdown).
    void clear();

  private:
    struct Task {
        uint64_t id = 0;
        Ref<Behaviour> owner;
        bool owned = false;
        Sequence::Handle root;
        WaitRequest::Kind kind = WaitRequest::Kind::None;
        double wakeAt = 0;
        uint64_t issuedFrame = 0;
        std::function<bool()> predicate;
        bool stopped = false;
        bool running = false;
        bool finished = false;
    };
    struct Call {
        Ref<Behaviour> owner;
        bool owned = false;
        std::string name;
        double dueAt = 0;
        uint64_t issuedFrame = 0;
        std::function<void()> fn;
        bool cancelled = false;
    };
    void resume(Task& task, const Clock& clock);
    void recordWait(Task& task, const Clock& clock);
    bool ownerGone(const Task& task) const;
    void sweep();

    std::vector<std::unique_ptr<Task>> tasks_;  // stable addresses: a step may start another sequence
    std::vector<std::unique_ptr<Call>> calls_;
    uint64_t nextId_ = 1;
    bool inEndOfFrame_ = false;
};

}  // namespace engine
