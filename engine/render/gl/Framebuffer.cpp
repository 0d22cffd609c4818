/*
 * Manages a GL framebuffer with one colour and one depth renderbuffer as a unit. A size change
 * discards all three objects and creates new ones, so earlier contents are lost.
 */
#include "engine/render/gl/Framebuffer.h"

#include <GLES3/gl3.h>

namespace engine::render::gl {

Framebuffer::~Framebuffer() { release(); }

void Framebuffer::release() {
    if (mFramebuffer) glDeleteFramebuffers(1, &mFramebuffer);
    if (mColor) glDeleteRenderbuffers(1, &mColor);
    if (mDepth) glDeleteRenderbuffers(1, &mDepth);
    // Zeroing the names makes a repeated release harmless and tells resize that nothing exists.
    mFramebuffer = mColor = mDepth = 0;
    mWidth = mHeight = 0;
}

bool Framebuffer::resize(int width, int height) {
    // This early return leaves the current binding alone, whereas a successful rebuild leaves the
    // new framebuffer bound; callers should use bind rather than rely on either.
    if (mFramebuffer && width == mWidth && height == mHeight) return true;
    release();
    glGenFramebuffers(1, &mFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
    glGenRenderbuffers(1, &mColor);
    glBindRenderbuffer(GL_RENDERBUFFER, mColor);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, mColor);
    glGenRenderbuffers(1, &mDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, mDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, mDepth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        // Dropping the incomplete target means a later call with the same size tries again instead
        // of returning early.
        release();
        return false;
    }
    mWidth  = width;
    mHeight = height;
    return true;
}

void Framebuffer::bind() const { glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer); }

} // namespace engine::render::gl
