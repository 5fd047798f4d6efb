#include "platform/render/gl_backend.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <unordered_map>

#include <glm/gtc/type_ptr.hpp>

#include "platform/core/log.h"

namespace engine {
namespace {

constexpr const char* kSceneVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uUvTransform;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0));
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    vColor = aColor;
}
)";

constexpr const char* kSceneFragment = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform bool uUnlit;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
    // Texture rows are stored top first, while v counts from the bottom.
    vec4 c = uColor * vColor * texture(uTexture, vec2(vUv.x, 1.0 - vUv.y));
    if (!uUnlit) {
        vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
        // A face turned full to a white light of intensity 1 shows its colour exactly; shade never
        // goes below the ambient light.
        float diffuse = max(dot(n, -uLightDirection), 0.0);
        c.rgb *= uAmbient + (vec3(1.0) - uAmbient) * uLightColor * diffuse;
    }
    fragColor = c;
}
)";

constexpr const char* kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";

constexpr const char* kUiFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uTexture, vec2(vUv.x, 1.0 - vUv.y));
}
)";

GLuint compile(GLenum kind, const char* source, std::string& error) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char text[1024] = {};
        glGetShaderInfoLog(shader, sizeof text, nullptr, text);
        error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + text;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint link(const char* vertex, const char* fragment, std::string& error) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertex, error);
    if (!vs) return 0;
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragment, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char text[1024] = {};
        glGetProgramInfoLog(program, sizeof text, nullptr, text);
        error = std::string("shader program: ") + text;
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

struct GpuMesh {
    std::weak_ptr<const Mesh> owner;  // to drop the buffers once the mesh is gone
    uint64_t version = 0;
    GLuint vao = 0;
    GLuint buffers[5] = {};  // positions, normals, uvs, colours, indices
    GLsizei indexCount = 0;
    bool hasNormals = false, hasUvs = false, hasColors = false;
};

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
    void drawInto(const RenderFrame& frame, const UiDrawList& ui, int width, int height);
    void drawPass(const CameraPass& pass, const SceneLight& light);
    void drawItems(const std::vector<DrawItem>& items, const Mat4& viewProjection);
    void drawUi(const UiDrawList& ui, int width, int height, float scale);
    GpuMesh* meshFor(const std::shared_ptr<const Mesh>& mesh);
    GLuint textureFor(const std::shared_ptr<Texture>& texture);
    void dropUnused();

    GLuint scene_ = 0, ui_ = 0;
    struct {
        GLint model, viewProjection, normalMatrix, uvTransform, color, texture, unlit, lightDirection,
            lightColor, ambient;
    } sceneUniform_{};
    struct {
        GLint screen, texture;
    } uiUniform_{};
    GLuint white_ = 0;
    GLuint uiVao_ = 0, uiBuffer_ = 0;
    std::unordered_map<const Mesh*, GpuMesh> meshes_;
    std::unordered_map<const Texture*, GpuTexture> textures_;
    int framesSinceSweep_ = 0;
    int glErrorsReported_ = 0;  // the first few frames with a GL error are logged
};

bool GlBackend::init(std::string& error) {
    scene_ = link(kSceneVertex, kSceneFragment, error);
    if (!scene_) return false;
    ui_ = link(kUiVertex, kUiFragment, error);
    if (!ui_) return false;
    auto at = [this](const char* n) { return glGetUniformLocation(scene_, n); };
    sceneUniform_ = {at("uModel"),      at("uViewProjection"), at("uNormalMatrix"), at("uUvTransform"),
                     at("uColor"),      at("uTexture"),        at("uUnlit"),        at("uLightDirection"),
                     at("uLightColor"), at("uAmbient")};
    uiUniform_ = {glGetUniformLocation(ui_, "uScreen"), glGetUniformLocation(ui_, "uTexture")};

    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    glGenVertexArrays(1, &uiVao_);
    glGenBuffers(1, &uiBuffer_);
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
    glBindVertexArray(0);
    if (GLenum e = glGetError(); e != GL_NO_ERROR) {
        error = "GL error " + std::to_string(e) + " while setting up";
        return false;
    }
    return true;
}

GlBackend::~GlBackend() {
    for (auto& [_, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(5, m.buffers);
    }
    for (auto& [_, t] : textures_) glDeleteTextures(1, &t.id);
    glDeleteTextures(1, &white_);
    glDeleteVertexArrays(1, &uiVao_);
    glDeleteBuffers(1, &uiBuffer_);
    glDeleteProgram(scene_);
    glDeleteProgram(ui_);
}

GpuMesh* GlBackend::meshFor(const std::shared_ptr<const Mesh>& mesh) {
    GpuMesh& g = meshes_[mesh.get()];
    if (g.vao && g.version == mesh->version() && !g.owner.expired()) return &g;
    if (!mesh->valid()) {
        // Logged once per version; the mesh is skipped rather than read out of bounds.
        if (g.version != mesh->version())
            log::warn("render: mesh '" + mesh->name + "' has arrays that do not agree; not drawn");
        g.version = mesh->version();
        g.indexCount = 0;
        return nullptr;
    }
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(5, g.buffers);
    }
    g.owner = mesh;
    g.version = mesh->version();
    g.indexCount = static_cast<GLsizei>(mesh->indices.size());
    g.hasNormals = !mesh->normals.empty();
    g.hasUvs = !mesh->uvs.empty();
    g.hasColors = !mesh->colors.empty();
    glBindVertexArray(g.vao);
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
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.buffers[4]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(uint32_t)),
                 mesh->indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    return &g;
}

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
    const GLint filter = texture->filter() == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    const GLint wrap = texture->wrap() == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return g.id;
}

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

void GlBackend::drawItems(const std::vector<DrawItem>& items, const Mat4& viewProjection) {
    glUniformMatrix4fv(sceneUniform_.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    const Material* bound = nullptr;
    for (const DrawItem& item : items) {
        GpuMesh* mesh = meshFor(item.mesh);
        if (!mesh || mesh->indexCount == 0) continue;
        if (item.material.get() != bound) {
            bound = item.material.get();
            glUniform1i(sceneUniform_.unlit, bound->unlit ? 1 : 0);
            if (bound->twoSided) {
                glDisable(GL_CULL_FACE);
            } else {
                glEnable(GL_CULL_FACE);
            }
        }
        glBindTexture(GL_TEXTURE_2D, textureFor(item.texture));
        glUniform4f(sceneUniform_.color, item.color.r, item.color.g, item.color.b, item.color.a);
        glUniform4fv(sceneUniform_.uvTransform, 1, glm::value_ptr(item.uvTransform));
        glUniformMatrix4fv(sceneUniform_.model, 1, GL_FALSE, glm::value_ptr(item.model));
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
        glUniformMatrix3fv(sceneUniform_.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        glBindVertexArray(mesh->vao);
        // Constant attribute values are context state, not part of the vertex array: set them per draw.
        if (!mesh->hasNormals) glVertexAttrib4f(1, 0, 1, 0, 0);
        if (!mesh->hasUvs) glVertexAttrib4f(2, 0, 0, 0, 0);
        if (!mesh->hasColors) glVertexAttrib4f(3, 1, 1, 1, 1);
        glDrawElements(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr);
    }
    glBindVertexArray(0);
}

void GlBackend::drawPass(const CameraPass& pass, const SceneLight& light) {
    GLbitfield clear = GL_DEPTH_BUFFER_BIT;
    if (pass.clearsColor) {
        glClearColor(pass.clearColor.r, pass.clearColor.g, pass.clearColor.b, pass.clearColor.a);
        clear |= GL_COLOR_BUFFER_BIT;
    }
    glDepthMask(GL_TRUE);
    glClear(clear);

    glUseProgram(scene_);
    glUniform1i(sceneUniform_.texture, 0);
    glActiveTexture(GL_TEXTURE0);
    glUniform3f(sceneUniform_.lightDirection, light.direction.x, light.direction.y, light.direction.z);
    glUniform3f(sceneUniform_.lightColor, light.color.r * light.intensity, light.color.g * light.intensity,
                light.color.b * light.intensity);
    glUniform3f(sceneUniform_.ambient, light.ambient.r, light.ambient.g, light.ambient.b);
    const Mat4 viewProjection = pass.projection * pass.view;

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // meshes wind clockwise seen from the front (mesh.h)
    glDisable(GL_BLEND);
    drawItems(pass.opaque, viewProjection);

    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    drawItems(pass.transparent, viewProjection);
    glDepthMask(GL_TRUE);
}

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
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiBuffer_);
    const auto& vertices = ui.vertices();
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(UiDrawList::Vertex)),
                 vertices.data(), GL_STREAM_DRAW);
    for (const auto& c : ui.commands()) {
        if (c.clipped) {
            glEnable(GL_SCISSOR_TEST);
            const Vec2 lo = c.clip.min * scale, size = (c.clip.max - c.clip.min) * scale;
            glScissor(static_cast<GLint>(lo.x), static_cast<GLint>(lo.y),
                      std::max(0, static_cast<GLsizei>(size.x)), std::max(0, static_cast<GLsizei>(size.y)));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, textureFor(c.texture));
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(c.firstVertex), static_cast<GLsizei>(c.vertexCount));
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

void GlBackend::drawInto(const RenderFrame& frame, const UiDrawList& ui, int width, int height) {
    glViewport(0, 0, width, height);
    if (frame.passes.empty() || !frame.passes.front().clearsColor) {
        glClearColor(frame.background.r, frame.background.g, frame.background.b, frame.background.a);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (const CameraPass& pass : frame.passes) drawPass(pass, frame.light);
    drawUi(ui, width, height, static_cast<float>(width) / static_cast<float>(std::max(1, frame.width)));
}

void GlBackend::draw(const RenderFrame& frame, const UiDrawList& ui) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    drawInto(frame, ui, frame.width, frame.height);
    dropUnused();
    if (GLenum e = glGetError(); e != GL_NO_ERROR) {
        if (glErrorsReported_++ < 5) log::warn("render: GL error " + std::to_string(e) + " in a frame");
    }
}

bool GlBackend::capture(const RenderFrame& frame, const UiDrawList& ui, int scale, PixelBuffer& out) {
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    GLint viewport[2] = {0, 0};
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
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
        drawInto(frame, ui, w, h);
        std::vector<uint8_t> bottomUp(static_cast<size_t>(w) * h * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
        ok = glGetError() == GL_NO_ERROR;
        if (ok) {
            // GL reads the bottom row first; images keep the top row first.
            out.width = w;
            out.height = h;
            out.rgba.resize(bottomUp.size());
            const size_t row = static_cast<size_t>(w) * 4;
            for (int y = 0; y < h; ++y)
                std::copy_n(bottomUp.begin() + static_cast<long>(row * (h - 1 - y)), row,
                            out.rgba.begin() + static_cast<long>(row * y));
            // A capture is what the player sees: no see-through pixels.
            for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
        }
    } else {
        log::warn("screenshot: the offscreen framebuffer is not usable on this GPU");
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fbo);
    glDeleteRenderbuffers(1, &colour);
    glDeleteRenderbuffers(1, &depth);
    return ok;
}

}  // namespace

std::unique_ptr<RenderBackend> makeGlBackend(std::string& error) {
    auto backend = std::make_unique<GlBackend>();
    if (!backend->init(error)) return nullptr;
    return backend;
}

}  // namespace engine
