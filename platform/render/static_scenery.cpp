#include "platform/render/static_scenery.h"

#include <algorithm>
#include <tuple>

#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/math/math.h"
#include "platform/render/mesh_renderer.h"

namespace engine {
namespace {

const Material* drawnMaterial(const MeshRenderer& r) {
    const std::shared_ptr<Material>& own = r.sharedMaterial();
    return own ? own.get() : MeshRenderer::defaultMaterial().get();
}

// What a renderer drawn on its own shares an instanced draw by (see draw_batches.h).
using DrawKey = std::tuple<const Mesh*, const Texture*, bool, bool>;

DrawKey keyOf(const MeshRenderer& r) {
    const Material& m = *drawnMaterial(r);
    return {r.mesh().get(), m.texture.get(), m.unlit, m.twoSided};
}

// The material an untextured batch of one look is drawn with: white, so the vertex colours show as they are.
std::shared_ptr<const Material> lookMaterial(const Material& member) {
    auto m = Material::make(Color::white(), "Static Scenery");
    m->unlit = member.unlit;
    m->twoSided = member.twoSided;
    return m;
}

Color operator*(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Appends `part` carried by `model` and tinted by `tint` to `into`; arrays `part` leaves empty are filled
// with their defaults.
void append(Mesh& into, const Mesh& part, const Mat4& model, Color tint) {
    const auto first = static_cast<uint32_t>(into.positions.size());
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
    for (size_t i = 0; i < part.positions.size(); ++i) {
        into.positions.push_back(Vec3(model * Vec4(part.positions[i], 1.0f)));
        into.normals.push_back(normalizeSafe(normalMatrix * part.normals[i]));
        into.uvs.push_back(part.uvs.empty() ? Vec2(0) : part.uvs[i]);
        into.colors.push_back((part.colors.empty() ? Color::white() : part.colors[i]) * tint);
    }
    for (const uint32_t index : part.indices) into.indices.push_back(first + index);
}

}  // namespace

bool StaticScenery::mergeable(const MeshRenderer& r) {
    const auto& mesh = r.mesh();
    return mesh && !mesh->indices.empty() && mesh->normals.size() == mesh->positions.size() &&
           mesh->valid() && !drawnMaterial(r)->transparent;
}

void StaticScenery::add(MeshRenderer& r) {
    if (std::any_of(members_.begin(), members_.end(), [&](const Member& m) { return m.renderer == &r; }))
        return;
    Member member;
    member.renderer = &r;
    members_.push_back(member);
    dirty_ = true;
}

void StaticScenery::remove(MeshRenderer& r) {
    if (std::erase_if(members_, [&](const Member& m) { return m.renderer == &r; }) > 0) dirty_ = true;
}

bool StaticScenery::changed(const Member& m) {
    const MeshRenderer& r = *m.renderer;
    // The material is compared before it is read: while it is the same one, the renderer keeps it alive.
    return r.transform()->worldRevision() != m.revision || r.mesh().get() != m.mesh ||
           r.mesh()->version() != m.meshVersion || drawnMaterial(r) != m.material ||
           m.material->transparent || m.material->color != m.color || m.material->unlit != m.unlit ||
           m.material->twoSided != m.twoSided;
}

void StaticScenery::takeOutChanged(std::vector<MeshRenderer*>& leaving) {
    if (dirty_) return;  // merged again before it is drawn, from the members as they are now
    for (size_t i = members_.size(); i-- > 0;) {
        if (!changed(members_[i])) continue;
        MeshRenderer* r = members_[i].renderer;
        if (log::firstOccurrence("render: static scenery changed"))
            log::info(
                "render: '" + r->name() +
                "' is marked static but changed after it was merged; it is drawn on its own from now on");
        leaving.push_back(r);
        members_.erase(members_.begin() + static_cast<std::ptrdiff_t>(i));
        dirty_ = true;
    }
}

void StaticScenery::refresh(const std::vector<MeshRenderer*>& others, std::vector<MeshRenderer*>& declined) {
    if (dirty_) merge(others, declined);
}

void StaticScenery::merge(const std::vector<MeshRenderer*>& others, std::vector<MeshRenderer*>& declined) {
    dirty_ = false;
    batches_.clear();
    // What the renderers drawn one by one draw with: a static member of the same mesh and look joins
    // their instanced draw for nothing.
    std::vector<DrawKey> drawnAnyway;
    for (const MeshRenderer* r : others)
        if (r->mesh() && !drawnMaterial(*r)->transparent) drawnAnyway.push_back(keyOf(*r));
    std::sort(drawnAnyway.begin(), drawnAnyway.end());

    // Batches in the order their first member appears, so the merge is the same in every run.
    struct Group {
        std::shared_ptr<const Material> material;  // the members' own when textured, else one of them
        std::vector<size_t> members;
        bool savesADraw = false;
    };
    std::vector<Group> groups;
    for (size_t i = 0; i < members_.size(); ++i) {
        const MeshRenderer& r = *members_[i].renderer;
        const std::shared_ptr<Material>& own = r.sharedMaterial();
        const std::shared_ptr<const Material> material = own ? own : MeshRenderer::defaultMaterial();
        auto group = std::find_if(groups.begin(), groups.end(), [&](const Group& g) {
            // A textured batch holds one material; an untextured one holds one look.
            if (material->texture || g.material->texture) return g.material == material;
            return g.material->unlit == material->unlit && g.material->twoSided == material->twoSided;
        });
        if (group == groups.end()) group = groups.insert(groups.end(), Group{material, {}, false});
        group->members.push_back(i);
        if (!std::binary_search(drawnAnyway.begin(), drawnAnyway.end(), keyOf(r))) group->savesADraw = true;
    }

    std::vector<Member> kept;
    for (const Group& group : groups) {
        if (!group.savesADraw) {
            // Every mesh of it is drawn anyway: merged, it would be one draw more.
            for (size_t i : group.members) declined.push_back(members_[i].renderer);
            continue;
        }
        const bool baked = !group.material->texture;
        auto mesh = std::make_shared<Mesh>();
        for (size_t i : group.members) {
            Member m = members_[i];
            const MeshRenderer& r = *m.renderer;
            const Material& material = *drawnMaterial(r);
            m.revision = r.transform()->worldRevision();
            m.mesh = r.mesh().get();
            m.meshVersion = r.mesh()->version();
            m.material = &material;
            m.color = material.color;
            m.unlit = material.unlit;
            m.twoSided = material.twoSided;
            append(*mesh, *r.mesh(), r.placement().model, baked ? material.color : Color::white());
            kept.push_back(m);
        }
        Batch batch{nullptr, baked ? lookMaterial(*group.material) : group.material};
        mesh->name = "Static " + batch.material->name;
        mesh->markChanged();
        batch.mesh = std::move(mesh);
        batches_.push_back(std::move(batch));
    }
    members_ = std::move(kept);
}

}  // namespace engine
