#pragma once
// A GLES 3.0 context with no window, for headless pictures (CI screenshots, `bocage shot`).
// It runs on a surfaceless EGL display (Mesa's software renderer on machines without a GPU);
// the renderer draws into a framebuffer object of its own.

#include <memory>
#include <string>

namespace engine::render {

class OffscreenContext {
public:
    /// Makes the context and makes it current; null with `error` saying why when EGL cannot.
    static std::unique_ptr<OffscreenContext> create(std::string& error);
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&)            = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    void makeCurrent();

private:
    struct Impl;
    explicit OffscreenContext(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> mImpl;
};

} // namespace engine::render
