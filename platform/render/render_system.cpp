/*
 * Keeps lists of registered renderers, effects and lights, and turns them each frame into plain
 * data that a backend draws. render() builds the frame, counts it and hands it over, then keeps it
 * so that capture() can draw the same frame again. Before the passes are gathered, static scenery
 * is brought up to date and renderers that left it return to the ordinary list. Each pass skips
 * what lies outside the view, groups solid items by a packed sort key and orders see-through items
 * by sorting order and depth.
 */
#include "platform/render/render_system.h"

#include <algorithm>
#include <unordered_map>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/math/math.h"
#include "platform/render/camera.h"
#include "platform/render/camera_registry.h"
#include "platform/render/draw_batches.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_burst.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/trail.h"

namespace engine {
namespace {

template <class T>
void addOnce(std::vector<T*>& list, T& item) {
    // Adding twice must not draw twice. New entries go to the end, so a list keeps registration
    // order, which activeLight() relies on.
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}

// Sprites, particles and trails: see-through, no light.
const std::shared_ptr<const Material>& effectMaterial() {
    static const std::shared_ptr<const Material> material = [] {
        auto m = Material::make(Color::white(), "Sprite");
        m->transparent = true;
        m->unlit = true;
        m->twoSided = true;
        return m;
    }();
    return material;
}

// The six planes of a view volume (inside: dot(n, p) + d >= 0), from its view-projection matrix.
struct Frustum {
    Vec4 planes[6];

    explicit Frustum(const Mat4& m) {
        // glm indexes matrices by column first, so the rows have to be collected by hand. A
        // clip-space point is inside when each of x, y and z lies between -w and w, which makes
        // every plane the last row plus or minus one of the others.
        const Vec4 row[4] = {{m[0][0], m[1][0], m[2][0], m[3][0]},
                             {m[0][1], m[1][1], m[2][1], m[3][1]},
                             {m[0][2], m[1][2], m[2][2], m[3][2]},
                             {m[0][3], m[1][3], m[2][3], m[3][3]}};
        for (int i = 0; i < 3; ++i) {
            planes[2 * i] = row[3] + row[i];
            planes[2 * i + 1] = row[3] - row[i];
        }
        for (Vec4& p : planes) {
            // Unit normals turn the plane equation into a distance in world units, which mayShow()
            // can compare with a radius. A zero normal is left alone to avoid dividing by zero.
            const float len = glm::length(Vec3(p));
            if (len > 0) p /= len;
        }
    }

    bool mayShow(const Bounds& b) const {
        // The box is tested as a sphere around its centre with the length of the extents as
        // radius. This is cheap but loose: something just outside the view may pass, which costs a
        // draw but does not change the picture.
        const float radius = glm::length(b.extents);
        for (const Vec4& p : planes)
            if (glm::dot(Vec3(p), b.center) + p.w < -radius) return false;
        return true;
    }
};

Vec4 spriteUvTransform(const SpriteRenderer& s) {
    const Vec4 uv = s.sprite.uv();
    // The transform is a scale in xy and an offset in zw. A flip negates the scale and starts from
    // the opposite edge: a sprite covering u from 0.25 to 0.5 has scale 0.25 and offset 0.25, and
    // flipped it has scale -0.25 and offset 0.5, so u runs from 0.5 back to 0.25.
    Vec4 t{uv.z - uv.x, uv.w - uv.y, uv.x, uv.y};
    if (s.flipX) t = {-t.x, t.y, uv.z, t.w};
    if (s.flipY) t = {t.x, -t.y, t.z, uv.w};
    return t;
}

int countRuns(const std::vector<DrawItem>& items) {
    int runs = 0;
    const Material* last = nullptr;
    for (const DrawItem& i : items) {
        // Counts changes of material, not distinct materials: the order A, A, B, A gives 3.
        if (i.material.get() != last) ++runs;
        last = i.material.get();
    }
    return runs;
}

}  // namespace

Atmosphere atmosphereFor(Color clearColor, bool sky, float fogStart, float fogEnd, float fogDensity) {
    Atmosphere a;
    a.sky = sky;
    const Vec3 c(clearColor.r, clearColor.g, clearColor.b);
    const Vec3 zenith = c * Vec3(0.72f, 0.8f, 0.9f);      // deeper, a touch bluer
    // A channel of 0.5 becomes 0.5 * 0.58 + 0.42 = 0.71 at the horizon, while a red of 0.5 drops
    // to 0.36 overhead.
    const Vec3 horizon = glm::mix(c, Vec3(1.0f), 0.42f);  // paler: the haze of the distance
    a.zenith = {zenith.x, zenith.y, zenith.z, 1};
    a.horizon = {horizon.x, horizon.y, horizon.z, 1};
    a.fogStart = std::max(0.0f, fogStart);
    // Keeps the haze range longer than zero when the end is not beyond the start: start 10 and end
    // 5 give an end of 10.01.
    a.fogEnd = std::max(a.fogStart + 0.01f, fogEnd);
    a.fogDensity = std::clamp(fogDensity, 0.0f, 1.0f);
    return a;
}

void setHemisphereAmbient(SceneLight& light, Color ambient) {
    light.ambient = ambient;
    // Only a hint of blue above and warmth below, so a floor in the shade keeps its own colour.
    light.skyAmbient = {std::min(1.0f, ambient.r * 1.06f), std::min(1.0f, ambient.g * 1.08f),
                        std::min(1.0f, ambient.b * 1.1f), 1};
    // These factors are below 1, so unlike the sky colours they need no cap for an ambient within
    // 0 to 1.
    light.groundAmbient = {ambient.r * 0.92f, ambient.g * 0.88f, ambient.b * 0.84f, 1};
}

RenderSystem::RenderSystem() : backend_(std::make_unique<NullRenderBackend>()) {}

RenderSystem::~RenderSystem() = default;

void RenderSystem::setBackend(std::unique_ptr<RenderBackend> backend) {
    // Null brings back the null backend, so backend_ always points at something and render() and
    // capture() call it unchecked.
    backend_ = backend ? std::move(backend) : std::make_unique<NullRenderBackend>();
}

void RenderSystem::shutdown() {
    // The kept frame shares ownership of meshes, materials and textures; emptying it lets them go.
    lastFrame_ = {};
    ui_.clear();
}

void RenderSystem::add(MeshRenderer& r) {
    // Only a static renderer that can be merged goes to the scenery; a static one that cannot is
    // drawn singly like any other.
    if (r.isStatic() && StaticScenery::mergeable(r))
        scenery_.add(r);
    else
        addOnce(meshes_, r);
}
void RenderSystem::remove(MeshRenderer& r) {
    // Both places are cleared, because buildFrame() can move a renderer from the scenery to the
    // list after it was added.
    std::erase(meshes_, &r);
    scenery_.remove(r);
}
void RenderSystem::add(SpriteRenderer& r) {
    addOnce(sprites_, r);
}
void RenderSystem::remove(SpriteRenderer& r) {
    std::erase(sprites_, &r);
}
void RenderSystem::add(ParticleBurst& r) {
    addOnce(bursts_, r);
}
void RenderSystem::remove(ParticleBurst& r) {
    std::erase(bursts_, &r);
}
void RenderSystem::add(Trail& r) {
    addOnce(trails_, r);
}
void RenderSystem::remove(Trail& r) {
    std::erase(trails_, &r);
}
void RenderSystem::add(Light& r) {
    addOnce(lights_, r);
}
void RenderSystem::remove(Light& r) {
    std::erase(lights_, &r);
}

Light* RenderSystem::activeLight() const {
    // The light registered first wins; when it is removed, the next in the list takes over.
    return lights_.empty() ? nullptr : lights_.front();
}

Vec3 RenderSystem::defaultLightDirection() {
    return rotate(eulerToQuat({50, -30, 0}), {0, 0, 1});
}

void RenderSystem::animate(float dt) {
    // A burst may stop (or disable) another one while simulating; walk a copy.
    const std::vector<ParticleBurst*> bursts = bursts_;
    // The search compares pointers only, so a burst that left the list during this loop is skipped
    // without being touched. One added during the loop waits for the next call.
    for (ParticleBurst* b : bursts)
        if (std::find(bursts_.begin(), bursts_.end(), b) != bursts_.end()) b->simulate(dt);
}

void RenderSystem::lateUpdate() {
    const double now = Engine::current().clock().time;
    for (Trail* t : trails_) t->sample(now);
}

RenderFrame RenderSystem::buildFrame() {
    Engine& engine = Engine::current();
    RenderFrame frame;
    frame.width = engine.screenWidth();
    frame.height = engine.screenHeight();
    frame.background = backgroundColor;
    setHemisphereAmbient(frame.light, ambientColor);
    if (const Light* light = activeLight()) {
        frame.light.direction = normalizeSafe(light->direction());
        frame.light.color = light->color;
        frame.light.intensity = light->intensity;
    } else {
        frame.light.direction = defaultLightDirection();
        frame.light.color = {1.0f, 0.97f, 0.92f, 1.0f};
        frame.light.intensity = 1.0f;
    }
    // A light whose direction comes out as zero still has to give the backend a unit vector.
    if (isZero(frame.light.direction)) frame.light.direction = defaultLightDirection();

    gatherCounts_ = {};
    leftScenery_.clear();
    // This has to finish before any pass is gathered, so a renderer handed back by the scenery is
    // drawn from the ordinary list in this same frame instead of missing one.
    scenery_.takeOutChanged(leftScenery_);
    scenery_.refresh(meshes_, leftScenery_);  // merged here, once after the static renderers changed
    for (MeshRenderer* r : leftScenery_) addOnce(meshes_, *r);
    std::vector<Camera*> cameras;
    if (auto* registry = engine.system<CameraRegistry>()) cameras = registry->inDrawOrder();
    // A camera that clears colour paints over everything drawn before it: start at the last such camera.
    size_t first = 0;
    // With three cameras that clear, do not clear and clear, only the third gets a pass. If none
    // clears, first stays 0 and all are drawn over the background colour.
    for (size_t i = 0; i < cameras.size(); ++i)
        if (cameras[i]->clearsColor) first = i;
    for (size_t i = first; i < cameras.size(); ++i) {
        frame.passes.emplace_back();
        gatherPass(*cameras[i], frame.passes.back());
    }
    return frame;
}

void RenderSystem::gatherPass(const Camera& camera, CameraPass& pass) {
    pass.view = camera.viewMatrix();
    pass.projection = camera.projectionMatrix();
    pass.clearsColor = camera.clearsColor;
    pass.clearColor = camera.clearColor;
    // The sky replaces the clear colour, so a camera that does not clear gets none; it would cover
    // the passes beneath.
    pass.atmosphere = atmosphereFor(camera.clearColor, camera.clearsColor && camera.skyGradient,
                                    camera.fogStart, camera.fogEnd, camera.fogDensity);
    const Frustum frustum(pass.projection * pass.view);
    const Transform* eye = camera.transform();
    const Vec3 eyePosition = eye->position();
    const Vec3 eyeForward = eye->forward();
    pass.eye = eyePosition;
    const Quat eyeRotation = eye->rotation();
    auto depthOf = [&](Vec3 p) { return glm::dot(p - eyePosition, eyeForward); };

    solid_.clear();
    for (MeshRenderer* r : meshes_) {
        const auto& mesh = r->mesh();
        // Runs before the count, so gathered means things that could be drawn. It also guarantees
        // the mesh that placement() needs.
        if (!mesh || mesh->indices.empty() || !r->isActiveAndEnabled()) continue;
        ++gatherCounts_.gathered;
        const MeshRenderer::Placement& placed = r->placement();
        if (!frustum.mayShow(placed.bounds)) {
            ++gatherCounts_.culled;
            continue;
        }
        const std::shared_ptr<Material>& own = r->sharedMaterial();
        // The choice is converted to a pointer to const, which makes a temporary; binding it to
        // this reference keeps it alive until the end of the loop body.
        const std::shared_ptr<const Material>& material = own ? own : MeshRenderer::defaultMaterial();
        DrawItem item;
        item.mesh = mesh;
        item.texture = material->texture;
        item.color = material->color;
        item.uvTransform = {material->textureScale, material->textureOffset};
        item.model = placed.model;
        // The fourth column of the matrix is the object's world position.
        item.viewDepth = depthOf(Vec3(placed.model[3]));
        item.material = material;
        // See-through items skip the grouping by look, because depth decides their order; solid
        // ones wait in solid_ for orderSolid().
        if (item.material->transparent) {
            pass.transparent.push_back(std::move(item));
            continue;
        }
        solid_.push_back(std::move(item));
    }
    for (const StaticScenery::Batch& batch : scenery_.batches()) {
        ++gatherCounts_.gathered;
        // A batch's mesh is already in world space, so its bounds are tested as they are and the
        // item keeps the identity matrix.
        if (!frustum.mayShow(batch.mesh->bounds())) {
            ++gatherCounts_.culled;
            continue;
        }
        DrawItem item;
        item.mesh = batch.mesh;
        item.texture = batch.material->texture;
        item.color = batch.material->color;
        item.uvTransform = {batch.material->textureScale, batch.material->textureOffset};
        item.viewDepth = depthOf(batch.mesh->bounds().center);
        item.material = batch.material;
        solid_.push_back(std::move(item));
    }
    orderSolid(pass.opaque);
    const auto quad = Mesh::primitive(PrimitiveType::Quad);
    for (SpriteRenderer* s : sprites_) {
        if (!s->isActiveAndEnabled() || !frustum.mayShow(s->bounds())) continue;
        const Transform* t = s->transform();
        const Vec2 size = s->sprite.worldSize();
        // The quad is centred, so it is shifted until the pivot sits on the object's position. A 2
        // x 1 sprite with pivot (0.5, 0) moves by (0, 0.5) and stands on that point.
        const Vec2 offset = (Vec2(0.5f) - s->sprite.pivot) * size;
        // A billboard takes the camera's rotation in place of its own but keeps its position and
        // scale.
        const Mat4 place = s->billboard
                               ? glm::translate(Mat4(1.0f), t->position()) * glm::mat4_cast(eyeRotation) *
                                     glm::scale(Mat4(1.0f), t->lossyScale())
                               : t->localToWorldMatrix();
        DrawItem item;
        item.mesh = quad;
        item.material = effectMaterial();
        item.texture = s->sprite.texture;
        item.color = s->color;
        item.uvTransform = spriteUvTransform(*s);
        // Applied from right to left: the unit quad is stretched to the sprite's size, shifted by
        // the pivot, then placed in the world. Shifting before stretching would scale the offset
        // too.
        item.model =
            place * glm::translate(Mat4(1.0f), Vec3(offset, 0)) * glm::scale(Mat4(1.0f), Vec3(size, 1));
        item.viewDepth = depthOf(t->position());
        item.sortingOrder = s->sortingOrder;
        pass.transparent.push_back(std::move(item));
    }

    // Each particle burst and trail keeps one mesh, so with several passes it faces the last camera.
    for (ParticleBurst* b : bursts_) {
        if (!b->isActiveAndEnabled() || b->particles().empty()) continue;
        auto mesh = b->buildMesh(eyeForward, eye->up());
        if (!mesh) continue;
        DrawItem item;
        item.mesh = std::move(mesh);
        item.material = effectMaterial();
        item.texture = b->settings.texture;
        // The whole burst is sorted as one item by the centre of its box. Its colours are in the
        // vertices and its positions in world space, so colour and matrix keep their defaults.
        item.viewDepth = depthOf(item.mesh->bounds().center);
        pass.transparent.push_back(std::move(item));
    }
    const double now = Engine::current().clock().time;
    for (Trail* t : trails_) {
        if (!t->isActiveAndEnabled()) continue;
        auto mesh = t->buildMesh(eyePosition, now);
        if (!mesh) continue;
        DrawItem item;
        item.mesh = std::move(mesh);
        item.material = effectMaterial();
        item.viewDepth = depthOf(item.mesh->bounds().center);
        pass.transparent.push_back(std::move(item));
    }

    // Meshes, bursts and trails keep sorting order 0, so a sprite at -1 is drawn before them and
    // one at 1 after them, whatever their depth. The stable sort leaves ties in gathering order,
    // so equal items do not swap places between frames.
    std::stable_sort(pass.transparent.begin(), pass.transparent.end(),
                     [](const DrawItem& a, const DrawItem& b) {
                         if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
                         return a.viewDepth > b.viewDepth;
                     });
}

void RenderSystem::orderSolid(std::vector<DrawItem>& out) {
    // Solid items by look (shader state and texture), then mesh, then material, each in the order it first
    // appears: one instanced draw covers a look's items of one mesh, and a material's items stay together.
    looks_.clear();
    meshOrder_.clear();
    materialOrder_.clear();
    order_.clear();
    order_.reserve(solid_.size());
    for (uint32_t i = 0; i < solid_.size(); ++i) {
        const DrawItem& item = solid_[i];
        uint64_t look = 0;
        // A linear search, as looks are compared by content and have no single pointer to look up.
        // Its cost grows with the number of different looks.
        while (look < looks_.size() &&
               !(looks_[look]->texture == item.texture && sameLook(*looks_[look]->material, *item.material)))
            ++look;
        // Points into solid_, so solid_ must not grow or be moved from until this loop is done.
        if (look == looks_.size()) looks_.push_back(&item);
        const uint64_t mesh = meshOrder_.try_emplace(item.mesh.get(), meshOrder_.size()).first->second;
        const uint64_t material =
            materialOrder_.try_emplace(item.material.get(), materialOrder_.size()).first->second;
        // The look takes the top 16 bits, the mesh the next 16 and the material the low 32, so
        // comparing keys compares look, then mesh, then material. The numbers come from first
        // appearance, not from addresses, which keeps the order repeatable.
        order_.push_back({(look << 48) | (mesh << 32) | material, i});
    }
    // The index stored beside the key breaks ties, so items with equal keys stay in gathering
    // order without a stable sort.
    std::sort(order_.begin(), order_.end());
    out.reserve(out.size() + solid_.size());
    for (const auto& [key, index] : order_) out.push_back(std::move(solid_[index]));
    solid_.clear();
}

void RenderSystem::countStats(const RenderFrame& frame) {
    RenderStats s;
    std::vector<const Material*> seen;
    for (const CameraPass& pass : frame.passes) {
        ++s.cameras;
        for (const auto* list : {&pass.opaque, &pass.transparent}) {
            s.batches += countRuns(*list);
            // The list of seen materials spans all passes, so a material drawn by two cameras
            // counts once here but adds to the batches of each.
            for (const DrawItem& i : *list)
                if (std::find(seen.begin(), seen.end(), i.material.get()) == seen.end())
                    seen.push_back(i.material.get());
        }
    }
    const DrawCounts draws = countDraws(frame, ui_);
    s.drawCalls = draws.drawCalls;
    s.instances = draws.instances;
    s.triangles = draws.triangles;
    s.stateChanges = draws.stateChanges;
    s.programChanges = draws.programChanges;
    s.materials = static_cast<int>(seen.size());
    s.uiDrawCalls = draws.uiDrawCalls;
    s.meshesGathered = gatherCounts_.gathered;
    s.meshesCulled = gatherCounts_.culled;
    // Replaces the whole record, timings included, so render() must fill in its seconds after this
    // call.
    stats_ = s;
}

void RenderSystem::render() {
    if (!backend_->showsFrames() && !countingHeadless_) {
        // Nothing will be drawn and nobody counts: the frame is not gathered at all.
        lastFrame_ = {};
        stats_ = {};
        return;
    }
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    lastFrame_ = buildFrame();
    const auto gathered = Clock::now();
    countStats(lastFrame_);
    backend_->draw(lastFrame_, ui_);
    // Both times run from the same start: the first covers building the frame, the second also
    // counting and drawing, so they must not be added together.
    stats_.gatherSeconds = std::chrono::duration<double>(gathered - start).count();
    stats_.renderSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    keepPeak();
}

void RenderSystem::keepPeak() {
    // Each peak is kept on its own, so the values may come from different frames. A new integer
    // counter needs an entry in this list to get a peak.
    for (int RenderStats::*count :
         {&RenderStats::cameras, &RenderStats::drawCalls, &RenderStats::instances, &RenderStats::batches,
          &RenderStats::materials, &RenderStats::triangles, &RenderStats::uiDrawCalls,
          &RenderStats::stateChanges, &RenderStats::programChanges, &RenderStats::meshesGathered,
          &RenderStats::meshesCulled})
        peak_.*count = std::max(peak_.*count, stats_.*count);
    peak_.gatherSeconds = std::max(peak_.gatherSeconds, stats_.gatherSeconds);
    peak_.renderSeconds = std::max(peak_.renderSeconds, stats_.renderSeconds);
}

bool RenderSystem::capture(int scale, PixelBuffer& out) {
    // Draws the kept frame again without gathering, so changes made since the last render() do not
    // show, apart from those to shared objects the frame points to. A scale below 1 counts as 1.
    return backend_->capture(lastFrame_, ui_, std::max(1, scale), out);
}

void NullRenderBackend::draw(const RenderFrame& frame, const UiDrawList& ui) {
    ++framesDrawn;
    drawCalls = countDraws(frame, ui).drawCalls;
    // Starts over each frame, while framesDrawn keeps adding up. The two lists are counted apart,
    // so a change between them always counts.
    materialsBound = 0;
    for (const CameraPass& pass : frame.passes)
        materialsBound += countRuns(pass.opaque) + countRuns(pass.transparent);
}

}  // namespace engine
