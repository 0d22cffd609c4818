#pragma once
// A soldier's uniform drawn at start from a list of materials, so a squad does not look cloned.

#include "engine/core/Asset.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine::render {
class Material;
class MeshRenderer;
} // namespace engine::render

namespace world {

class MaterialRandomizer : public engine::Component {
    BOCAGE_COMPONENT(MaterialRandomizer)
public:
    std::vector<engine::AssetRef<engine::render::Material>> materials;
    engine::Ref<engine::render::MeshRenderer>               skin; ///< The body's mesh; this object's when unset.

    void Start() override;
};

} // namespace world
