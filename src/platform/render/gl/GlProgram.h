// A linked GL shader program built from GLSL bodies written in the common subset of GLSL 3.30 and
// GLSL ES 3.00; the version line (and default precision on ES) is prepended here. Part of the GL
// backend: only render/ .cpp files include this.
#pragma once

#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

namespace mischief {

class GlProgram {
  public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Throws std::runtime_error with the compiler's log and the program's name on failure.
    void build(const std::string& name, const char* vertexBody, const char* fragmentBody);
    void use() const { glUseProgram(program_); }
    GLint uniform(const char* name);
    GLuint id() const { return program_; }

    // Whether the current context is OpenGL ES (decides the version line).
    static bool contextIsEs();

  private:
    GLuint program_ = 0;
    std::string name_;
    std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace mischief
