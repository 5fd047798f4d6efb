#pragma once
// How a panel of the safe path shows while it is lit: green and marked with chevrons pointing ahead, so a
// player who tells green badly still sees the way. Dimmed, it takes back its own colour, plain.
#include "platform/math/types.h"

namespace engine {
class MeshRenderer;
}

namespace Game10 {

void LightPathPanel(engine::MeshRenderer& panel);
void DimPathPanel(engine::MeshRenderer& panel, engine::Color colour);

}  // namespace Game10
