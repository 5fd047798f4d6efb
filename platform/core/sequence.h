#pragma once
// Timed sequences: C++20 coroutines that read like the game's step lists.
//
//   Sequence ZoomIn() {
//       curtain->show();
//       co_await WaitSeconds(0.5f);      // scaled game time; frozen while the time scale is 0
//       co_await NextFrame();            // the next frame's sequence pass
//       co_await EndOfFrame();           // after this frame's render
//       co_await WaitUntil([&] { return op->progress() >= 0.9f; });
//       co_await Child();                // runs another sequence and waits for its end
//   }
//
// Sequences are started on a Behaviour (`startSequence`) and die with its object's deactivation or
// destruction; their locals are destroyed then. A seconds wait resumes on the first later frame whose
// accumulated game time reaches it, never in the frame it was started.
#include <cstdint>
#include <functional>
#include "platform/core/coroutine.h"

namespace engine {

struct WaitRequest {
    enum class Kind { None, Seconds, RealSeconds, NextFrame, EndOfFrame, Until } kind = Kind::None;
    double seconds = 0;  // for Seconds and RealSeconds
    std::function<bool()> predicate;
};

class Sequence {
  public:
    struct promise_type {
        WaitRequest wait;
        coro::coroutine_handle<promise_type> child;  // a nested sequence being awaited

        Sequence get_return_object() {
            return Sequence(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Sequence& operator=(Sequence&& other) noexcept;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence();

    // Gives up ownership of the coroutine frame (to the scheduler).
    Handle release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }
    bool valid() const { return static_cast<bool>(handle_); }

    // Awaiting a Sequence runs it as a nested step and resumes the caller when it ends.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    void await_suspend(Handle caller) noexcept;
    void await_resume() const noexcept {}

  private:
    Handle handle_;
};

// Handle of a started sequence; 0 is "none".
struct SequenceHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(SequenceHandle, SequenceHandle) = default;
};

namespace detail {
struct WaitAwaiter {
    WaitRequest request;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) noexcept { h.promise().wait = std::move(request); }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Waits `seconds` of scaled game time.
inline detail::WaitAwaiter WaitSeconds(double seconds) {
    return {{WaitRequest::Kind::Seconds, seconds, {}}};
}
// Waits `seconds` of unscaled time (runs on while the time scale is 0).
inline detail::WaitAwaiter WaitSecondsRealtime(double seconds) {
    return {{WaitRequest::Kind::RealSeconds, seconds, {}}};
}
// Waits for the next frame.
inline detail::WaitAwaiter NextFrame() {
    return {{WaitRequest::Kind::NextFrame, 0, {}}};
}
// Waits for the end of this frame (after render).
inline detail::WaitAwaiter EndOfFrame() {
    return {{WaitRequest::Kind::EndOfFrame, 0, {}}};
}
// Waits until `predicate` is true, checked once per frame from the next frame on.
inline detail::WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    return {{WaitRequest::Kind::Until, 0, std::move(predicate)}};
}
// Waits while `predicate` is true.
inline detail::WaitAwaiter WaitWhile(std::function<bool()> predicate) {
    return WaitUntil([p = std::move(predicate)] { return !p(); });
}

}  // namespace engine
