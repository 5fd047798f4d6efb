/*
 * Builds one of two GL programs from a shared vertex stage and feeds it its uniforms. init links
 * the plain or the textured variant and looks up the uniform locations. A pass then starts with
 * beginPass, which sends the camera, light and haze, and calls setLook for the materials it draws.
 * lookSet_ remembers the look last sent, so repeating the same look costs no GL calls.
 */
#include "platform/render/gl_scene_program.h"

#include <GLES3/gl3.h>

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/gl_program.h"

namespace engine {
namespace {

// Both programs share this vertex stage; TEXTURED (defined for the textured one) picks what it hands on.
constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
// Per instance: each item of an instanced draw brings its own placement, colour and texture placement.
layout(location = 4) in mat4 aModel;         // locations 4-7
layout(location = 8) in mat3 aNormalMatrix;  // locations 8-10
layout(location = 11) in vec4 aTint;
layout(location = 12) in vec4 aUvTransform;
uniform mat4 uViewProjection;
uniform vec3 uEye;
uniform vec3 uFog;  // start, 1 / (end - start), density
uniform bool uUnlit;
uniform bool uTwoSided;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
#ifdef TEXTURED
out vec2 vUv;
out vec4 vColor;  // tint times vertex colour
out vec4 vLight;  // the light on the surface (rgb) and the haze (a)
#else
uniform float uSaturation;
uniform vec3 uFogColor;
out vec4 vColor;  // the finished colour
#endif

// The tone curve: a soft shoulder on the light that lifts the shaded side (so colours read bright, not
// muddy) while a face turned full to the sun keeps its material's colour.
vec3 tone(vec3 light) {
    const float k = 0.8;
    return light * (1.0 + k) / (light + k);
}

void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    gl_Position = uViewProjection * world;
    vec4 colour = aTint * aColor;
    vec3 light = vec3(1.0);
    if (!uUnlit) {
        vec3 n = normalize(aNormalMatrix * aNormal);
        // A surface drawn from behind too is lit on the side the eye sees (exact for flat pictures).
        if (uTwoSided && dot(n, uEye - world.xyz) < 0.0) n = -n;
        // Ambient from the sky above and the ground below; the sun on top of it. A face turned full to a
        // white light of intensity 1 shows its colour; shade never goes below the ambient light.
        vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
        float diffuse = max(dot(n, -uLightDirection), 0.0);
        light = tone(ambient + (vec3(1.0) - ambient) * uLightColor * diffuse);
    }
    // The haze grows slowly with distance, so working it out per vertex is close enough.
    float haze = clamp((length(world.xyz - uEye) - uFog.x) * uFog.y, 0.0, 1.0) * uFog.z;
#ifdef TEXTURED
    // Texture rows are stored top first, while v counts from the bottom.
    vec2 uv = aUv * aUvTransform.xy + aUvTransform.zw;
    vUv = vec2(uv.x, 1.0 - uv.y);
    vColor = colour;
    vLight = vec4(light, haze);
#else
    // A touch more saturation on lit surfaces (uSaturation 1: none), then the haze.
    vec3 lit = colour.rgb * light;
    float luma = dot(lit, vec3(0.299, 0.587, 0.114));
    lit = clamp(mix(vec3(luma), lit, uSaturation), 0.0, 1.0);
    vColor = vec4(mix(lit, uFogColor, haze), colour.a);
#endif
}
)";

// The vertex stage has already finished the colour, so nothing but interpolation happens per
// pixel.
constexpr const char* kPlainFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

// The inputs must match the vertex stage's TEXTURED outputs by name and type. vUv is highp because
// mediump may keep too few bits to tell neighbouring texels apart on a large or repeated texture.
constexpr const char* kTexturedFragment = R"(#version 300 es
precision mediump float;
in highp vec2 vUv;
in vec4 vColor;
in vec4 vLight;
uniform sampler2D uTexture;
uniform float uSaturation;  // a touch more on lit surfaces; unlit colours stay as they are
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    vec4 c = vColor * texture(uTexture, vUv);
    vec3 lit = c.rgb * vLight.rgb;
    float luma = dot(lit, vec3(0.299, 0.587, 0.114));
    lit = clamp(mix(vec3(luma), lit, uSaturation), 0.0, 1.0);
    fragColor = vec4(mix(lit, uFogColor, vLight.a), c.a);
}
)";

// A mix factor above 1 pushes each channel away from the luma: with a luma of 0.5, a channel at
// 0.8 becomes 0.5 + 0.3 * 1.08 = 0.824. The shader clamps the result to 0..1.
constexpr float kLitSaturation = 1.08f;

}  // namespace

// Deleting needs the context to be current still, so the object has to go before the window does.
// A program whose init failed holds 0 and skips the call.
GlSceneProgram::~GlSceneProgram() {
    if (program_) glDeleteProgram(program_);
}

// False, with `error` filled by linkGlProgram, when the variant does not build; the object then
// holds no program and must not be used for drawing.
bool GlSceneProgram::init(bool textured, std::string& error) {
    textured_ = textured;
    // GLSL ES wants the #version line before anything else, so kVertex carries none and the define
    // is slipped in between the two.
    const std::string vertex =
        std::string("#version 300 es\n") + (textured ? "#define TEXTURED 1\n" : "") + kVertex;
    program_ = linkGlProgram(vertex.c_str(), textured ? kTexturedFragment : kPlainFragment, error);
    if (!program_) return false;
    // A name the linked program does not use gives -1, and GL silently ignores a glUniform call on
    // location -1. That lets both variants share one list, although the plain one has no uTexture.
    auto at = [this](const char* n) { return glGetUniformLocation(program_, n); };
    // Filled by position: the order here must follow the member order of the struct in the header,
    // or values go to the wrong uniforms without any error.
    uniform_ = {
        at("uViewProjection"), at("uTexture"),    at("uUnlit"),      at("uTwoSided"),      at("uSaturation"),
        at("uLightDirection"), at("uLightColor"), at("uSkyAmbient"), at("uGroundAmbient"), at("uEye"),
        at("uFogColor"),       at("uFog")};
    return true;
}

void GlSceneProgram::beginPass(const CameraPass& pass, const SceneLight& light, const Mat4& viewProjection) {
    glUseProgram(program_);
    glUniformMatrix4fv(uniform_.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    // The sampler reads texture unit 0, so surfaces' textures have to be bound there.
    if (textured_) glUniform1i(uniform_.texture, 0);
    glUniform3f(uniform_.lightDirection, light.direction.x, light.direction.y, light.direction.z);
    // The intensity is multiplied in here, since the shader knows only one light colour: a red of
    // 0.5 at intensity 2 arrives as 1.0.
    glUniform3f(uniform_.lightColor, light.color.r * light.intensity, light.color.g * light.intensity,
                light.color.b * light.intensity);
    glUniform3f(uniform_.skyAmbient, light.skyAmbient.r, light.skyAmbient.g, light.skyAmbient.b);
    glUniform3f(uniform_.groundAmbient, light.groundAmbient.r, light.groundAmbient.g, light.groundAmbient.b);
    const Atmosphere& air = pass.atmosphere;
    glUniform3f(uniform_.eye, pass.eye.x, pass.eye.y, pass.eye.z);
    glUniform3f(uniform_.fogColor, air.horizon.r, air.horizon.g, air.horizon.b);
    // Sends the reciprocal so the shader multiplies instead of dividing per vertex. With a start
    // of 20 and an end of 70 it is 0.02, and a vertex 45 away gets (45 - 20) * 0.02 = 0.5 of the
    // density.
    glUniform3f(uniform_.fog, air.fogStart, 1.0f / (air.fogEnd - air.fogStart), air.fogDensity);
    // No look has the value -1, so the next setLook sends its uniforms whatever was set before.
    lookSet_ = -1;
}

// Uniform values live in the program object, so coming back to it needs no second beginPass.
void GlSceneProgram::use() const {
    glUseProgram(program_);
}

// glUniform acts on the current program, so beginPass or use must have made this one current
// first.
void GlSceneProgram::setLook(const Material& material) {
    // Bit 0 is unlit and bit 1 two-sided, so a material with both gives 3.
    const int look = (material.unlit ? 1 : 0) | (material.twoSided ? 2 : 0);
    if (look == lookSet_) return;
    lookSet_ = look;
    glUniform1i(uniform_.unlit, material.unlit ? 1 : 0);
    glUniform1i(uniform_.twoSided, material.twoSided ? 1 : 0);
    glUniform1f(uniform_.saturation, material.unlit ? 1.0f : kLitSaturation);
}

}  // namespace engine
