/*
 * Steps coroutines and one-shot delayed calls from two passes per frame, runDue() and
 * runEndOfFrame(). A task runs in resume() until it suspends, and recordWait() then copies the
 * wait from the innermost coroutine into the task, where the passes test it against the clock.
 * Steps may start or stop other tasks, so entries are only flagged while a pass runs and sweep()
 * removes them at its end. The scheduler owns each root coroutine frame and must destroy it by
 * hand.
 */
#include "platform/core/scheduler.h"

#include <algorithm>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace engine {
namespace {

// Summed frame times can fall just short of a target: ten steps of 0.1 add up to slightly less
// than 1 in double. Without the margin such a wait would end a frame late.
constexpr double kTimeEpsilon = 1e-7;

// Only the deepest awaited sequence is resumed; its callers stay suspended until it ends.
Sequence::Handle innermost(Sequence::Handle h) {
    while (h.promise().child) h = h.promise().child;
    return h;
}

Sequence::Handle parentOf(Sequence::Handle root, Sequence::Handle target) {
    for (Sequence::Handle h = root; h; h = h.promise().child)
        if (h.promise().child == target) return h;
    return {};
}

}  // namespace

Scheduler::~Scheduler() {
    clear();
}

SequenceHandle Scheduler::start(Behaviour* owner, Sequence sequence, const Clock& clock) {
    if (!sequence.valid()) return {};
    auto task = std::make_unique<Task>();
    task->id = nextId_++;
    task->owner = owner;
    // Kept apart from the Ref, which reads empty once the owner is gone. Without it an orphaned
    // task would look like one started with no owner.
    task->owned = owner != nullptr;
    task->root = sequence.release();
    Task& ref = *task;
    tasks_.push_back(std::move(task));
    // The first step runs here, so the sequence may have ended before its handle is returned. The
    // reference holds even if that step grows tasks_, since each task has its own allocation.
    resume(ref, clock);
    return SequenceHandle{ref.id};
}

void Scheduler::resume(Task& task, const Clock& clock) {
    task.running = true;
    task.kind = WaitRequest::Kind::None;
    innermost(task.root).resume();
    // Nested sequences that ended hand control back to their callers within the same frame.
    while (!task.stopped) {
        Sequence::Handle h = innermost(task.root);
        if (!h.done()) break;
        if (h == task.root) {
            task.finished = true;
            break;
        }
        Sequence::Handle parent = parentOf(task.root, h);
        // Unlinked before the caller resumes, because resuming destroys the nested frame this link
        // points to, and the caller may at once await another sequence and set the link anew. A
        // nested sequence that threw also counts as ended, so its caller carries on.
        parent.promise().child = {};
        parent.resume();
    }
    task.running = false;
    // A stop() made from inside a step only sets the flag, since a running frame cannot be
    // destroyed; that happens here. Destroying the root takes nested frames with it.
    if (task.stopped || task.finished) {
        task.root.destroy();
        task.root = {};
        task.finished = true;
        return;
    }
    recordWait(task, clock);
}

void Scheduler::recordWait(Task& task, const Clock& clock) {
    WaitRequest& w = innermost(task.root).promise().wait;
    task.kind = w.kind;
    task.issuedFrame = clock.frameCount;
    task.predicate = std::move(w.predicate);
    switch (w.kind) {
        case WaitRequest::Kind::Seconds:
            // A wait of 0.5 issued at time 10 is due at 10.5.
            task.wakeAt = clock.time + w.seconds;
            break;
        case WaitRequest::Kind::RealSeconds:
            task.wakeAt = clock.unscaledTime + w.seconds;
            break;
        default:
            task.wakeAt = 0;
            break;
    }
    // Started during the end-of-frame pass: the wait belongs to the next frame's end.
    if (w.kind == WaitRequest::Kind::EndOfFrame && inEndOfFrame_) task.issuedFrame = clock.frameCount + 1;
    // Cleared so that a later suspension cannot pick up this wait again.
    w = WaitRequest{};
}

void Scheduler::stop(SequenceHandle handle) {
    for (auto& t : tasks_) {
        if (t->id != handle.id || t->finished) continue;
        t->stopped = true;
        if (!t->running) {
            t->root.destroy();
            t->root = {};
            t->finished = true;
        }
    }
}

void Scheduler::stopAllOwnedBy(const Behaviour& owner) {
    for (auto& t : tasks_) {
        if (t->finished || !t->owned || t->owner.get() != &owner) continue;
        stop(SequenceHandle{t->id});
    }
    // Also stop tasks whose owner is already gone (the Ref reads empty during destruction).
    for (auto& t : tasks_)
        if (!t->finished && t->owned && !t->owner) stop(SequenceHandle{t->id});
}

// A handle that is empty or already swept reads as not running.
bool Scheduler::running(SequenceHandle handle) const {
    for (const auto& t : tasks_)
        if (t->id == handle.id) return !t->finished;
    return false;
}

size_t Scheduler::sequenceCount() const {
    return static_cast<size_t>(
        std::count_if(tasks_.begin(), tasks_.end(), [](const auto& t) { return !t->finished; }));
}

bool Scheduler::ownerGone(const Task& task) const {
    return task.owned && !task.owner;
}

void Scheduler::invoke(Behaviour* owner, std::string name, double delay, std::function<void()> call,
                       const Clock& clock) {
    auto c = std::make_unique<Call>();
    c->owner = owner;
    c->owned = owner != nullptr;
    c->name = std::move(name);
    // A negative delay counts as zero, and even a zero delay waits for a later frame because of
    // issuedFrame.
    c->dueAt = clock.time + std::max(0.0, delay);
    c->issuedFrame = clock.frameCount;
    c->fn = std::move(call);
    calls_.push_back(std::move(c));
}

// An empty name matches all calls of the owner. Calls are only flagged, so this may run from
// inside a delayed call.
void Scheduler::cancelInvoke(const Behaviour& owner, std::string_view name) {
    for (auto& c : calls_)
        if (c->owned && c->owner.get() == &owner && (name.empty() || c->name == name)) c->cancelled = true;
}

bool Scheduler::isInvoking(const Behaviour& owner, std::string_view name) const {
    for (const auto& c : calls_)
        if (!c->cancelled && c->owned && c->owner.get() == &owner && (name.empty() || c->name == name))
            return true;
    return false;
}

void Scheduler::runDue(const Clock& clock) {
    // Delayed calls first, in the order they were made; calls made now wait for a later frame.
    const size_t callCount = calls_.size();
    for (size_t i = 0; i < callCount; ++i) {
        Call& c = *calls_[i];
        if (c.cancelled) continue;
        if (c.owned && !c.owner) {
            c.cancelled = true;
            continue;
        }
        if (clock.frameCount <= c.issuedFrame || clock.time + kTimeEpsilon < c.dueAt) continue;
        // Marks the call as used before it runs, so isInvoking() no longer counts it inside its
        // own function and it cannot fire twice.
        c.cancelled = true;
        auto fn = std::move(c.fn);
        if (fn) fn();
    }
    // Counted after the delayed calls, so sequences they started are visited too, but the frame
    // test below holds those back until a later frame.
    const size_t taskCount = tasks_.size();
    for (size_t i = 0; i < taskCount; ++i) {
        Task& t = *tasks_[i];
        if (t.finished || t.running) continue;
        if (ownerGone(t)) {
            stop(SequenceHandle{t.id});
            continue;
        }
        if (clock.frameCount <= t.issuedFrame) continue;
        bool due = false;
        switch (t.kind) {
            // A sequence that suspended without a wait request is treated like one waiting for the
            // next frame.
            case WaitRequest::Kind::None:
            case WaitRequest::Kind::NextFrame:
                due = true;
                break;
            case WaitRequest::Kind::Seconds:
                due = clock.time + kTimeEpsilon >= t.wakeAt;
                break;
            case WaitRequest::Kind::RealSeconds:
                due = clock.unscaledTime + kTimeEpsilon >= t.wakeAt;
                break;
            case WaitRequest::Kind::Until:
                // An empty predicate counts as true, so the sequence does not hang.
                due = !t.predicate || t.predicate();
                break;
            case WaitRequest::Kind::EndOfFrame:
                due = false;
                break;
        }
        if (due) resume(t, clock);
    }
    sweep();
}

void Scheduler::runEndOfFrame(const Clock& clock) {
    // Tells recordWait() to stamp new end-of-frame waits with the next frame. One issued during
    // the pass of frame 8 carries 9, and the frame test below holds it until then.
    inEndOfFrame_ = true;
    const size_t taskCount = tasks_.size();
    for (size_t i = 0; i < taskCount; ++i) {
        Task& t = *tasks_[i];
        if (t.finished || t.running || t.kind != WaitRequest::Kind::EndOfFrame) continue;
        if (ownerGone(t)) {
            stop(SequenceHandle{t.id});
            continue;
        }
        if (t.issuedFrame > clock.frameCount) continue;
        resume(t, clock);
    }
    inEndOfFrame_ = false;
    sweep();
}

// Frees tasks and calls, so it must run only after a pass has finished with its indexes and
// references.
void Scheduler::sweep() {
    std::erase_if(tasks_, [](const auto& t) { return t->finished && !t->running; });
    std::erase_if(calls_, [](const auto& c) { return c->cancelled; });
}

void Scheduler::clear() {
    for (auto& t : tasks_) {
        // Finished tasks have an empty root; the others still hold a frame, which dropping the
        // handle alone would leak.
        if (t->root) t->root.destroy();
        t->root = {};
        t->finished = true;
    }
    tasks_.clear();
    calls_.clear();
}

}  // namespace engine
