/*
 * Keeps OpenGL buffers and textures in step with CPU-side assets. A request finds its entry by the
 * asset's uid, or by pointer for widget textures, compares the stored version with the asset's,
 * and uploads again into the same GL names when they differ. Mesh and texture entries hold only
 * weak pointers, so the cache does not keep an asset alive. endFrame drops entries whose asset is
 * gone and widget textures left idle, and it advances the frame number by which idleness is
 * measured.
 */
#include "engine/render/gl/GpuCache.h"

#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/Shaders.h"
#include "engine/ui/DrawList.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

namespace engine::render::gl {

namespace {

constexpr uint64_t kUiTextureIdleFrames = 600; ///< Widget textures unused this long are freed.

/// Interleaved vertex as the lit program reads it.
struct PackedVertex {
    // Offsets are 0, 12 and 24 for the floats and 32 for the colour, 36 bytes per vertex;
    // uploadMesh describes this layout to GL through offsetof.
    float   position[3];
    float   normal[3];
    float   uv[2];
    uint8_t color[4];
};

// Clamping first keeps bright colours from wrapping round in the cast, and adding 0.5 rounds to
// nearest: 0.5 gives 127.5 + 0.5 = 128.
uint8_t toByte(float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

/// Uploads top-row-first pixels. Mesh textures go bottom row first, so that uv (0, 0) is the
/// picture's bottom-left corner; widget textures keep v running down the picture.
enum class Filtering { Nearest, Linear, Mipmaps };

// A zero `name` is filled in with a new texture; a non-zero one gets its storage replaced, so the
// name stays valid. Leaves the texture bound on the active unit.
void uploadPixels(unsigned& name, int width, int height, const uint8_t* rgba, bool repeat, Filtering filtering,
                  bool flipRows) {
    if (!name) glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Declared outside the `if` because `rgba` may point into it until glTexImage2D has copied the
    // pixels.
    std::vector<uint8_t> flipped;
    if (flipRows) {
        const size_t rowBytes = size_t(width) * 4;
        flipped.resize(rowBytes * size_t(height));
        // With height 4, output row 0 comes from input row 3 and row 3 from row 0.
        for (int y = 0; y < height; ++y)
            std::memcpy(&flipped[size_t(y) * rowBytes], rgba + size_t(height - 1 - y) * rowBytes, rowBytes);
        rgba = flipped.data();
    }
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    // Has to follow the upload of level 0, from which the smaller levels are computed.
    if (filtering == Filtering::Mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    // GL's default minifying filter expects mipmaps, and a texture without them would be
    // incomplete, so the filter is set in each case.
    const GLint minify = filtering == Filtering::Mipmaps ? GL_LINEAR_MIPMAP_LINEAR
                         : filtering == Filtering::Linear ? GL_LINEAR
                                                          : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filtering == Filtering::Nearest ? GL_NEAREST : GL_LINEAR);
}

void uploadMesh(GpuMesh& gpu, const Mesh& mesh) {
    std::vector<PackedVertex> packed(mesh.vertices.size());
    for (size_t i = 0; i < packed.size(); ++i) {
        PackedVertex& v = packed[i];
        const Vec3&   p = mesh.vertices[i];
        // Normals, uv and colours may be shorter than the vertex list; the gaps become an upward
        // normal, uv (0, 0) and white.
        const Vec3    n = i < mesh.normals.size() ? mesh.normals[i] : Vec3(0, 1, 0);
        const Vec2    t = i < mesh.uv.size() ? mesh.uv[i] : Vec2(0.0f);
        const Color   c = i < mesh.colors.size() ? mesh.colors[i] : Color(1.0f);
        v = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {t.x, t.y}, {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)}};
    }
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vertexBuffer);
        glGenBuffers(1, &gpu.indexBuffer);
    }
    // The vertex array comes first because it records the index buffer binding and the attribute
    // pointers made while it is bound.
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(packed.size() * sizeof(PackedVertex)), packed.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.triangles.size() * sizeof(uint32_t)), mesh.triangles.data(),
                 GL_STATIC_DRAW);
    const auto stride = GLsizei(sizeof(PackedVertex));
    glEnableVertexAttribArray(shaders::kPosition);
    glVertexAttribPointer(shaders::kPosition, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(PackedVertex, position));
    glEnableVertexAttribArray(shaders::kNormal);
    glVertexAttribPointer(shaders::kNormal, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(PackedVertex, normal));
    glEnableVertexAttribArray(shaders::kUv);
    glVertexAttribPointer(shaders::kUv, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(PackedVertex, uv));
    glEnableVertexAttribArray(shaders::kColor);
    // GL_TRUE maps bytes 0..255 to 0..1 in the shader.
    glVertexAttribPointer(shaders::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, (void*)offsetof(PackedVertex, color));
    // Unbinding keeps a later index buffer binding from being recorded in this mesh's vertex
    // array.
    glBindVertexArray(0);
    gpu.indexCount = int(mesh.triangles.size());
    gpu.version    = mesh.version();
}

void freeMesh(GpuMesh& gpu) {
    glDeleteVertexArrays(1, &gpu.vao);
    glDeleteBuffers(1, &gpu.vertexBuffer);
    glDeleteBuffers(1, &gpu.indexBuffer);
}

} // namespace

GpuCache::~GpuCache() {
    for (auto& [uid, e] : mMeshes) freeMesh(e.gpu);
    for (auto& [uid, e] : mTextures) glDeleteTextures(1, &e.name);
    for (auto& [ptr, e] : mUiTextures) glDeleteTextures(1, &e.name);
    if (mWhite) glDeleteTextures(1, &mWhite);
}

// `m` must not be null. The reference stays valid while other meshes are added, but endFrame may
// erase the entry once the mesh is released.
const GpuMesh& GpuCache::mesh(const std::shared_ptr<Mesh>& m) {
    MeshEntry& e = mMeshes[m->uid()];
    if (e.gpu.version != m->version()) {
        uploadMesh(e.gpu, *m);
        e.owner = m;
    }
    return e.gpu;
}

unsigned GpuCache::white() {
    if (!mWhite) {
        const uint8_t pixel[4] = {255, 255, 255, 255};
        uploadPixels(mWhite, 1, 1, pixel, true, Filtering::Nearest, false);
    }
    return mWhite;
}

unsigned GpuCache::texture(const std::shared_ptr<Texture>& t) {
    // Pixel data that does not match width x height x 4 is replaced by white, so GL does not read
    // past the end of the vector.
    if (!t || t->rgba.size() != size_t(t->width) * size_t(t->height) * 4 || t->rgba.empty()) return white();
    TextureEntry& e = mTextures[t->uid()];
    if (e.version != t->version || !e.name) {
        uploadPixels(e.name, t->width, t->height, t->rgba.data(), t->repeat,
                     t->smooth ? Filtering::Mipmaps : Filtering::Nearest, true);
        e.version = t->version;
        e.owner   = t;
    }
    e.lastUsed = mFrame;
    return e.name;
}

// There is no owner to watch for a raw pointer, so each request stamps the frame and endFrame
// frees by idle time.
unsigned GpuCache::uiTexture(const ui::UiTexture* t) {
    if (!t || t->rgba.size() != size_t(t->width) * size_t(t->height) * 4 || t->rgba.empty()) return white();
    TextureEntry& e = mUiTextures[t];
    if (e.version != t->version || !e.name) {
        // Widgets draw pixel for pixel: no mipmaps to rebuild each time the glyph atlas grows.
        uploadPixels(e.name, t->width, t->height, t->rgba.data(), false, Filtering::Linear, false);
        e.version = t->version;
    }
    e.lastUsed = mFrame;
    return e.name;
}

void GpuCache::endFrame() {
    ++mFrame;
    for (auto it = mMeshes.begin(); it != mMeshes.end();) {
        if (!it->second.owner.expired()) { ++it; continue; }
        freeMesh(it->second.gpu);
        it = mMeshes.erase(it);
    }
    for (auto it = mTextures.begin(); it != mTextures.end();) {
        if (!it->second.owner.expired()) { ++it; continue; }
        glDeleteTextures(1, &it->second.name);
        it = mTextures.erase(it);
    }
    for (auto it = mUiTextures.begin(); it != mUiTextures.end();) {
        // A texture last requested at frame 100 goes when mFrame reaches 700.
        if (mFrame - it->second.lastUsed < kUiTextureIdleFrames) { ++it; continue; }
        glDeleteTextures(1, &it->second.name);
        it = mUiTextures.erase(it);
    }
}

} // namespace engine::render::gl
