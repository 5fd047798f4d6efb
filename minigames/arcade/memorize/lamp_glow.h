#pragma once
// The light of a Memorize lamp: when the lamp flashes, its bulb lights up in its full colour with a halo
// around it, then fades back to the dim colour of an unlit lamp over `Seconds`. Only looks: the game's
// rules never read it.
#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "platform/math/types.h"

namespace engine {
class MeshRenderer;
}

class Memorize_LampGlow : public engine::Behaviour {
  public:
    engine::Ref<engine::MeshRenderer> Bulb;  // recoloured between the dim and the lit colour
    engine::Ref<engine::MeshRenderer> Halo;  // optional see-through shell, shown while the lamp is lit
    engine::Color DimColor{0.5f, 0.5f, 0.5f, 1};
    engine::Color LitColor{1, 1, 1, 1};
    float HaloAlpha = 0.45f;  // the halo's opacity at the height of a flash
    float Seconds = 0.45f;    // from the flash back to dim

    // Lights the lamp now; it fades out over `Seconds`.
    void Flash();
    // 1 at the flash, falling to 0 as the lamp goes dim.
    float Brightness() const;

    void onCreate() override;
    void onUpdate() override;

  private:
    void Show(float brightness);

    float left_ = 0;  // seconds of glow left
};
