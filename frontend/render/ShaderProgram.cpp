/*
 * Builds a GL program from two shader sources and sends uniforms to it by name. The constructor
 * compiles both stages, links them and throws with the driver's log if compiling or linking fails;
 * afterwards the setters resolve names through a cached lookup. They write to whichever program is
 * in use, so Use must be called on this one first.
 */
#include "frontend/render/ShaderProgram.h"

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>

#include "frontend/render/Gl.h"

namespace wb {
namespace {

// The reported length includes the terminating null. At least one byte is kept so that an empty
// log reads as an empty string, and returning through c_str() cuts the text at the first null.
std::string ShaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    return log.c_str();
}

std::string ProgramLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    glGetProgramInfoLog(program, length, nullptr, log.data());
    return log.c_str();
}

GLuint Compile(GLenum stage, const char* source, const std::string& name) {
    const GLuint shader = glCreateShader(stage);
    // GL copies the source during glShaderSource, so this string only has to live until then.
    const std::string text = ShaderForThisGl(source);
    const char* const lines = text.c_str();
    glShaderSource(shader, 1, &lines, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        const std::string log = ShaderLog(shader);
        glDeleteShader(shader);
        throw std::runtime_error("the " + name +
                                 (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                                 " shader does not compile: " + log);
    }
    return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(std::string_view name, const char* vertexSource,
                             const char* fragmentSource)
    : name_(name) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, name_);
    GLuint fragment = 0;
    try {
        fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, name_);
    } catch (...) {
        // The vertex shader is a bare handle that nothing else would release when the fragment
        // stage fails.
        glDeleteShader(vertex);
        throw;
    }
    program_ = GlObject(GlObject::Kind::Program, glCreateProgram());
    glAttachShader(program_.name(), vertex);
    glAttachShader(program_.name(), fragment);
    glLinkProgram(program_.name());
    // Shaders attached to a program are only marked for deletion and live until the program goes.
    // Doing this before the link check covers the failing path too.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program_.name(), GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        throw std::runtime_error("the " + name_ +
                                 " shaders do not link: " + ProgramLog(program_.name()));
    }
}

void ShaderProgram::Use() const {
    glUseProgram(program_.name());
}

int ShaderProgram::Location(const char* uniform) {
    auto found = locations_.find(uniform);
    if (found != locations_.end()) return found->second;
    // A missing uniform gives -1, which is cached as well; GL ignores writes to -1, so setting a
    // uniform the program lacks does nothing.
    const int location = glGetUniformLocation(program_.name(), uniform);
    locations_.emplace(uniform, location);
    return location;
}

void ShaderProgram::Set(const char* uniform, int value) {
    glUniform1i(Location(uniform), value);
}
void ShaderProgram::Set(const char* uniform, float value) {
    glUniform1f(Location(uniform), value);
}
void ShaderProgram::Set(const char* uniform, Vec2 value) {
    glUniform2fv(Location(uniform), 1, glm::value_ptr(value));
}
void ShaderProgram::Set(const char* uniform, Vec3 value) {
    glUniform3fv(Location(uniform), 1, glm::value_ptr(value));
}
void ShaderProgram::Set(const char* uniform, Vec4 value) {
    glUniform4fv(Location(uniform), 1, glm::value_ptr(value));
}
void ShaderProgram::Set(const char* uniform, const Mat4& value) {
    glUniformMatrix4fv(Location(uniform), 1, GL_FALSE, glm::value_ptr(value));
}
// With a count of 0 nothing is read or sent, as for a batch without point lights. An array's plain
// name gives the location of its first element.
void ShaderProgram::SetArray(const char* uniform, const Vec3* values, int count) {
    if (count > 0) glUniform3fv(Location(uniform), count, glm::value_ptr(values[0]));
}
void ShaderProgram::SetArray(const char* uniform, const Vec4* values, int count) {
    if (count > 0) glUniform4fv(Location(uniform), count, glm::value_ptr(values[0]));
}

}  // namespace wb
