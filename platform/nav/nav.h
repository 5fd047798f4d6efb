#pragma once
// The navigation module: floors built from walkable shapes, and agents that walk them.
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_surface.h"
#include "platform/nav/nav_system.h"
