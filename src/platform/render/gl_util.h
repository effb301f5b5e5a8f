// Small OpenGL ES 2 helpers: shader compilation and error reporting.
#pragma once

#include <GLES2/gl2.h>

#include <string>

namespace engine {

// Compiles and links a GLSL ES 1.00 program with attributes bound to fixed
// slots, in the order given. Returns 0 and logs the compiler's text on failure.
GLuint BuildProgram(const char* name, const char* vertex_source, const char* fragment_source,
                    std::initializer_list<const char*> attributes);

// Logs and clears any pending GL error; returns false when there was one.
bool CheckGlError(const char* where);

}  // namespace engine
