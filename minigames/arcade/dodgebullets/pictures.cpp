#include "minigames/arcade/dodgebullets/pictures.h"

#include "platform/math/types.h"
#include "shell/interface/painter.h"

std::shared_ptr<engine::Texture> DodgeBulletsHandPicture() {
    // A pointing hand seen from the back: palm, a raised index finger, three folded fingers and a thumb, with
    // a dark outline drawn first so it reads over any floor.
    Painter p(128, 128);
    const engine::Color outline{0.15f, 0.12f, 0.12f, 1}, skin{1.0f, 0.86f, 0.72f, 1};
    auto hand = [&p](float grow, engine::Color c) {
        p.RoundedRect({0.30f - grow, 0.08f - grow}, {0.74f + grow, 0.50f + grow}, 0.12f + grow, c);
        p.Line({0.40f, 0.50f}, {0.40f, 0.88f}, 0.13f + 2 * grow, c);
        for (float x : {0.53f, 0.63f, 0.72f}) p.Line({x, 0.42f}, {x, 0.56f}, 0.11f + 2 * grow, c);
        p.Line({0.31f, 0.30f}, {0.20f, 0.42f}, 0.11f + 2 * grow, c);
    };
    hand(0.035f, outline);
    hand(0, skin);
    return p.ToTexture("Dodge Bullets Hand");
}
