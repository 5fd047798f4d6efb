/*
 * Sets a panel's colour and texture together, so that dimming with the panel's own colour removes
 * the whole lit look; a panel without a material is left as it is.
 */
#include "minigames/glassbridge/path_light.h"

#include "minigames/glassbridge/glass_cntrl.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "shell/interface/cue_pictures.h"

namespace Game10 {

void LightPathPanel(engine::MeshRenderer& panel) {
    if (!panel.material()) return;
    panel.material()->color = glassCntrl::kPathGreen;
    panel.material()->texture = pictures::PathCue();
}

void DimPathPanel(engine::MeshRenderer& panel, engine::Color colour) {
    if (!panel.material()) return;
    panel.material()->color = colour;
    panel.material()->texture = nullptr;
}

}  // namespace Game10
