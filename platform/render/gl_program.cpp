/*
 * Builds a GL program from two source strings: it compiles the vertex stage, then the fragment
 * stage, links them, and turns a failed status at any step into a message and a 0 result. Each
 * failure path deletes the objects made so far, so the caller only ever owns a program that
 * linked.
 */
#include "platform/render/gl_program.h"

#include <GLES3/gl3.h>

namespace engine {
namespace {

// True when `object` (a shader or a program) reports `status`; otherwise `error` gets the driver's log
// after `what`.
template <class GetStatus, class GetLog>
bool succeeded(GLuint object, GLenum status, GetStatus getStatus, GetLog getLog, const std::string& what,
               std::string& error) {
    GLint ok = 0;
    getStatus(object, status, &ok);
    if (ok) return true;
    // Zero-filled, so the message still ends properly if the driver writes no log; a longer log is
    // cut to 1023 characters.
    char text[1024] = {};
    getLog(object, sizeof text, nullptr, text);
    error = what + text;
    return false;
}

GLuint compile(GLenum kind, const char* source, std::string& error) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    const char* what = kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ";
    if (succeeded(shader, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog, what, error)) return shader;
    glDeleteShader(shader);
    return 0;
}

}  // namespace

unsigned int linkGlProgram(const char* vertex, const char* fragment, std::string& error) {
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
    // GL only marks an attached shader for deletion and frees it along with the program, so this
    // serves both outcomes of the link.
    glDeleteShader(vs);
    glDeleteShader(fs);
    if (succeeded(program, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog, "shader program: ", error))
        return program;
    glDeleteProgram(program);
    return 0;
}

}  // namespace engine
