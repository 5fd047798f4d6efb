#include "platform/core/sequence.h"

#include <exception>
#include <string>

#include "platform/core/log.h"

namespace engine {

void Sequence::promise_type::unhandled_exception() noexcept {
    try {
        throw;
    } catch (const std::exception& e) {
        log::error(std::string("a timed sequence stopped on an error: ") + e.what());
    } catch (...) {
        log::error("a timed sequence stopped on an unknown error");
    }
}

Sequence& Sequence::operator=(Sequence&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Sequence::~Sequence() {
    if (handle_) handle_.destroy();
}

void Sequence::await_suspend(Handle caller) noexcept {
    // The nested sequence's frame stays owned by this temporary, which lives in the caller's frame until the
    // caller resumes; destroying the caller (a stop) destroys it too.
    caller.promise().child = handle_;
    handle_.resume();
}

}  // namespace engine
