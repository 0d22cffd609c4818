#pragma once
// An off-screen colour and depth target of a given size. Needs a current context.

namespace engine::render::gl {

class Framebuffer {
public:
    Framebuffer() = default;
    ~Framebuffer();
    Framebuffer(const Framebuffer&)            = delete;
    Framebuffer& operator=(const Framebuffer&) = delete;

    /// Makes (or remakes, when the size changed) the target; false when GL refuses it.
    bool resize(int width, int height);
    void bind() const;
    int  width() const { return mWidth; }
    int  height() const { return mHeight; }

private:
    void release();

    unsigned mFramebuffer = 0, mColor = 0, mDepth = 0;
    int      mWidth = 0, mHeight = 0;
};

} // namespace engine::render::gl
