/*
 * Paints the fingertip picture on the first call and gives that one shared texture to later
 * callers.
 */
#include "minigames/arcade/common/hint_pictures.h"

#include "platform/render/texture.h"
#include "shell/interface/painter.h"

namespace arcade {

std::shared_ptr<engine::Texture> FingertipPicture() {
    static const std::shared_ptr<engine::Texture> picture = [] {
        Painter p(128, 128);
        p.Fill({1, 1, 1, 0});
        // Painted from back to front: a faint disc, the ring, then the solid middle.
        p.Circle({0.5f, 0.5f}, 0.46f, {1, 1, 1, 0.35f});
        p.Ring({0.5f, 0.5f}, 0.44f, 0.06f, {1, 1, 1, 0.95f});
        p.Circle({0.5f, 0.5f}, 0.24f, {1, 1, 1, 0.95f});
        return p.ToTexture("Fingertip");
    }();
    return picture;
}

}  // namespace arcade
