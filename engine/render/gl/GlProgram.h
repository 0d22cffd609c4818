#pragma once
// A linked GLSL ES program and its uniform locations by name. Needs a current context.

#include "engine/core/Types.h"

#include <string>
#include <unordered_map>

namespace engine::render::gl {

class GlProgram {
public:
    /// Compiles and links; false with `error` holding the compiler's log.
    bool build(const char* name, const char* vertexSource, const char* fragmentSource, std::string& error);
    ~GlProgram();

    void use() const;
    /// Location of a uniform, -1 when the program has none of that name.
    int uniform(const char* name);

    void set(const char* name, int v);
    void set(const char* name, float v);
    void set(const char* name, const Vec2& v);
    void set(const char* name, const Vec3& v);
    void set(const char* name, const Vec4& v);
    void set(const char* name, const Mat4& m);
    void set(const char* name, const glm::mat3& m);
    /// The first `count` elements of a uniform array, named by its first element ("uLight[0]").
    void setArray(const char* name, const float* v, int count);
    void setArray(const char* name, const Vec3* v, int count);
    void setArray(const char* name, const Vec4* v, int count);

private:
    unsigned                             mId = 0;
    std::unordered_map<std::string, int> mUniforms;
};

} // namespace engine::render::gl
