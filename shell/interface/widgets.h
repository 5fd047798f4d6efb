#pragma once
// Null-safe touches of interface pieces held by reference: a label or an object may be missing from a
// layout (or gone with its scene), and then the step is simply skipped.
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/ui/text.h"

namespace ui {

inline void SetText(const engine::Ref<engine::Text>& label, std::string text) {
    if (label) label->text = std::move(text);
}

inline std::string TextOf(const engine::Ref<engine::Text>& label) {
    return label ? label->text : std::string();
}

inline void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->setActive(shown);
}

// The object's own flag (its parents may still hide it).
inline bool IsShown(const engine::Ref<engine::GameObject>& object) {
    return object && object->activeSelf();
}

}  // namespace ui
