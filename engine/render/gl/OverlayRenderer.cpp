/*
 * Uploads a whole widget draw list once, then draws it batch by batch in list order, so later
 * batches cover earlier ones. Textures come from the GpuCache, and init must have succeeded before
 * draw, since it creates the stream buffer.
 */
#include "engine/render/gl/OverlayRenderer.h"

#include "engine/render/gl/GpuCache.h"
#include "engine/render/gl/SceneRenderer.h"
#include "engine/render/gl/Shaders.h"
#include "engine/ui/DrawList.h"

#include <GLES3/gl3.h>

namespace engine::render::gl {

bool OverlayRenderer::init(std::string& error) {
    if (!mProgram.build("overlay", shaders::kOverlayVertex, shaders::kOverlayFragment, error)) return false;
    mBuffer = std::make_unique<StreamBuffer>(StreamLayout::Overlay);
    return true;
}

void OverlayRenderer::draw(const ui::UiDrawList& list, int width, int height, GpuCache& cache, RenderStats& stats) {
    if (list.batches.empty() || list.indices.empty()) return;
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 1 *
    // 0.5 = 1, not 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    mProgram.use();
    mProgram.set("uScreenSize", Vec2(float(width), float(height)));
    mProgram.set("uTexture", 0);
    mBuffer->upload(list.vertices.data(), list.vertices.size() * sizeof(ui::UiVertex), list.indices.data(),
                    list.indices.size());
    glActiveTexture(GL_TEXTURE0);
    const auto indexCount = uint32_t(list.indices.size());
    for (const ui::UiBatch& b : list.batches) {
        if (b.firstIndex >= indexCount || b.indexCount == 0) continue;
        glBindTexture(GL_TEXTURE_2D, cache.uiTexture(b.texture));
        // Cuts a batch at the end of the list: 60 indices from 60 in a list of 90 draw 30.
        mBuffer->draw(b.firstIndex, std::min(b.indexCount, indexCount - b.firstIndex));
        stats.drawCalls++, stats.triangles += int(b.indexCount / 3);
    }
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

} // namespace engine::render::gl
