/*
 * Ties a mesh and a material to an object's transform and keeps that renderer registered with the
 * render system while it is enabled. The render system then reads the mesh, the material and the
 * cached placement when it gathers a frame. A flag beside the material pointer tells a private
 * copy from a shared material, and the two must change together.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/render_system.h"

namespace engine {

MeshRenderer::MeshRenderer(PrimitiveType primitive, std::shared_ptr<Material> material)
    : mesh_(Mesh::primitive(primitive)), material_(std::move(material)) {}

MeshRenderer::MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material)
    : mesh_(std::move(mesh)), material_(std::move(material)) {}

void MeshRenderer::setSharedMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    ownsMaterial_ = false;
}

const std::shared_ptr<Material>& MeshRenderer::material() {
    // The flag makes the copy happen once, so later calls return the same object and edits made to
    // it are kept.
    if (!ownsMaterial_) {
        material_ = (material_ ? material_ : defaultMaterial())->instance();
        ownsMaterial_ = true;
    }
    return material_;
}

void MeshRenderer::setMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    // Null leaves the flag off, so the next material() call copies the default material instead of
    // returning null.
    ownsMaterial_ = material_ != nullptr;
}

void MeshRenderer::setStatic(bool isStatic) {
    if (isStatic == static_) return;
    // The render system picks its list by isStatic(), so the flag has to change between remove()
    // and add(). A disabled renderer only stores the flag; onEnable() registers it later.
    RenderSystem* renderer = isActiveAndEnabled() ? &Engine::current().ensureSystem<RenderSystem>() : nullptr;
    if (renderer) renderer->remove(*this);  // registered again where it now belongs
    static_ = isStatic;
    if (renderer) renderer->add(*this);
}

Bounds MeshRenderer::bounds() const {
    const Transform* t = transform();
    if (!mesh_) return {t->position(), Vec3(0)};
    return placement().bounds;
}

const MeshRenderer::Placement& MeshRenderer::placement() const {
    const Transform* t = transform();
    const uint64_t revision = t->worldRevision();
    // Mesh versions are unique across meshes, so this also catches a different mesh set on the
    // renderer.
    if (revision != placedRevision_ || mesh_->version() != placedMeshVersion_) {
        placement_.model = t->localToWorldMatrix();
        placement_.bounds = mesh_->bounds().transformed(placement_.model);
        placedRevision_ = revision;
        placedMeshVersion_ = mesh_->version();
    }
    return placement_;
}

const std::shared_ptr<Material>& MeshRenderer::defaultMaterial() {
    static const std::shared_ptr<Material> material = Material::make({0.8f, 0.8f, 0.8f, 1.0f}, "Default");
    return material;
}

void markStatic(GameObject& root) {
    for (MeshRenderer* r : root.getComponents<MeshRenderer>()) r->setStatic(true);
    Transform* t = root.transform();
    for (int i = 0; i < t->childCount(); ++i) markStatic(*t->child(i)->gameObject());
}

void MeshRenderer::onEnable() {
    Engine::current().ensureSystem<RenderSystem>().add(*this);
}

void MeshRenderer::onDisable() {
    if (Engine* e = Engine::currentOrNull())
        if (auto* r = e->system<RenderSystem>()) r->remove(*this);
}

}  // namespace engine
