/*
 * Draws a frame and its interface through OpenGL ES 3, onto the window or into an offscreen
 * picture. Both ways go through one path that draws each camera pass (solid items, sky,
 * see-through items), resolves the result when it was multisampled and lays the interface on top.
 * Meshes and textures are uploaded when a draw first needs them and again when their version
 * changes; a periodic sweep frees those whose owner is gone. The bound program, depth mask,
 * culling and scissor carry over from step to step, so the order of steps matters, and a GL
 * context must be current throughout, destruction included.
 */
#include "platform/render/gl_backend.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstdlib>
#include <unordered_map>

#include <glm/gtc/type_ptr.hpp>

#include "platform/core/log.h"
#include "platform/render/draw_batches.h"
#include "platform/render/gl_program.h"
#include "platform/render/gl_scene_program.h"
#include "platform/render/gl_ui_atlas.h"

namespace engine {
namespace {

// The sky: one triangle over the whole screen, coloured by how high each pixel's view direction points.
constexpr const char* kSkyVertex = R"(#version 300 es
uniform mat4 uInverseViewProjection;
uniform vec3 uEye;
const vec2 corners[3] = vec2[3](vec2(-1.0, -1.0), vec2(3.0, -1.0), vec2(-1.0, 3.0));
out vec3 vDirection;
void main() {
    vec2 ndc = corners[gl_VertexID];
    // The far plane lies flat to the screen, so its points interpolate exactly across the triangle.
    vec4 far = uInverseViewProjection * vec4(ndc, 1.0, 1.0);
    vDirection = far.xyz / far.w - uEye;
    gl_Position = vec4(ndc, 1.0, 1.0);
}
)";

constexpr const char* kSkyFragment = R"(#version 300 es
precision mediump float;
in highp vec3 vDirection;
uniform vec3 uZenith;
uniform vec3 uMiddle;
uniform vec3 uHorizon;
out vec4 fragColor;
void main() {
    float up = normalize(vDirection).y;
    vec3 c = up < 0.22 ? mix(uHorizon, uMiddle, smoothstep(-0.02, 0.22, up))
                       : mix(uMiddle, uZenith, smoothstep(0.22, 0.9, up));
    fragColor = vec4(c, 1.0);
}
)";

// Maps interface pixels to clip space with y pointing up: on an 800 x 600 uScreen, (400, 150)
// becomes (0, -0.5). The textured mark is flat, so it reaches the fragment shader without being
// interpolated.
constexpr const char* kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aTextured;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
flat out float vTextured;
void main() {
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
    vTextured = aTextured;
}
)";

// The v coordinate is flipped on sampling, so v = 1 reads the first row of the uploaded pixels.
// Atlas placement is already in vUv by then, since drawUi applies it to the vertices.
constexpr const char* kUiFragment = R"(#version 300 es
precision mediump float;
in highp vec2 vUv;  // atlas coordinates need more than half precision
in vec4 vColor;
flat in float vTextured;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    // Plain colour shares a run with a texture it must not sample.
    fragColor = vTextured > 0.5 ? vColor * texture(uTexture, vec2(vUv.x, 1.0 - vUv.y)) : vColor;
}
)";

// The GL copy of one mesh. The buffers keep their names for the entry's whole life; a new version
// of the mesh only refills them.
struct GpuMesh {
    // It also tells a new mesh from a dead one whose address it took over: the cache is keyed by
    // address, and an expired owner forces a fresh upload even when the version numbers agree.
    std::weak_ptr<const Mesh> owner;  // to drop the buffers once the mesh is gone
    uint64_t version = 0;
    GLuint vao = 0;
    GLuint buffers[5] = {};  // positions, normals, uvs, colours, indices
    GLsizei indexCount = 0;
    bool hasNormals = false, hasUvs = false, hasColors = false;
};

// A multisampled colour and depth buffer the scene is drawn into, then resolved onto the target; the
// interface is drawn after the resolve, at full sharpness. Made lazily per size; when the context offers no
// multisampling (or the buffers fail) the scene is drawn straight onto the target.
class MultisampleTarget {
  public:
    // As a member of GlBackend this runs after the backend's own destructor body, so the GL
    // context has to outlive the whole object.
    ~MultisampleTarget() { release(); }

    // Binds the buffers for drawing a `width` x `height` scene; false when there is none to draw into.
    bool begin(int width, int height) {
        // The sample count is asked for on first use, not in a constructor, because the query
        // needs a current context. The answer is kept, so the environment variable is read once
        // per target object.
        if (samples_ < 0) samples_ = chooseSamples();
        if (samples_ < 2) return false;
        // The buffers are kept while the size stays the same; a resize throws them away and makes
        // new ones.
        if (width != width_ || height != height_) {
            release();
            if (!make(width, height)) {
                log::warn("render: no multisampled buffer of " + std::to_string(width) + " x " +
                          std::to_string(height) + "; edges are drawn without smoothing");
                // Zero makes later calls stop at the check above, so a failure is logged once and
                // not retried each frame. It holds for this object only: a failed capture size
                // does not turn off smoothing in the window.
                samples_ = 0;
                return false;
            }
        }
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        return true;
    }
    // Resolves the drawn scene into `target` (0: the window).
    void resolveTo(GLuint target) {
        // Only colour is resolved; depth stays behind, which is enough because the interface is
        // drawn without a depth test. Source and destination rectangles are equal because GL ES
        // does not scale while resolving samples. Afterwards the target is bound for both reading
        // and drawing, which drawUi and the read-back in capture rely on.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, target);
    }
    int samples() const { return samples_; }
    // Can be called repeatedly: the names are zeroed after deletion. Clearing the size as well
    // makes the next begin build new buffers, even for the size just released.
    void release() {
        if (fbo_) glDeleteFramebuffers(1, &fbo_);
        if (buffers_[0]) glDeleteRenderbuffers(2, buffers_);
        fbo_ = 0;
        buffers_[0] = buffers_[1] = 0;
        width_ = height_ = 0;
    }

  private:
    // Picks the smallest of what is wanted and what the context offers. An asked value is clamped,
    // so "8" becomes 4, and text that is not a number becomes 0 through atoi. A result of 1 counts
    // as no multisampling, since begin needs at least 2.
    static int chooseSamples() {
        GLint most = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &most);
        // A software rasteriser pays for every sample on the processor (4x nearly halves its frame rate),
        // so it draws plain edges unless SURVIVAL_ARCADE_SAMPLES asks otherwise (0, 2 or 4).
        const GLubyte* name = glGetString(GL_RENDERER);
        const std::string renderer = name ? reinterpret_cast<const char*>(name) : "";
        const bool software = renderer.find("llvmpipe") != std::string::npos ||
                              renderer.find("softpipe") != std::string::npos ||
                              renderer.find("SwiftShader") != std::string::npos;
        int wanted = software ? 0 : 4;
        if (const char* asked = std::getenv("SURVIVAL_ARCADE_SAMPLES"))
            wanted = std::clamp(std::atoi(asked), 0, 4);
        const int samples = std::min(wanted, static_cast<int>(most));
        log::info("render: " + (samples >= 2 ? std::to_string(samples) + "x multisampled edges"
                                             : std::string("edges without multisampling on ") + renderer));
        return samples;
    }
    // Colour and depth take the same sample count, without which the framebuffer would be
    // incomplete. The window's framebuffer is left bound on either outcome, so begin binds this
    // one itself, and a failed attempt gives back everything it generated.
    bool make(int width, int height) {
        glGenFramebuffers(1, &fbo_);
        glGenRenderbuffers(2, buffers_);
        glBindRenderbuffer(GL_RENDERBUFFER, buffers_[0]);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, buffers_[1]);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers_[0]);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, buffers_[1]);
        const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        width_ = width;
        height_ = height;
        if (!ok) release();
        return ok;
    }

    int samples_ = -1;  // not asked yet
    int width_ = 0, height_ = 0;
    GLuint fbo_ = 0;
    GLuint buffers_[2] = {};  // colour, depth
};

// The per-instance attributes of the scene programs, in the order of their locations.
constexpr GLuint kFirstInstanceLocation = GlSceneProgram::kFirstInstanceLocation;
constexpr GLuint kInstanceLocationEnd = GlSceneProgram::kInstanceLocationEnd;
// One element of the instance buffer, 33 floats or 132 bytes: the matrix starts at byte 0, the
// normal matrix at 64, the tint at 100 and the texture placement at 116. pointInstancesAt
// describes this same layout to GL, so a change to the fields needs a matching change there.
struct InstanceValues {
    Mat4 model;
    glm::mat3 normalMatrix;
    Vec4 tint;
    Vec4 uvTransform;
};
static_assert(sizeof(InstanceValues) == (16 + 9 + 4 + 4) * sizeof(float), "tightly packed for the GPU");

struct GpuTexture {
    std::weak_ptr<Texture> owner;
    uint64_t version = 0;
    GLuint id = 0;
};

class GlBackend : public RenderBackend {
  public:
    bool init(std::string& error);
    ~GlBackend() override;

    std::string name() const override { return "gles3"; }
    void draw(const RenderFrame& frame, const UiDrawList& ui) override;
    bool capture(const RenderFrame& frame, const UiDrawList& ui, int scale, PixelBuffer& out) override;

  private:
    void drawInto(const RenderFrame& frame, const UiDrawList& ui, int width, int height, GLuint target,
                  MultisampleTarget& multisample);
    void drawScene(const RenderFrame& frame);
    void drawPass(const CameraPass& pass, const SceneLight& light);
    void drawSky(const CameraPass& pass);
    void drawItems(const std::vector<DrawItem>& items, const DetailView& view, bool keepOrder);
    void pointInstancesAt(size_t first);
    void drawUi(const UiDrawList& ui, int width, int height, float scale);
    GpuMesh* meshFor(const std::shared_ptr<const Mesh>& mesh);
    GLuint textureFor(const std::shared_ptr<Texture>& texture);
    void dropUnused();

    // Items without a texture draw with plain_, the others with textured_. drawPass starts both
    // for each pass, as one list may switch between them.
    GlSceneProgram plain_, textured_;
    GlSceneProgram* current_ = nullptr;  // the scene program in use within a pass (null: another one)
    GLuint ui_ = 0, sky_ = 0;
    struct {
        GLint inverseViewProjection, eye, zenith, middle, horizon;
    } skyUniform_{};
    GLuint skyVao_ = 0;
    // Window and captures have separate buffers, so a capture at another size does not force the
    // window's to be rebuilt.
    MultisampleTarget windowSamples_, captureSamples_;
    struct {
        GLint screen, texture;
    } uiUniform_{};
    GLuint white_ = 0;
    GLuint uiVao_ = 0, uiBuffer_ = 0;
    GLuint instanceBuffer_ = 0;              // the per-instance values of the list being drawn
    std::vector<InstanceValues> instances_;  // kept between lists so filling them does not allocate
    std::vector<size_t> order_;              // the list's items in drawing order
    std::vector<BatchDraw> draws_;           // the list's draws, as ranges of order_
    int targetHeight_ = 1;                   // pixels of what is drawn into (a capture's may be larger)
    GlUiAtlas atlas_;
    // A stretch of neighbouring interface vertices drawn with one call. The command pointer leads
    // into the UiDrawList being drawn, so a run means nothing after drawUi returns; the list is
    // cleared at the start of the next call that has something to draw.
    struct UiRun {
        GLuint texture;  // its own texture (0: plain colour or the atlas)
        size_t first, count;
        const UiDrawList::Command* command;  // the first command of the run (its clip)
        bool atlas;
    };
    std::vector<UiRun> runs_;
    std::vector<UiDrawList::Vertex> uiVertices_;
    // The keys are used for lookup only and are not dereferenced, as the mesh may already be gone.
    // References into the map survive later insertions, so the pointer meshFor returns stays good
    // until dropUnused erases the entry.
    std::unordered_map<const Mesh*, GpuMesh> meshes_;
    std::unordered_map<const Texture*, GpuTexture> textures_;
    int framesSinceSweep_ = 0;
    int glErrorsReported_ = 0;  // the first few frames with a GL error are logged
};

// Stops at the first step that fails and returns false. What was created until then is freed by
// the destructor, because names not yet generated are still 0 and GL ignores 0 when deleting.
bool GlBackend::init(std::string& error) {
    if (!plain_.init(false, error) || !textured_.init(true, error)) return false;
    ui_ = linkGlProgram(kUiVertex, kUiFragment, error);
    if (!ui_) return false;
    sky_ = linkGlProgram(kSkyVertex, kSkyFragment, error);
    if (!sky_) return false;
    glGenBuffers(1, &instanceBuffer_);
    auto skyAt = [this](const char* n) { return glGetUniformLocation(sky_, n); };
    // The values are listed in the order of the struct's fields; reordering one side alone would
    // send colours to the wrong uniforms without any error.
    skyUniform_ = {skyAt("uInverseViewProjection"), skyAt("uEye"), skyAt("uZenith"), skyAt("uMiddle"),
                   skyAt("uHorizon")};
    glGenVertexArrays(1, &skyVao_);  // the sky's corners come from gl_VertexID
    uiUniform_ = {glGetUniformLocation(ui_, "uScreen"), glGetUniformLocation(ui_, "uTexture")};

    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    glGenVertexArrays(1, &uiVao_);
    glGenBuffers(1, &uiBuffer_);
    // The vertex array records the attribute layout together with the buffer it reads from, so
    // drawUi only refills the buffer. Locations 0 to 3 match the layout numbers in kUiVertex.
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiBuffer_);
    const GLsizei stride = sizeof(UiDrawList::Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UiDrawList::Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UiDrawList::Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UiDrawList::Vertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UiDrawList::Vertex, textured)));
    glBindVertexArray(0);
    // GL keeps an error until it is asked for, so this one check covers the calls above it.
    if (GLenum e = glGetError(); e != GL_NO_ERROR) {
        error = "GL error " + std::to_string(e) + " while setting up";
        return false;
    }
    return true;
}

// Frees the cached copies whether or not their owners still exist, without touching the owners. It
// also runs on a backend whose init failed halfway.
GlBackend::~GlBackend() {
    for (auto& [_, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(5, m.buffers);
    }
    for (auto& [_, t] : textures_) glDeleteTextures(1, &t.id);
    glDeleteTextures(1, &white_);
    glDeleteVertexArrays(1, &uiVao_);
    glDeleteBuffers(1, &uiBuffer_);
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteVertexArrays(1, &skyVao_);
    glDeleteProgram(ui_);
    glDeleteProgram(sky_);
}

// Returns the up-to-date GL copy of a mesh, uploading it when it is new, changed, or sits at the
// address of a dead one. Null means its arrays do not agree. The upload leaves no vertex array
// bound, so the caller binds the one it draws with afterwards.
GpuMesh* GlBackend::meshFor(const std::shared_ptr<const Mesh>& mesh) {
    GpuMesh& g = meshes_[mesh.get()];
    if (g.vao && g.version == mesh->version() && !g.owner.expired()) return &g;
    if (!mesh->valid()) {
        // Logged once per version; the mesh is skipped rather than read out of bounds.
        if (g.version != mesh->version())
            log::warn("render: mesh '" + mesh->name + "' has arrays that do not agree; not drawn");
        g.version = mesh->version();
        // When buffers from an earlier version exist, the next lookup takes the early return above
        // and hands out this entry. The zero count is then what keeps drawItems from drawing the
        // old data.
        g.indexCount = 0;
        return nullptr;
    }
    // Done once per entry: the enabled flags and divisors live in the vertex array and hold for
    // all later versions of the mesh. Without the divisor of 1, the matrices and tints would
    // advance per vertex.
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(5, g.buffers);
        // The per-instance values advance once per instance; drawItems points them at its batch.
        glBindVertexArray(g.vao);
        for (GLuint location = kFirstInstanceLocation; location < kInstanceLocationEnd; ++location) {
            glEnableVertexAttribArray(location);
            glVertexAttribDivisor(location, 1);
        }
    }
    g.owner = mesh;
    g.version = mesh->version();
    g.indexCount = static_cast<GLsizei>(mesh->indices.size());
    g.hasNormals = !mesh->normals.empty();
    g.hasUvs = !mesh->uvs.empty();
    g.hasColors = !mesh->colors.empty();
    glBindVertexArray(g.vao);
    // An empty array switches its attribute off, because the buffer may still hold data from an
    // earlier version. A later version that has the data switches it on again.
    auto upload = [&](int slot, GLuint location, int components, const void* data, size_t count,
                      size_t size) {
        if (count == 0) {
            glDisableVertexAttribArray(location);  // drawItems sets a constant value instead
            return;
        }
        glBindBuffer(GL_ARRAY_BUFFER, g.buffers[slot]);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * size), data, GL_STATIC_DRAW);
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, 0, nullptr);
    };
    upload(0, 0, 3, mesh->positions.data(), mesh->positions.size(), sizeof(Vec3));
    upload(1, 1, 3, mesh->normals.data(), mesh->normals.size(), sizeof(Vec3));
    upload(2, 2, 2, mesh->uvs.data(), mesh->uvs.size(), sizeof(Vec2));
    upload(3, 3, 4, mesh->colors.data(), mesh->colors.size(), sizeof(Color));
    // The index buffer binding is stored in the vertex array, so it has to be set while that is
    // bound; unbinding afterwards keeps later index bindings from changing this mesh.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.buffers[4]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(uint32_t)),
                 mesh->indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    return &g;
}

// Works like meshFor, with white for a null texture. An upload leaves the texture bound on the
// active unit, while the early return binds nothing, so callers bind the returned name themselves.
GLuint GlBackend::textureFor(const std::shared_ptr<Texture>& texture) {
    if (!texture) return white_;
    GpuTexture& g = textures_[texture.get()];
    if (g.id && g.version == texture->version() && !g.owner.expired()) return g.id;
    if (!g.id) glGenTextures(1, &g.id);
    g.owner = texture;
    g.version = texture->version();
    glBindTexture(GL_TEXTURE_2D, g.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, texture->pixels().data());
    // Only level 0 is uploaded, so the shrinking filter must be one without mipmaps. With GL's
    // default filter, a texture larger than one pixel would be incomplete and sample as black.
    const GLint filter = texture->filter() == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    const GLint wrap = texture->wrap() == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return g.id;
}

// Called by draw after everything is drawn, when no pointer from meshFor is in use any more.
// Frames are counted, not time: 120 of them are two seconds at 60 frames a second. Captures do not
// count.
void GlBackend::dropUnused() {
    // Every couple of seconds, free the buffers and textures of meshes and textures that no longer exist.
    if (++framesSinceSweep_ < 120) return;
    framesSinceSweep_ = 0;
    std::erase_if(meshes_, [](auto& entry) {
        if (!entry.second.owner.expired()) return false;
        glDeleteVertexArrays(1, &entry.second.vao);
        glDeleteBuffers(5, entry.second.buffers);
        return true;
    });
    std::erase_if(textures_, [](auto& entry) {
        if (!entry.second.owner.expired()) return false;
        glDeleteTextures(1, &entry.second.id);
        return true;
    });
}

// Makes the bound vertex array read its instances from element `first` on. GL ES 3.0 has no base
// instance for a draw, so the offset goes into the pointers: for first = 2, the tints start at
// byte 2 * 132 + 100 = 364. The mesh's vertex array must be bound, as the pointers are stored in
// it.
void GlBackend::pointInstancesAt(size_t first) {
    // Bound again for each draw, because a mesh upload in between leaves one of its own buffers
    // bound, and the pointers take whichever buffer is bound now.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const GLsizei stride = sizeof(InstanceValues);
    auto at = [&](size_t offset) { return reinterpret_cast<void*>(first * sizeof(InstanceValues) + offset); };
    // An attribute holds at most four floats, so a matrix takes one location per column: 0 to 3
    // past the first for the model matrix, 4 to 6 for the normal matrix, then tint at 7 and
    // texture placement at 8.
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttribPointer(kFirstInstanceLocation + column, 4, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(InstanceValues, model) + column * sizeof(Vec4)));
    for (GLuint column = 0; column < 3; ++column)
        glVertexAttribPointer(kFirstInstanceLocation + 4 + column, 3, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(InstanceValues, normalMatrix) + column * sizeof(Vec3)));
    glVertexAttribPointer(kFirstInstanceLocation + 7, 4, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(InstanceValues, tint)));
    glVertexAttribPointer(kFirstInstanceLocation + 8, 4, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(InstanceValues, uvTransform)));
}

// Draws one list of a pass with the depth and blend state the caller has set; only culling,
// program, texture and vertex array are changed here. `keepOrder` is passed for see-through items,
// whose far-to-near order must survive the split into draws.
void GlBackend::drawItems(const std::vector<DrawItem>& items, const DetailView& view, bool keepOrder) {
    if (items.empty()) return;
    // Each batch (draw_batches.h) is one instanced draw per level of detail; every item's own values go up
    // in one buffer, in drawing order.
    order_.clear();
    draws_.clear();
    for (size_t first = 0; first < items.size();) {
        const size_t end = batchEnd(items, first);
        splitBatch(items, first, end, view, keepOrder, order_, draws_);
        first = end;
    }
    instances_.resize(order_.size());
    // Slot k belongs to the item order_[k], so a draw's range in order_ is also its range in the
    // instance buffer.
    for (size_t k = 0; k < order_.size(); ++k) {
        const DrawItem& item = items[order_[k]];
        InstanceValues& v = instances_[k];
        v.model = item.model;
        // The inverse transpose keeps normals at right angles to surfaces under uneven scaling: a
        // scale of (2, 1, 1) gives the diagonal (0.5, 1, 1), where the model matrix itself would
        // tilt them. Lengths are not kept.
        v.normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
        v.tint = {item.color.r, item.color.g, item.color.b, item.color.a};
        v.uvTransform = item.uvTransform;
    }
    // One buffer serves both lists of a pass. Giving it new contents does not disturb draws
    // already issued, as GL carries commands out in order.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(InstanceValues)),
                 instances_.data(), GL_STREAM_DRAW);
    // These remember what this call has set, to skip repeated changes. They start empty each time,
    // because the sky, the interface or another list may have changed the state since.
    const Material* bound = nullptr;
    const Texture* boundTexture = nullptr;
    bool textureBound = false;
    for (const BatchDraw& draw : draws_) {
        // The first item can speak for the whole draw, since all of a batch share texture and
        // look. The mesh comes from the draw instead, as it may be a coarser version of the item's
        // own.
        const DrawItem& item = items[order_[draw.first]];
        GpuMesh* mesh = meshFor(draw.mesh);
        if (!mesh || mesh->indexCount == 0) continue;
        GlSceneProgram& program = item.texture ? textured_ : plain_;
        if (current_ != &program) {
            program.use();
            current_ = &program;
        }
        program.setLook(*item.material);
        if (!bound || !sameLook(*bound, *item.material)) {
            if (item.material->twoSided) {
                glDisable(GL_CULL_FACE);
            } else {
                glEnable(GL_CULL_FACE);
            }
        }
        bound = item.material.get();
        if (item.texture && (!textureBound || item.texture.get() != boundTexture)) {
            glBindTexture(GL_TEXTURE_2D, textureFor(item.texture));
            boundTexture = item.texture.get();
            textureBound = true;
        }
        // Has to come after meshFor and before pointInstancesAt: the first may unbind the vertex
        // array, the second writes into the bound one.
        glBindVertexArray(mesh->vao);
        pointInstancesAt(draw.first);
        // Constant attribute values are context state, not part of the vertex array: set them per draw.
        if (!mesh->hasNormals) glVertexAttrib4f(1, 0, 1, 0, 0);
        if (!mesh->hasUvs) glVertexAttrib4f(2, 0, 0, 0, 0);
        if (!mesh->hasColors) glVertexAttrib4f(3, 1, 1, 1, 1);
        glDrawElementsInstanced(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(draw.count));
    }
    glBindVertexArray(0);
}

// Draws one camera's view over whatever earlier passes left. Depth is cleared each time, so a
// later pass is not hidden by an earlier one; colour is cleared only when the pass asks for it.
void GlBackend::drawPass(const CameraPass& pass, const SceneLight& light) {
    GLbitfield clear = GL_DEPTH_BUFFER_BIT;
    if (pass.clearsColor) {
        glClearColor(pass.clearColor.r, pass.clearColor.g, pass.clearColor.b, pass.clearColor.a);
        clear |= GL_COLOR_BUFFER_BIT;
    }
    // glClear obeys the depth mask: with it off, the old depth values would stay.
    glDepthMask(GL_TRUE);
    glClear(clear);

    glActiveTexture(GL_TEXTURE0);
    const Mat4 viewProjection = pass.projection * pass.view;
    // The order of these two matters: textured_ comes last and is then taken to be the program in
    // use, so drawItems does not call use() for it again. Swapping them means changing current_ as
    // well.
    plain_.beginPass(pass, light, viewProjection);
    textured_.beginPass(pass, light, viewProjection);
    current_ = &textured_;

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // meshes wind clockwise seen from the front (mesh.h)
    glDisable(GL_BLEND);
    // The height is that of the target being drawn into, not of the window, so a capture at 2x
    // chooses its level of detail for twice as many pixels.
    const DetailView view = DetailView::of(pass, targetHeight_);
    drawItems(pass.opaque, view, false);

    // The sky after the solid items, behind all of them: only the pixels they left uncovered are painted.
    if (pass.clearsColor && pass.atmosphere.sky) {
        drawSky(pass);
        // The sky leaves its own program in use. Without this reset, see-through items could be
        // drawn with the sky's program because current_ still named a scene program.
        current_ = nullptr;
    }
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 1 *
    // 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // See-through items are tested against the solid ones but write no depth, so they do not cut
    // holes into each other. The mask is switched back on after them.
    glDepthMask(GL_FALSE);
    drawItems(pass.transparent, view, true);
    glDepthMask(GL_TRUE);
}

// The triangle's depth is exactly 1, the value the pass cleared to, hence the less-or-equal test:
// a strict one would reject it everywhere. The band between zenith and horizon takes the pass's
// clear colour. Blending stays off and the sky's program in use; drawPass sets both right for the
// see-through items.
void GlBackend::drawSky(const CameraPass& pass) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);  // the sky lies on the far plane: it passes only where nothing was drawn
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glUseProgram(sky_);
    const Mat4 inverse = glm::inverse(pass.projection * pass.view);
    glUniformMatrix4fv(skyUniform_.inverseViewProjection, 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform3f(skyUniform_.eye, pass.eye.x, pass.eye.y, pass.eye.z);
    const Atmosphere& air = pass.atmosphere;
    glUniform3f(skyUniform_.zenith, air.zenith.r, air.zenith.g, air.zenith.b);
    glUniform3f(skyUniform_.middle, pass.clearColor.r, pass.clearColor.g, pass.clearColor.b);
    glUniform3f(skyUniform_.horizon, air.horizon.r, air.horizon.g, air.horizon.b);
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

// Turns the interface commands into as few draws as their order allows: first all vertices and
// runs are gathered, then uploaded once, then drawn. `scale` is target pixels per window pixel.
// Depth is neither tested nor written, so later commands cover earlier ones.
void GlBackend::drawUi(const UiDrawList& ui, int width, int height, float scale) {
    if (ui.empty()) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(ui_);
    // Interface positions are in screen pixels of the window; a capture at a larger size scales them.
    glUniform2f(uiUniform_.screen, static_cast<float>(width) / scale, static_cast<float>(height) / scale);
    glUniform1i(uiUniform_.texture, 0);
    glActiveTexture(GL_TEXTURE0);
    atlas_.beginFrame();

    // The commands' vertices in drawing order, the atlas's pictures moved to their place in it; neighbours
    // that draw together (draw_batches.h) become one run.
    runs_.clear();
    uiVertices_.clear();
    const auto& vertices = ui.vertices();
    const UiDrawList::Command* previous = nullptr;
    for (const auto& c : ui.commands()) {
        // Scale in x and y, offset in z and w. A place of (0.25, 0.25, 0.5, 0) would move the
        // picture's corner (1, 1) to (0.75, 0.25). The vertex is a copy, so the list itself stays
        // as it was and can be drawn again.
        Vec4 uv{1, 1, 0, 0};
        const bool plain = !c.texture;
        const bool atlas = !plain && atlas_.place(c.texture, uv);
        const size_t first = uiVertices_.size();
        for (size_t i = c.firstVertex; i < c.firstVertex + c.vertexCount; ++i) {
            UiDrawList::Vertex v = vertices[i];
            if (atlas) v.uv = v.uv * Vec2(uv.x, uv.y) + Vec2(uv.z, uv.w);
            uiVertices_.push_back(v);
        }
        // Neighbours by uiDrawnTogether are not enough, as the atlas may fail to place a picture,
        // which then needs a run with its own texture. So both sides must be plain or really
        // placed. Plain, placed picture, plain gives one run; a picture that was not placed starts
        // a second, and a plain command after it a third.
        const bool joins = previous && !runs_.empty() && uiDrawnTogether(*previous, c) &&
                           (runs_.back().atlas || !runs_.back().command->texture) && (atlas || plain);
        if (joins) {
            // Adding the count is enough, because the vertices were appended in the same order and
            // directly follow the run's earlier ones.
            runs_.back().count += c.vertexCount;
            // A run that began with plain colour now needs the atlas texture; its plain vertices
            // are still not sampled, thanks to their textured mark.
            if (atlas) runs_.back().atlas = true;
        } else {
            runs_.push_back({0, first, c.vertexCount, &c, atlas});
            if (!atlas && !plain) runs_.back().texture = textureFor(c.texture);
        }
        previous = &c;
    }

    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiVertices_.size() * sizeof(UiDrawList::Vertex)),
                 uiVertices_.data(), GL_STREAM_DRAW);
    for (const UiRun& run : runs_) {
        const UiDrawList::Command& c = *run.command;
        if (c.clipped) {
            glEnable(GL_SCISSOR_TEST);
            // The scissor box is in target pixels while the clip is in window pixels: at scale 2,
            // a clip from (10, 20) to (110, 70) becomes the box at (20, 40) of size 200 x 100. A
            // negative size is a GL error that would leave the previous box in force, so it
            // becomes 0 and nothing is drawn.
            const Vec2 lo = c.clip.min * scale, size = (c.clip.max - c.clip.min) * scale;
            glScissor(static_cast<GLint>(lo.x), static_cast<GLint>(lo.y),
                      std::max(0, static_cast<GLsizei>(size.x)), std::max(0, static_cast<GLsizei>(size.y)));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        // White stands in for runs of plain colour, so none of them depends on a texture left
        // bound by an earlier draw.
        glBindTexture(GL_TEXTURE_2D, run.atlas ? atlas_.texture() : run.texture ? run.texture : white_);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
    }
    // A scissor left on would also limit the clears and the resolve of the next frame.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

// Clears to the background only when the first pass will not clear colour itself; otherwise the
// old contents would show around its items. With no passes the result is the bare background.
void GlBackend::drawScene(const RenderFrame& frame) {
    if (frame.passes.empty() || !frame.passes.front().clearsColor) {
        glClearColor(frame.background.r, frame.background.g, frame.background.b, frame.background.a);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (const CameraPass& pass : frame.passes) drawPass(pass, frame.light);
}

// The shared path of draw and capture. On return `target` is bound, whichever branch was taken,
// and the interface has been drawn straight onto it.
void GlBackend::drawInto(const RenderFrame& frame, const UiDrawList& ui, int width, int height, GLuint target,
                         MultisampleTarget& multisample) {
    glViewport(0, 0, width, height);
    // Must be set before drawScene, as drawPass takes the level of detail from it.
    targetHeight_ = height;
    // Without any camera there is nothing whose edges need smoothing.
    if (!frame.passes.empty() && multisample.begin(width, height)) {
        drawScene(frame);
        multisample.resolveTo(target);
    } else {
        // Needed even when begin tried and failed, since a failed attempt leaves the window's
        // framebuffer bound and a capture has its own target.
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        drawScene(frame);
    }
    // A frame 800 wide drawn into 1600 pixels gives 2. The lower bound of 1 avoids dividing by
    // zero for a frame without width.
    drawUi(ui, width, height, static_cast<float>(width) / static_cast<float>(std::max(1, frame.width)));
}

void GlBackend::draw(const RenderFrame& frame, const UiDrawList& ui) {
    drawInto(frame, ui, frame.width, frame.height, 0, windowSamples_);
    dropUnused();
    if (GLenum e = glGetError(); e != GL_NO_ERROR) {
        // The counter keeps an error that returns every frame from flooding the log: after five
        // warnings it only counts on.
        if (glErrorsReported_++ < 5) log::warn("render: GL error " + std::to_string(e) + " in a frame");
    }
}

// Draws the frame again into a framebuffer of its own, `scale` times as large, and reads it back.
// `out` is written only on success; on failure it keeps its old contents and the result is false.
bool GlBackend::capture(const RenderFrame& frame, const UiDrawList& ui, int scale, PixelBuffer& out) {
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    GLint viewport[2] = {0, 0};
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    // The largest side that fits both the buffers and the viewport. With a limit of 4096, a 1920 x
    // 1080 frame asked at 4x goes from 7680 to 5760 to 3840 pixels wide and is captured at 2x.
    const int limit = std::min<int>(maxSize, std::min(viewport[0], viewport[1]));
    int s = std::max(1, scale);
    while (s > 1 && (frame.width * s > limit || frame.height * s > limit)) --s;
    if (s != scale)
        log::warn("screenshot: " + std::to_string(scale) + "x is larger than this GPU draws; capturing at " +
                  std::to_string(s) + "x");
    const int w = frame.width * s, h = frame.height * s;

    GLuint fbo = 0, colour = 0, depth = 0;
    glGenFramebuffers(1, &fbo);
    glGenRenderbuffers(1, &colour);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (ok) {
        drawInto(frame, ui, w, h, fbo, captureSamples_);
        captureSamples_.release();  // captures are rare and may be large: keep no buffers for them
        std::vector<uint8_t> bottomUp(static_cast<size_t>(w) * h * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        // Reads from `fbo`, which drawInto left bound. It has a single sample, as reading pixels
        // directly from a multisampled framebuffer is an error.
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
        // Also catches errors from the drawing above, because GL keeps them until asked.
        ok = glGetError() == GL_NO_ERROR;
        if (ok) {
            // GL reads the bottom row first; images keep the top row first.
            out.width = w;
            out.height = h;
            out.rgba.resize(bottomUp.size());
            const size_t row = static_cast<size_t>(w) * 4;
            // Row y comes from row h - 1 - y: with three rows, the top one is read row 2 and the
            // bottom one read row 0.
            for (int y = 0; y < h; ++y)
                std::copy_n(bottomUp.begin() + static_cast<long>(row * (h - 1 - y)), row,
                            out.rgba.begin() + static_cast<long>(row * y));
            // A capture is what the player sees: no see-through pixels.
            for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
        }
    } else {
        log::warn("screenshot: the offscreen framebuffer is not usable on this GPU");
    }
    // Reached on success and failure alike, so the temporary buffers are freed and the window is
    // the target again in both cases.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fbo);
    glDeleteRenderbuffers(1, &colour);
    glDeleteRenderbuffers(1, &depth);
    return ok;
}

}  // namespace

// Needs a current GL context. Returns null when setting up fails, with the reason in `error` where
// the failing step gave one; the half-built backend is destroyed before returning.
std::unique_ptr<RenderBackend> makeGlBackend(std::string& error) {
    auto backend = std::make_unique<GlBackend>();
    if (!backend->init(error)) return nullptr;
    return backend;
}

}  // namespace engine
