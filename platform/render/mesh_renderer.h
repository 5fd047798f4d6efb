#pragma once
// MeshRenderer draws a mesh with a material at its object's transform.
//
// Materials are shared by default: `sharedMaterial()` is the one given, and changing it changes every
// renderer that shares it. `material()` gives this renderer its own copy on first call (later calls return
// the same copy), so `renderer->material()->color = ...` changes only this renderer. A renderer with no
// material draws with the default material (white, lit).
//
// The other scene renderers live in their own headers and are included here for convenience.
#include <memory>

#include "platform/core/component.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace engine {

class MeshRenderer : public Component {
  public:
    MeshRenderer() = default;
    explicit MeshRenderer(PrimitiveType primitive, std::shared_ptr<Material> material = nullptr);
    MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material);

    const std::shared_ptr<const Mesh>& mesh() const { return mesh_; }
    void setMesh(std::shared_ptr<const Mesh> mesh) { mesh_ = std::move(mesh); }
    void setPrimitive(PrimitiveType primitive) { mesh_ = Mesh::primitive(primitive); }

    // The material drawn with (this renderer's own copy once material() or setMaterial() made one).
    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    // Shares `material`; a later material() copies it again.
    void setSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own material: a copy of the shared one made on first call (a copy of the default
    // material when there is none).
    const std::shared_ptr<Material>& material();
    // Makes `material` this renderer's own (material() returns it without copying).
    void setMaterial(std::shared_ptr<Material> material);
    bool hasOwnMaterial() const { return ownsMaterial_; }

    bool castShadows = true;  // kept for scene values; nothing casts shadows yet

    // Static scenery: this renderer, its object and its material never change while the scene is loaded,
    // so it may be drawn merged with the other static ones of its material (see static_scenery.h).
    void setStatic(bool isStatic);
    bool isStatic() const { return static_; }

    // World-space box around the mesh (a point at the object's position when there is no mesh).
    Bounds bounds() const;

    // The world matrix and the world box of the mesh, worked out again only after the transform (or one
    // above it) or the mesh changed. Needs a mesh.
    struct Placement {
        Mat4 model{1.0f};
        Bounds bounds;
    };
    const Placement& placement() const;

    // The material every renderer without one draws with.
    static const std::shared_ptr<Material>& defaultMaterial();

    void onEnable() override;
    void onDisable() override;

  private:
    std::shared_ptr<const Mesh> mesh_;
    std::shared_ptr<Material> material_;
    bool ownsMaterial_ = false;
    bool static_ = false;
    mutable Placement placement_;
    mutable uint64_t placedRevision_ = 0;     // the transform's world revision placement_ was made for
    mutable uint64_t placedMeshVersion_ = 0;  // and the mesh version
};

// Marks every mesh renderer on `root` and below it static (see MeshRenderer::setStatic): a scene builder's
// way of saying that a piece of its set never moves.
void markStatic(GameObject& root);

}  // namespace engine

#include "platform/render/light.h"
#include "platform/render/particle_burst.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/trail.h"
