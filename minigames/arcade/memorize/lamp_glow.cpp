#include "minigames/arcade/memorize/lamp_glow.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/math/math.h"
#include "platform/render/mesh_renderer.h"

void Memorize_LampGlow::onCreate() {
    Show(0);
}

void Memorize_LampGlow::Flash() {
    left_ = std::max(Seconds, 0.0f);
    Show(1);
}

float Memorize_LampGlow::Brightness() const {
    return Seconds > 0 ? engine::clamp01(left_ / Seconds) : 0.0f;
}

void Memorize_LampGlow::onUpdate() {
    if (left_ <= 0) return;
    left_ -= engine::Time::deltaTime();
    Show(Brightness());
}

void Memorize_LampGlow::Show(float brightness) {
    // Eased so the lamp holds its light for a moment before it fades.
    const float k = engine::smoothStep(0, 1, brightness);
    if (Bulb) {
        const auto& material = Bulb->material();
        material->color = engine::lerp(DimColor, LitColor, k);
        material->unlit = k > 0.5f;  // a lit bulb shines in its own colour, unshaded
    }
    if (Halo) {
        Halo->gameObject()->setActive(k > 0.01f);
        Halo->material()->color.a = HaloAlpha * k;
    }
}
