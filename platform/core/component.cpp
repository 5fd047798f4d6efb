/*
 * Answers a component's queries through its owner, with null or an empty name when it has none,
 * and turns changes of the enabled flag into paired onEnable and onDisable calls.
 */
#include "platform/core/component.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace engine {

Component::~Component() = default;

Transform* Component::transform() const {
    return owner_ ? owner_->transform() : nullptr;
}

const std::string& Component::name() const {
    static const std::string none;
    return owner_ ? owner_->name() : none;
}

bool Component::isActiveAndEnabled() const {
    return alive() && enabled_ && created_ && owner_ && owner_->activeInHierarchy();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is already stored, but an inactive object gets no hook here.
    if (!alive() || !created_ || !owner_ || !owner_->activeInHierarchy()) return;
    if (enabled && !enableNotified_) {
        // Set before the hook, so a setEnabled(false) made inside onEnable still gets its
        // onDisable.
        enableNotified_ = true;
        onEnable();
    } else if (!enabled && enableNotified_) {
        enableNotified_ = false;
        onDisable();
    }
}

}  // namespace engine
