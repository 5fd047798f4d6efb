#pragma once
// StaticScenery: the mesh renderers marked static (MeshRenderer::setStatic), merged into a few meshes, so
// scenery that never moves costs a draw or two and is not gathered item by item.
//
// The merge is made in the first frame after a static renderer came or went, which in practice is once
// per scene load: each member's mesh is carried into world space (positions, normals, texture coordinates,
// vertex colours) and appended to the mesh of its batch. Members of one textured material share a batch
// drawn with that material; untextured ones share a batch per look (lit or unlit, one- or two-sided) whatever
// their colours: a member's colour goes into its vertex colours, which the material colour multiplies, so
// each looks as it did. Only solid members whose mesh has normals are merged; the rest are drawn on their
// own like any renderer.
//
// A batch pays only where its meshes are not drawn anyway: when every mesh of a look's static members
// is also drawn, with the same look, by renderers that are not static (boxes of the set among the boxes of
// the figures), they join that instanced draw instead and are not merged.
//
// Static is a promise, not a lock: a member found moved, re-meshed, given another material, or whose
// material changed colour or look after it was merged leaves the merge for good (logged once) and is
// drawn on its own from then on. Checking that costs a few numbers per member a frame.
#include <memory>
#include <vector>

#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace engine {

class MeshRenderer;

class StaticScenery {
  public:
    // One merged mesh, in world space, and the material it is drawn with (its members' own when textured).
    struct Batch {
        std::shared_ptr<const Mesh> mesh;
        std::shared_ptr<const Material> material;
    };

    // True when `r` can be merged now (a solid material, a mesh with normals).
    static bool mergeable(const MeshRenderer& r);

    void add(MeshRenderer& r);
    void remove(MeshRenderer& r);
    size_t size() const { return members_.size(); }

    // Moves the members that changed since they were merged into `leaving` (to be drawn on their own).
    void takeOutChanged(std::vector<MeshRenderer*>& leaving);
    // Merges again when the members changed. `others` are the renderers drawn one by
    // one: the members of a batch whose every mesh and look is drawn by one of them anyway (so that merging
    // would add a draw, not save one) are not merged but handed back in `declined`.
    void refresh(const std::vector<MeshRenderer*>& others, std::vector<MeshRenderer*>& declined);
    const std::vector<Batch>& batches() const { return batches_; }

  private:
    struct Member {
        MeshRenderer* renderer = nullptr;
        uint64_t revision = 0;  // of its transform's world matrix when merged
        const Mesh* mesh = nullptr;
        uint64_t meshVersion = 0;
        const Material* material = nullptr;
        Color color;  // the material's, when merged
        bool unlit = false, twoSided = false;
    };
    void merge(const std::vector<MeshRenderer*>& others, std::vector<MeshRenderer*>& declined);
    static bool changed(const Member& m);

    std::vector<Member> members_;
    std::vector<Batch> batches_;
    bool dirty_ = false;
};

}  // namespace engine
