#pragma once
// Draws Imposter's props from primitives under "Furniture" and cuts each one's footprint out of the
// navigation floor, so the figures walk round them.
#include <vector>

#include "minigames/arcade/imposter/arena.h"

namespace engine {
class NavMeshSurface;
class Scene;
}  // namespace engine

// Builds the props and returns the room ("Furniture") that holds them.
Imposter_Arena* BuildFurniture(engine::Scene& scene, engine::NavMeshSurface& floor,
                               std::vector<ImposterProp> props);
