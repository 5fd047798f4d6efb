#pragma once
// The OpenGL ES 3.0 renderer backend. Needs a current context (GlWindow gives one).
//
// Lit shading with one directional light plus ambient, worked out per vertex (a face turned full to a white
// light of intensity 1 shows its material colour exactly, a face turned away shows it times the ambient
// colour; see gl_scene_program.h), textures (uploaded lazily, again when their version moves), meshes
// uploaded once per mesh version, rounded primitives as finely as their size on screen needs
// (draw_batches.h), solid items grouped by material, see-through items and the interface alpha-blended on
// top. Captures draw the frame
// again into an offscreen framebuffer at the asked scale and read it back.
#include <memory>
#include <string>

#include "platform/render/render_backend.h"

namespace engine {

// Null, with `error` set, when the shaders do not build on this context.
std::unique_ptr<RenderBackend> makeGlBackend(std::string& error);

}  // namespace engine
