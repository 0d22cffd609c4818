/*
 * Appends vertices and indices to the draw list and opens batches lazily: setTexture() only
 * remembers the texture, and the next triangle() starts a batch if it differs from the last one's.
 */
#include "engine/ui/MeshBuilder.h"

namespace engine::ui {

void MeshBuilder::setTexture(const UiTexture* texture) { mTexture = texture; }

UiBatch& MeshBuilder::batch() {
    auto& batches = mList.batches;
    if (batches.empty() || batches.back().texture != mTexture)
        batches.push_back(UiBatch{mTexture, uint32_t(mList.indices.size()), 0});
    return batches.back();
}

uint32_t MeshBuilder::vertex(const Vec2& p, const Vec2& uv, uint32_t rgba) {
    // With a screen height of 1080, y = 100 becomes 980.
    mList.vertices.push_back(UiVertex{p.x, mScreenHeight - p.y, uv.x, uv.y, rgba});
    return uint32_t(mList.vertices.size() - 1);
}

void MeshBuilder::triangle(uint32_t a, uint32_t b, uint32_t c) {
    // Fetched before the indices go in, as a new batch takes the current index count as its start.
    UiBatch& b0 = batch();
    mList.indices.insert(mList.indices.end(), {a, b, c});
    b0.indexCount += 3;
}

void MeshBuilder::quad(const UiRect& r, const UvRect& uv, uint32_t rgba) {
    uint32_t bl = vertex({r.x, r.y}, {uv.u0, uv.v1}, rgba);
    uint32_t br = vertex({r.x + r.w, r.y}, {uv.u1, uv.v1}, rgba);
    uint32_t tr = vertex({r.x + r.w, r.y + r.h}, {uv.u1, uv.v0}, rgba);
    uint32_t tl = vertex({r.x, r.y + r.h}, {uv.u0, uv.v0}, rgba);
    triangle(bl, br, tr);
    triangle(bl, tr, tl);
}

} // namespace engine::ui
