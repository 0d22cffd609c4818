#pragma once
// Vertices and indices rebuilt every frame (effects, widgets), streamed to one GPU buffer pair.
// Needs a current context.

#include <cstddef>
#include <cstdint>

namespace engine::render::gl {

/// Which vertex struct the buffer holds.
enum class StreamLayout {
    Effect,  ///< render::EffectVertex
    Overlay, ///< ui::UiVertex
};

class StreamBuffer {
public:
    explicit StreamBuffer(StreamLayout layout);
    ~StreamBuffer();
    StreamBuffer(const StreamBuffer&)            = delete;
    StreamBuffer& operator=(const StreamBuffer&) = delete;

    /// Replaces the contents; leaves the buffer bound for drawing.
    void upload(const void* vertices, size_t vertexBytes, const uint32_t* indices, size_t indexCount);
    /// Draws `count` indices from `first` as triangles.
    void draw(uint32_t first, uint32_t count) const;

private:
    unsigned mVao = 0, mVertexBuffer = 0, mIndexBuffer = 0;
};

} // namespace engine::render::gl
