#pragma once
// Colours the mesh of its object without a material file: the menu's backdrop shapes (fields,
// hedges, a farmhouse) each get a colour of their own this way.

#include "engine/core/ComponentType.h"

namespace frontend {

class MeshTint : public engine::Component {
    BOCAGE_COMPONENT(MeshTint)
public:
    engine::Color color{1.0f}; ///< Linear RGBA that replaces the material's colour on this renderer only.

    void Awake() override;
};

} // namespace frontend
