/*
 * Turns GLSL sources into a linked program and reports GL errors on stderr. BuildProgram compiles
 * both stages through Compile and hands the caller a program it then owns, or 0 with the shaders
 * and program already deleted.
 */
#include "platform/render/gl_util.h"

#include <cstdio>
#include <vector>

namespace engine {
namespace {

GLuint Compile(const char* name, GLenum type, const char* source) {
  GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed byte, so the text printed below is terminated even when the driver gives
    // no log.
    std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1));
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    std::fprintf(stderr, "ERROR: shader %s (%s) does not compile: %s\n", name,
                 type == GL_VERTEX_SHADER ? "vertex" : "fragment", log.data());
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GLuint BuildProgram(const char* name, const char* vertex_source, const char* fragment_source,
                    std::initializer_list<const char*> attributes) {
  // Both stages are compiled before either is checked, so one run shows the errors of both.
  GLuint vs = Compile(name, GL_VERTEX_SHADER, vertex_source);
  GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragment_source);
  if (vs == 0 || fs == 0) {
    if (vs != 0) glDeleteShader(vs);
    if (fs != 0) glDeleteShader(fs);
    return 0;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  GLuint slot = 0;
  // Slots take effect only at link time, so they are bound before it: the first name gets 0, the
  // second 1.
  for (const char* attribute : attributes)
    glBindAttribLocation(program, slot++, attribute);
  glLinkProgram(program);
  // The linked program no longer needs the shader objects; while attached they are only marked,
  // and they go when the program is deleted.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    char log[1024] = {};
    glGetProgramInfoLog(program, sizeof(log), nullptr, log);
    std::fprintf(stderr, "ERROR: shader %s does not link: %s\n", name, log);
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

bool CheckGlError(const char* where) {
  bool clean = true;
  // One call returns one error flag and several may be set, hence the loop.
  for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
    std::fprintf(stderr, "ERROR: GL error 0x%04x in %s\n", error, where);
    clean = false;
  }
  return clean;
}

}  // namespace engine
