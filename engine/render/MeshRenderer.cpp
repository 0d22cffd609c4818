/*
 * Chooses the material and world box for one renderer, keeping a private material copy and a
 * cached box, each compared with its source when used.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine::render {

Material& MeshRenderer::materialInstance() {
    // Assigning another material makes the next call replace the copy, dropping the edits made to
    // it. Until then, later changes to the shared material don't reach the copy.
    if (!mInstance || mInstanceSource != material.get()) {
        mInstance       = material ? std::make_shared<Material>(*material.get()) : std::make_shared<Material>();
        mInstanceSource = material.get();
    }
    return *mInstance;
}

const Material* MeshRenderer::drawnMaterial() const {
    // A copy made from a previously assigned material is passed over, so a newly set one shows at
    // once.
    if (mInstance && mInstanceSource == material.get()) return mInstance.get();
    return material.get();
}

Bounds MeshRenderer::bounds() const {
    if (!mesh) return {transform().position(), Vec3(0.0f)};
    const Transform& t = transform();
    BoundsCache&     c = mBoundsCache;
    // The cached mesh uid starts at 0 and real ones at 1, so the first call computes. Editing
    // mesh->bounds without markChanged would leave the old box in use.
    if (c.transformVersion != t.version() || c.meshUid != mesh->uid() || c.meshVersion != mesh->version()) {
        c.bounds           = mesh->bounds.transformed(t.localToWorld());
        c.transformVersion = t.version();
        c.meshUid          = mesh->uid();
        c.meshVersion      = mesh->version();
    }
    return c.bounds;
}

bool MeshRenderer::isVisible() const {
    if (auto* renderer = world().findSystem<RenderSystem>()) renderer->ensureCulled();
    return mVisible;
}

void MeshRenderer::OnEnable() { enroll(world().system<RenderSystem>().drawables().meshes, this); }

void MeshRenderer::OnDisable() {
    // Keeps a disabled renderer from holding on to its last culling result.
    mVisible = false;
    if (auto* system = world().findSystem<RenderSystem>()) withdraw(system->drawables().meshes, this);
}

BOCAGE_REGISTER(MeshRenderer, engine::Component) {
    t.setting("mesh", &MeshRenderer::mesh);
    t.setting("material", &MeshRenderer::material);
}

} // namespace engine::render
