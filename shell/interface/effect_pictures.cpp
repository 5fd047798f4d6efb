#include "shell/interface/effect_pictures.h"

#include "shell/interface/painter.h"

namespace pictures {

std::shared_ptr<engine::Texture> Puff() {
    static const auto texture = [] {
        Painter p(64, 64);
        // Rings from the rim inward, each a little more opaque: a soft edge round a solid core.
        for (int ring = 0; ring < 6; ++ring) {
            const float radius = 0.48f - 0.06f * static_cast<float>(ring);
            p.Circle({0.5f, 0.5f}, radius, engine::Color{1, 1, 1, 0.25f + 0.15f * static_cast<float>(ring)});
        }
        return p.ToTexture("puff");
    }();
    return texture;
}

}  // namespace pictures
