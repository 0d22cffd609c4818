#pragma once
// The six planes of a camera's view volume, for culling.

#include "engine/core/Types.h"
#include "engine/render/Bounds.h"

#include <array>

namespace engine::render {

class Frustum {
public:
    /// From a view-projection matrix with clip-space depth -w..w.
    static Frustum fromMatrix(const Mat4& viewProjection);
    /// False only when the box lies wholly outside one of the planes.
    bool intersects(const Bounds& box) const;

private:
    std::array<Vec4, 6> mPlanes{}; ///< (normal, distance), normals pointing inwards.
};

} // namespace engine::render
