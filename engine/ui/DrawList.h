#pragma once
// What the widget toolkit hands the renderer each frame: textured, coloured triangles in
// screen pixels (origin top-left, y down), batched by texture and clip rectangle.

#include <cstdint>
#include <vector>

namespace engine::ui {

/// CPU pixels of a texture the widgets draw with (font atlas, sprites). The renderer uploads
/// it again whenever `version` changes.
struct UiTexture {
    int                  width  = 0;
    int                  height = 0;
    std::vector<uint8_t> rgba;        ///< width * height * 4 bytes.
    uint64_t             version = 1;
};

struct UiVertex {
    float    x, y;   ///< Screen pixels.
    float    u, v;   ///< Texture coordinates 0..1.
    uint32_t rgba;   ///< Colour, R in the lowest byte.
};

struct UiBatch {
    const UiTexture* texture = nullptr; ///< Null: plain colour.
    uint32_t         firstIndex = 0;
    uint32_t         indexCount = 0;
};

struct UiDrawList {
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UiBatch>  batches;
    void clear() { vertices.clear(); indices.clear(); batches.clear(); }
};

} // namespace engine::ui
