// Shader compiling and linking, with the compiler's log in the error.
#include "platform/render/gl/GlProgram.h"

#include <stdexcept>
#include <vector>

namespace mischief {
namespace {

// Shaders and programs hand out their logs through parallel pairs of calls.
template <typename GetParameter, typename GetLog>
std::string infoLog(GLuint object, GetParameter getParameter, GetLog getLog) {
    // GL counts the terminating zero in the length and reports 0 when there is no log. The buffer
    // keeps at least one zeroed byte, so the result is then an empty string.
    GLint len = 0;
    getParameter(object, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1));
    getLog(object, len, nullptr, log.data());
    return log.data();
}

GLuint compile(GLenum stage, const std::string& source, const std::string& name) {
    GLuint s = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // The log must be fetched before the shader is deleted.
        const std::string log = infoLog(s, glGetShaderiv, glGetShaderInfoLog);
        glDeleteShader(s);
        throw std::runtime_error("shader \"" + name + "\" (" +
                                 (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                                 ") does not compile: " + log);
    }
    return s;
}

}  // namespace

bool GlProgram::contextIsEs() {
    return !epoxy_is_desktop_gl();
}

GlProgram::~GlProgram() {
    // Zero means build() never made a program. Otherwise the GL context must still be current
    // here.
    if (program_) glDeleteProgram(program_);
}

void GlProgram::build(const std::string& name, const char* vertexBody, const char* fragmentBody) {
    name_ = name;
    const std::string header = contextIsEs()
                                   ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                                     "precision highp sampler2DShadow;\n"
                                   : "#version 330 core\n";
    GLuint vs = compile(GL_VERTEX_SHADER, header + vertexBody, name);
    GLuint fs = 0;
    // compile() deletes only the shader that failed, so the finished vertex shader has to be
    // released here.
    try {
        fs = compile(GL_FRAGMENT_SHADER, header + fragmentBody, name);
    } catch (...) {
        glDeleteShader(vs);
        throw;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // GL keeps attached shaders until the program goes, so they can be released now, before the
    // link check that may throw.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    // program_ is already set, so the destructor deletes a program that failed to link.
    if (!ok)
        throw std::runtime_error("shader program \"" + name + "\" does not link: " +
                                 infoLog(program_, glGetProgramiv, glGetProgramInfoLog));
}

// Call after build(). A name the program doesn't use gives -1, which is cached too and which
// glUniform calls ignore.
GLint GlProgram::uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    GLint loc = glGetUniformLocation(program_, name);
    uniforms_.emplace(name, loc);
    return loc;
}

}  // namespace mischief
