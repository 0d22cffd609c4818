/*
 * Streams vertices and 32-bit indices through one vertex array object and its two buffers. The
 * constructor records the attribute layout once, so upload() only replaces buffer storage and
 * draw() only binds the vertex array. Each upload() discards the previous contents, so draws that
 * need them must be issued before it.
 */
#include "engine/render/gl/StreamBuffer.h"

#include "engine/render/Ribbon.h"
#include "engine/render/gl/Shaders.h"
#include "engine/ui/DrawList.h"

#include <GLES3/gl3.h>

namespace engine::render::gl {

namespace {
// Records whichever buffer is bound to GL_ARRAY_BUFFER, so that binding must come first; `offset`
// is a byte offset into it, passed as a pointer.
void attribute(int slot, int components, GLenum type, bool normalized, size_t stride, size_t offset) {
    glEnableVertexAttribArray(GLuint(slot));
    glVertexAttribPointer(GLuint(slot), components, type, normalized ? GL_TRUE : GL_FALSE, GLsizei(stride),
                          reinterpret_cast<const void*>(offset));
}
} // namespace

StreamBuffer::StreamBuffer(StreamLayout layout) {
    glGenVertexArrays(1, &mVao);
    glGenBuffers(1, &mVertexBuffer);
    glGenBuffers(1, &mIndexBuffer);
    glBindVertexArray(mVao);
    glBindBuffer(GL_ARRAY_BUFFER, mVertexBuffer);
    // The vertex array must already be bound here, because it stores the index buffer binding.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mIndexBuffer);
    if (layout == StreamLayout::Effect) {
        constexpr size_t s = sizeof(EffectVertex);
        attribute(shaders::kPosition, 3, GL_FLOAT, false, s, offsetof(EffectVertex, position));
        attribute(shaders::kUv, 2, GL_FLOAT, false, s, offsetof(EffectVertex, uv));
        // Normalized bytes reach the shader as 0 to 1, so 255 becomes 1.0.
        attribute(shaders::kColor, 4, GL_UNSIGNED_BYTE, true, s, offsetof(EffectVertex, rgba));
    } else {
        constexpr size_t s = sizeof(ui::UiVertex);
        attribute(shaders::kPosition, 2, GL_FLOAT, false, s, offsetof(ui::UiVertex, x));
        attribute(shaders::kUv, 2, GL_FLOAT, false, s, offsetof(ui::UiVertex, u));
        attribute(shaders::kColor, 4, GL_UNSIGNED_BYTE, true, s, offsetof(ui::UiVertex, rgba));
    }
    glBindVertexArray(0);
}

StreamBuffer::~StreamBuffer() {
    glDeleteVertexArrays(1, &mVao);
    glDeleteBuffers(1, &mVertexBuffer);
    glDeleteBuffers(1, &mIndexBuffer);
}

void StreamBuffer::upload(const void* vertices, size_t vertexBytes, const uint32_t* indices, size_t indexCount) {
    glBindVertexArray(mVao);
    glBindBuffer(GL_ARRAY_BUFFER, mVertexBuffer);
    // Orphaning the old storage lets the driver keep drawing from it while we fill new memory.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertexBytes), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vertexBytes), vertices);
    // Binding the vertex array above also restored its index buffer, so this resizes the right
    // one.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indexCount * sizeof(uint32_t)), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, GLsizeiptr(indexCount * sizeof(uint32_t)), indices);
}

void StreamBuffer::draw(uint32_t first, uint32_t count) const {
    glBindVertexArray(mVao);
    // The offset is in bytes: `first` = 6 starts at byte 24.
    glDrawElements(GL_TRIANGLES, GLsizei(count), GL_UNSIGNED_INT, reinterpret_cast<const void*>(size_t(first) * sizeof(uint32_t)));
}

} // namespace engine::render::gl
