#pragma once
// Draws the widgets' triangles over the 3D view: alpha blended, no depth. Needs a current context.

#include "engine/render/RenderStats.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/StreamBuffer.h"

#include <memory>
#include <string>

namespace engine::ui {
struct UiDrawList;
}

namespace engine::render::gl {

class GpuCache;

class OverlayRenderer {
public:
    bool init(std::string& error);
    /// Draws `list` over a target of `width` x `height` pixels.
    void draw(const ui::UiDrawList& list, int width, int height, GpuCache& cache, RenderStats& stats);

private:
    GlProgram                     mProgram;
    std::unique_ptr<StreamBuffer> mBuffer;
};

} // namespace engine::render::gl
