/*
 * Compiles and links a vertex and fragment shader pair and sets its uniforms by name. Uniform
 * locations are looked up on first use and cached for later calls. The setters write to whichever
 * program is current, so use must come before them.
 */
#include "engine/render/gl/GlProgram.h"

#include <GLES3/gl3.h>
#include <glm/gtc/type_ptr.hpp>

#include <vector>

namespace engine::render::gl {

namespace {

std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL's length includes the terminating zero and is 0 when there is no log. Keeping at least
    // one zeroed byte makes that case an empty string.
    std::vector<char> text(size_t(std::max(length, 1)));
    isProgram ? glGetProgramInfoLog(object, length, nullptr, text.data())
              : glGetShaderInfoLog(object, length, nullptr, text.data());
    return std::string(text.data());
}

GLuint compile(GLenum stage, const char* source, std::string& error) {
    GLuint shader = glCreateShader(stage);
    // A null length array tells GL that the source is zero-terminated.
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error = infoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

bool GlProgram::build(const char* name, const char* vertexSource, const char* fragmentSource, std::string& error) {
    std::string log;
    GLuint      vs = compile(GL_VERTEX_SHADER, vertexSource, log);
    // The fragment stage is skipped after a vertex failure, so log still holds the vertex message.
    GLuint      fs = vs ? compile(GL_FRAGMENT_SHADER, fragmentSource, log) : 0;
    if (!vs || !fs) {
        // Only the vertex shader can be left over here, because reaching this branch with a valid
        // vs means the fragment stage failed and compile already deleted its shader.
        if (vs) glDeleteShader(vs);
        error = std::string("shader '") + name + "' does not compile: " + log;
        return false;
    }
    mId = glCreateProgram();
    glAttachShader(mId, vs);
    glAttachShader(mId, fs);
    glLinkProgram(mId);
    // Attached shaders are merely flagged for deletion; GL frees them once the program that holds
    // them is gone.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(mId, GL_LINK_STATUS, &ok);
    if (!ok) {
        // The failed program stays in mId, and the destructor deletes it.
        error = std::string("shader '") + name + "' does not link: " + infoLog(mId, true);
        return false;
    }
    return true;
}

GlProgram::~GlProgram() {
    if (mId) glDeleteProgram(mId);
}

void GlProgram::use() const { glUseProgram(mId); }

int GlProgram::uniform(const char* name) {
    auto it = mUniforms.find(name);
    // A name the linked program does not use yields -1, which is cached too. GL silently ignores
    // writes to location -1, so setting a uniform the shader compiler removed does nothing.
    if (it == mUniforms.end()) it = mUniforms.emplace(name, glGetUniformLocation(mId, name)).first;
    return it->second;
}

void GlProgram::set(const char* name, int v) { glUniform1i(uniform(name), v); }
void GlProgram::set(const char* name, float v) { glUniform1f(uniform(name), v); }
void GlProgram::set(const char* name, const Vec2& v) { glUniform2fv(uniform(name), 1, glm::value_ptr(v)); }
void GlProgram::set(const char* name, const Vec3& v) { glUniform3fv(uniform(name), 1, glm::value_ptr(v)); }
void GlProgram::set(const char* name, const Vec4& v) { glUniform4fv(uniform(name), 1, glm::value_ptr(v)); }
// No transpose is needed, since glm stores matrices column by column as GL expects.
void GlProgram::set(const char* name, const Mat4& m) { glUniformMatrix4fv(uniform(name), 1, GL_FALSE, glm::value_ptr(m)); }
void GlProgram::set(const char* name, const glm::mat3& m) {
    glUniformMatrix3fv(uniform(name), 1, GL_FALSE, glm::value_ptr(m));
}

// For the array setters count is the number of elements, not floats: three Vec3 values pass 3,
// although nine floats are read. The elements must lie contiguously in memory.
void GlProgram::setArray(const char* name, const float* v, int count) { glUniform1fv(uniform(name), count, v); }
void GlProgram::setArray(const char* name, const Vec3* v, int count) {
    glUniform3fv(uniform(name), count, glm::value_ptr(v[0]));
}
void GlProgram::setArray(const char* name, const Vec4* v, int count) {
    glUniform4fv(uniform(name), count, glm::value_ptr(v[0]));
}

} // namespace engine::render::gl
