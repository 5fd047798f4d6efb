/*
 * Passes a behaviour's sequences and delayed calls to the current engine's scheduler, naming this
 * behaviour as their owner. Starting work needs a running engine, since Engine::current() throws
 * without one. Stopping and asking go through currentOrNull() instead, so without an engine they
 * do nothing or answer false.
 */
#include "platform/core/behaviour.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace engine {

Behaviour::~Behaviour() = default;

SequenceHandle Behaviour::startSequence(Sequence sequence) {
    Engine& e = Engine::current();
    if (!alive() || !gameObject() || !gameObject()->activeInHierarchy()) {
        // Same rule as deactivation: an inactive object runs no sequences.
        log::warn("a sequence was not started on '" + name() + "': the object is inactive");
        // The refused sequence is dropped before its first step, and the caller gets a default
        // handle instead of an exception.
        return {};
    }
    return e.scheduler().start(this, std::move(sequence), e.clock());
}

void Behaviour::stopSequence(SequenceHandle handle) {
    if (Engine* e = Engine::currentOrNull()) e->scheduler().stop(handle);
}

void Behaviour::stopAllSequences() {
    if (Engine* e = Engine::currentOrNull()) e->scheduler().stopAllOwnedBy(*this);
}

void Behaviour::invoke(std::string name, float delaySeconds, std::function<void()> call) {
    Engine& e = Engine::current();
    e.scheduler().invoke(this, std::move(name), delaySeconds, std::move(call), e.clock());
}

void Behaviour::cancelInvoke(std::string_view name) {
    if (Engine* e = Engine::currentOrNull()) e->scheduler().cancelInvoke(*this, name);
}

bool Behaviour::isInvoking(std::string_view name) const {
    Engine* e = Engine::currentOrNull();
    return e && e->scheduler().isInvoking(*this, name);
}

}  // namespace engine
