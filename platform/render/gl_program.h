#pragma once
// Compiling and linking GLSL ES programs. Needs a current context.
#include <string>

namespace engine {

// The linked program of `vertex` and `fragment` sources; 0 with `error` set when either stage or the link
// fails (the driver's log is in the message).
unsigned int linkGlProgram(const char* vertex, const char* fragment, std::string& error);

}  // namespace engine
