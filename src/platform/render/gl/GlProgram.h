// A linked GL shader program built from GLSL bodies written in the common subset of GLSL 3.30 and
// GLSL ES 3.00; the version line (and default precision on ES) is prepended here. GL backend
// only: just render/ .cpp files include this.
#pragma once

#include <epoxy/gl.h>

#include <cstddef>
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

// Enables input `location` of the bound vertex array and points it at a field `offset` bytes into each
// `stride`-byte vertex of the bound array buffer.
inline void vertexAttribute(GLuint location, GLint size, GLenum type, GLboolean normalized, GLsizei stride,
                            size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, type, normalized, stride, reinterpret_cast<void*>(offset));
}

}  // namespace mischief
