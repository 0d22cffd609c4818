#pragma once

namespace engine::render {

/// Counts of the work of the last frame drawn.
struct RenderStats {
    int cameras       = 0;
    int visibleMeshes = 0; ///< Mesh renderers inside some camera's view.
    int drawCalls     = 0;
    int triangles     = 0;
};

} // namespace engine::render
