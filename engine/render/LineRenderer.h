#pragma once
// A strip through a list of points (aiming lines, wires, range rings).

#include "engine/core/ComponentType.h"
#include "engine/render/Material.h"

#include <vector>

namespace engine::render {

class LineRenderer : public Component {
    BOCAGE_COMPONENT(LineRenderer)
public:
    std::vector<Vec3>  positions;            ///< World space, or the object's space without useWorldSpace.
    float              startWidth    = 0.1f; ///< World units at the first point.
    float              endWidth      = 0.1f; ///< World units at the last point.
    Color              startColor{1.0f};
    Color              endColor{1.0f};
    bool               useWorldSpace = true;
    bool               loop          = false; ///< Joins the last point back to the first.
    AssetRef<Material> material;

    int  positionCount() const { return int(positions.size()); }
    void setPosition(int index, const Vec3& p);
    /// The points in world space in drawing order, the first repeated at the end with `loop`.
    std::vector<Vec3> worldPoints() const;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine::render
