#pragma once
// Draws a mesh asset with a material at its object's transform.

#include "engine/core/ComponentType.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <memory>

namespace engine::render {

class MeshRenderer : public Component {
    BOCAGE_COMPONENT(MeshRenderer)
public:
    AssetRef<Mesh>     mesh;     ///< Nothing is drawn without one.
    AssetRef<Material> material; ///< Shared with every renderer naming it; none draws plain white.

    void setMesh(std::shared_ptr<Mesh> m) { mesh = {{}, std::move(m)}; }
    void setMaterial(std::shared_ptr<Material> m) { material = {{}, std::move(m)}; }

    /// This renderer's own copy of its material, made on first use, so that changing it (a
    /// scrolling "_MainTex" offset on tank tracks) affects no other renderer.
    Material& materialInstance();
    /// The material drawn: the own copy when there is one, else the shared one (may be null).
    const Material* drawnMaterial() const;

    /// World-space box around the mesh; empty at the object's position without a mesh. Kept
    /// until the transform or the mesh changes, since most renderers of a battle never move.
    Bounds bounds() const;
    /// Whether some camera saw the bounds when the world was last rendered or culled. Without a
    /// target the renderer culls only when someone asks, so headless frames cost nothing here.
    bool isVisible() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderSystem;
    bool                      mVisible = false;
    std::shared_ptr<Material> mInstance;
    const Material*           mInstanceSource = nullptr; ///< The shared material the copy was made from.
    /// The last world bounds and what they were computed from.
    struct BoundsCache {
        Bounds   bounds;
        uint64_t transformVersion = ~0ull;
        uint64_t meshUid          = 0;
        uint64_t meshVersion      = 0;
    };
    mutable BoundsCache mBoundsCache;
};

} // namespace engine::render
