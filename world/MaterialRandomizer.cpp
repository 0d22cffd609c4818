/*
 * Gives one mesh a random material at start and then leaves it alone.
 */
#include "world/MaterialRandomizer.h"

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace world {

BOCAGE_REGISTER(MaterialRandomizer, engine::Component) {
    t.setting("materials", &MaterialRandomizer::materials).setting("skin", &MaterialRandomizer::skin);
}

void MaterialRandomizer::Start() {
    engine::render::MeshRenderer* mesh = skin ? skin.get() : object().getComponent<engine::render::MeshRenderer>();
    if (!mesh || materials.empty()) return;
    // The upper bound is excluded, so three materials give an index of 0 to 2; the empty list has
    // already returned above.
    mesh->material = materials[size_t(engine::random::rangeExclusive(0, int(materials.size())))];
}

} // namespace world
