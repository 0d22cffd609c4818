#pragma once
// Appends widget geometry to the frame's draw list: takes points in screen pixels with the
// origin at the bottom left, writes them flipped to the renderer's top-left origin, and starts
// a new batch whenever the texture changes.

#include "engine/ui/DrawList.h"
#include "engine/ui/UiRect.h"

namespace engine::ui {

class MeshBuilder {
public:
    MeshBuilder(UiDrawList& list, float screenHeight) : mList(list), mScreenHeight(screenHeight) {}

    /// Textures the triangles that follow; null draws plain colour.
    void setTexture(const UiTexture* texture);
    /// A vertex at screen pixel `p` (origin bottom-left); returns its index for triangle().
    uint32_t vertex(const Vec2& p, const Vec2& uv, uint32_t rgba);
    void     triangle(uint32_t a, uint32_t b, uint32_t c);
    /// A rectangle with the image's top edge along the rectangle's top.
    void quad(const UiRect& r, const UvRect& uv, uint32_t rgba);

private:
    UiBatch& batch();

    UiDrawList&      mList;
    float            mScreenHeight;
    const UiTexture* mTexture = nullptr;
};

} // namespace engine::ui
