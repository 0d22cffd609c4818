#pragma once
// GPU copies of meshes and textures, uploaded on first use and again whenever the CPU side's
// version changes. Needs a current context.

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace engine::ui {
struct UiTexture;
}

namespace engine::render {
struct Mesh;
struct Texture;
} // namespace engine::render

namespace engine::render::gl {

struct GpuMesh {
    unsigned vao = 0, vertexBuffer = 0, indexBuffer = 0;
    int      indexCount = 0;
    uint64_t version    = 0;
};

class GpuCache {
public:
    GpuCache() = default;
    ~GpuCache();
    GpuCache(const GpuCache&)            = delete;
    GpuCache& operator=(const GpuCache&) = delete;

    const GpuMesh& mesh(const std::shared_ptr<Mesh>& m);
    /// The GL texture name; a 1 x 1 white texture for null.
    unsigned texture(const std::shared_ptr<Texture>& t);
    unsigned uiTexture(const ui::UiTexture* t);
    unsigned white();

    /// Counts frames, and frees the copies of assets that were released or went unused for long.
    void endFrame();

private:
    struct MeshEntry {
        GpuMesh             gpu;
        std::weak_ptr<Mesh> owner;
    };
    struct TextureEntry {
        unsigned               name     = 0;
        uint64_t               version  = 0;
        uint64_t               lastUsed = 0; ///< Frame number.
        std::weak_ptr<Texture> owner;
    };

    std::unordered_map<uint64_t, MeshEntry>                 mMeshes;
    std::unordered_map<uint64_t, TextureEntry>              mTextures;
    std::unordered_map<const ui::UiTexture*, TextureEntry>  mUiTextures;
    unsigned                                                mWhite = 0;
    uint64_t                                                mFrame = 0;
};

} // namespace engine::render::gl
