#pragma once
// Draws what one camera sees: clear or sky, opaque meshes, see-through meshes, then effects.
// Needs a current context; the caller binds the target.

#include "engine/render/Drawables.h"
#include "engine/render/RenderStats.h"
#include "engine/render/Ribbon.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/StreamBuffer.h"

#include <memory>
#include <string>
#include <vector>

namespace engine::render {
struct Environment;
struct Mesh;
struct Texture;
class Material;
} // namespace engine::render

namespace engine::render::gl {

class GpuCache;

class SceneRenderer {
public:
    /// Compiles the programs; false with `error` when the driver refuses them.
    bool init(std::string& error);
    ~SceneRenderer();

    /// Clears the whole target to black (frames with no camera).
    void clearTarget(int width, int height);
    /// Draws `camera`'s view of `visible` meshes and of every effect in `drawables`; `now` is
    /// the scaled game time in seconds (trail ages).
    void drawCamera(const Camera& camera, const std::vector<MeshRenderer*>& visible, const Drawables& drawables,
                    const Environment& environment, double now, GpuCache& cache, RenderStats& stats);

private:
    struct LightSet;
    struct EffectBatch {
        std::shared_ptr<Texture> texture;
        Color                    tint{1.0f};
        uint32_t                 firstIndex = 0, indexCount = 0;
    };

    void setupFrameUniforms(const Camera& camera, const Environment& environment, const Mat4& viewProjection);
    void drawSky(const Camera& camera, const Environment& environment, const Mat4& viewProjection, GpuCache& cache,
                 RenderStats& stats);
    void drawMesh(const MeshRenderer& renderer, LightSet& lights, int pixelLights, GpuCache& cache,
                  RenderStats& stats);
    void bindMaterial(const Material* material, GpuCache& cache);
    void buildEffects(const Camera& camera, const Drawables& drawables, double now);
    void drawEffects(const Mat4& viewProjection, GpuCache& cache, RenderStats& stats);

    GlProgram                     mLit;
    GlProgram                     mEffect;
    std::unique_ptr<StreamBuffer> mEffectBuffer;
    std::shared_ptr<Mesh>         mSkySphere;
    std::shared_ptr<Texture>      mParticleTexture;
    struct Sorted {
        const MeshRenderer* renderer;
        float               distance; ///< From the eye to the bounds' centre.
    };
    std::vector<Sorted>           mOpaque, mSeeThrough;
    EffectMesh                    mEffectMesh;
    std::vector<EffectBatch>      mEffectBatches;
};

} // namespace engine::render::gl
