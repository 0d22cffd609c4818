/*
 * Owns the GL target, either a window or an off-screen framebuffer, and turns the enrolled
 * drawables into frames on it. A frame runs in a fixed order: the screen size is synchronised,
 * cull builds one visible list per camera, and draw consumes those lists before adding the
 * interface and overlay. render then swaps the window, while capture reads the pixels back
 * instead. Without a target both merely mark culling as pending. GL objects and their context live
 * together in one Gpu, which is made current before it is used or destroyed.
 */
#include "engine/render/RenderSystem.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/gl/Framebuffer.h"
#include "engine/render/gl/GpuCache.h"
#include "engine/render/gl/OverlayRenderer.h"
#include "engine/render/gl/SceneRenderer.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/UiSystem.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstring>

namespace engine::render {

namespace {
constexpr int kMaxTargetSize = 16384; ///< Pixels on a side of an off-screen target.
}

/// Everything that lives in a GL context; destroyed with the context current.
struct RenderSystem::Gpu {
    // The contexts are declared ahead of the GL objects because members are destroyed in reverse
    // order: the framebuffer, cache and renderers must go while their context still exists. The
    // open functions fill just one of these two.
    std::unique_ptr<Window>           window;
    std::unique_ptr<OffscreenContext> offscreen;
    gl::Framebuffer                   framebuffer; // Off-screen only.
    gl::GpuCache                      cache;
    gl::SceneRenderer                 scene;
    gl::OverlayRenderer               overlay;
    // Limits the log to one GL warning per target, as a lasting error would otherwise repeat each
    // frame.
    bool                              reportedGlError = false;

    void makeCurrent() {
        if (window) window->makeCurrent();
        else if (offscreen) offscreen->makeCurrent();
    }
    void bindTarget() {
        if (offscreen) framebuffer.bind();
        else glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    int width() const { return window ? window->drawableWidth() : framebuffer.width(); }
    int height() const { return window ? window->drawableHeight() : framebuffer.height(); }

    Gpu() = default;
    Gpu(std::unique_ptr<Window> w, std::unique_ptr<OffscreenContext> o) : window(std::move(w)), offscreen(std::move(o)) {}
};

RenderSystem::RenderSystem() = default;

RenderSystem::~RenderSystem() { closeTarget(); }

// Expects the new context to be current. mGpu is assigned only after both renderers initialise, so
// a failure leaves the system without a target and `gpu` is destroyed on return.
bool RenderSystem::startGpu(std::unique_ptr<Gpu> gpu, std::string& error) {
    if (!gpu->scene.init(error) || !gpu->overlay.init(error)) return false;
    mGpu = std::move(gpu);
    syncScreenSize();
    return true;
}

bool RenderSystem::openWindow(const WindowOptions& options, std::string& error) {
    // The old target goes first, so a failed open leaves none rather than the previous one.
    closeTarget();
    std::unique_ptr<Window> window = Window::open(options, error);
    if (!window) return false;
    return startGpu(std::make_unique<Gpu>(std::move(window), nullptr), error);
}

bool RenderSystem::openOffscreen(int width, int height, std::string& error) {
    if (width <= 0 || height <= 0 || width > kMaxTargetSize || height > kMaxTargetSize) {
        error = "off-screen size " + std::to_string(width) + " x " + std::to_string(height) + " is not within 1.." +
                std::to_string(kMaxTargetSize) + " pixels";
        return false;
    }
    if (mGpu && mGpu->offscreen) {
        // Keep the context and its uploads; only the target changes size.
        mGpu->makeCurrent();
        if (!mGpu->framebuffer.resize(width, height)) {
            error = "the GL driver refused an off-screen target of " + std::to_string(width) + " x " + std::to_string(height);
            return false;
        }
        syncScreenSize();
        return true;
    }
    closeTarget();
    std::unique_ptr<OffscreenContext> context = OffscreenContext::create(error);
    if (!context) return false;
    auto gpu = std::make_unique<Gpu>(nullptr, std::move(context));
    // Sized before startGpu, whose syncScreenSize reads the width and height from this
    // framebuffer.
    if (!gpu->framebuffer.resize(width, height)) {
        error = "the GL driver refused an off-screen target of " + std::to_string(width) + " x " + std::to_string(height);
        return false;
    }
    return startGpu(std::move(gpu), error);
}

void RenderSystem::closeTarget() {
    if (!mGpu) return;
    // GL deletions act on the current context, so this one must be current before its objects are
    // destroyed.
    mGpu->makeCurrent();
    mGpu.reset();
}

bool    RenderSystem::hasTarget() const { return mGpu != nullptr; }
Window* RenderSystem::window() const { return mGpu ? mGpu->window.get() : nullptr; }
int     RenderSystem::targetWidth() const { return mGpu ? mGpu->width() : 0; }
int     RenderSystem::targetHeight() const { return mGpu ? mGpu->height() : 0; }

void RenderSystem::syncScreenSize() {
    if (!mGpu) return;
    const int w = mGpu->width(), h = mGpu->height();
    // A target with no area leaves the last screen size standing, and the dpi is passed back
    // unchanged.
    if (w > 0 && h > 0 && (w != screen::width() || h != screen::height())) screen::set(w, h, screen::dpi());
}

const Environment& RenderSystem::environment() const {
    // Static, so the returned reference stays valid when no settings are enrolled.
    static const Environment kDefaults;
    return mDrawables.settings.empty() ? kDefaults : *mDrawables.settings.front();
}

std::vector<Camera*> RenderSystem::sortedCameras() const {
    std::vector<Camera*> cameras = mDrawables.cameras;
    // Lower depths draw first, so higher ones land on top; the stable sort keeps cameras of equal
    // depth in list order.
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return cameras;
}

void RenderSystem::cull() {
    mCullPending   = false;
    mCulledCameras = sortedCameras();
    // mVisible[c] belongs to mCulledCameras[c]; draw relies on the two having matching indices.
    mVisible.resize(mCulledCameras.size());
    mStats         = {};
    mStats.cameras = int(mCulledCameras.size());
    // Reset ahead of the early return, so that no mesh stays marked visible once the last camera
    // is gone.
    for (MeshRenderer* m : mDrawables.meshes) m->mVisible = false;
    if (mCulledCameras.empty()) return; // nothing sees anything, so no bounds are needed
    std::vector<Bounds> bounds;
    bounds.reserve(mDrawables.meshes.size());
    // Gathered once for all cameras; bounds[i] matches meshes[i] in the loops below.
    for (MeshRenderer* m : mDrawables.meshes) bounds.push_back(m->bounds());
    for (size_t c = 0; c < mCulledCameras.size(); ++c) {
        const Camera& camera  = *mCulledCameras[c];
        const Frustum frustum = Frustum::fromMatrix(camera.projectionMatrix() * camera.viewMatrix());
        mVisible[c].clear();
        for (size_t i = 0; i < mDrawables.meshes.size(); ++i) {
            MeshRenderer* m = mDrawables.meshes[i];
            // A renderer without a mesh still has bounds, an empty box at its position, so the
            // mesh has to be tested separately.
            if (!m->mesh || !frustum.intersects(bounds[i])) continue;
            mVisible[c].push_back(m);
            m->mVisible = true;
        }
    }
    // Counted from the flags rather than the lists, so a mesh seen by two cameras counts once.
    for (MeshRenderer* m : mDrawables.meshes) mStats.visibleMeshes += m->mVisible ? 1 : 0;
}

// Needs a target and a cull() just before it, since it follows the camera and mesh pointers
// gathered there.
void RenderSystem::draw(World& world) {
    mGpu->makeCurrent();
    mGpu->bindTarget();
    const int          w   = mGpu->width(), h = mGpu->height();
    const Environment& env = environment();
    // With no camera to draw, this stops the previous picture from showing through.
    if (mCulledCameras.empty()) mGpu->scene.clearTarget(w, h);
    for (size_t c = 0; c < mCulledCameras.size(); ++c)
        mGpu->scene.drawCamera(*mCulledCameras[c], mVisible[c], mDrawables, env, world.time().time, mGpu->cache, mStats);
    // Drawn after the cameras, so widgets cover the scene and mOverlay covers the widgets.
    if (auto* widgets = world.findSystem<ui::UiSystem>()) mGpu->overlay.draw(widgets->drawList(), w, h, mGpu->cache, mStats);
    if (mOverlay) mGpu->overlay.draw(*mOverlay, w, h, mGpu->cache, mStats);
    mGpu->cache.endFrame();
    if (const GLenum e = glGetError(); e != GL_NO_ERROR && !mGpu->reportedGlError) {
        log::warning("renderer: GL error " + std::to_string(e) + " while drawing a frame");
        mGpu->reportedGlError = true;
    }
}

void RenderSystem::render(World& world) {
    syncScreenSize();
    if (!mGpu) {
        // Postpones culling until someone needs the result; cull() clears the flag.
        mCullPending = true;
        return;
    }
    cull();
    draw(world);
    if (mGpu->window) mGpu->window->swap();
}

Bitmap RenderSystem::capture(World& world) {
    syncScreenSize();
    if (!mGpu) {
        mCullPending = true;
        return {};
    }
    cull();
    draw(world);
    // Read without a swap, after which a window's back buffer would no longer be defined.
    return readPixels();
}

std::string RenderSystem::gpuName() const {
    if (!mGpu) return {};
    mGpu->makeCurrent();
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "";
}

void RenderSystem::finish() {
    if (!mGpu) return;
    mGpu->makeCurrent();
    // Blocks until the GPU has completed the commands issued so far.
    glFinish();
}

Bitmap RenderSystem::readPixels() const {
    if (!mGpu) return {};
    mGpu->makeCurrent();
    mGpu->bindTarget();
    Bitmap image;
    image.width  = mGpu->width();
    image.height = mGpu->height();
    // At the largest off-screen size, 16384 x 16384, this takes 1 GiB.
    image.rgba.resize(size_t(image.width) * size_t(image.height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // GL's rows run bottom-up; pictures top-down. The screen is opaque, whatever blending left in alpha.
    const size_t         rowBytes = size_t(image.width) * 4;
    std::vector<uint8_t> row(rowBytes);
    // Swaps rows from the outside in and stops halfway: with height 5, rows 0 and 4 then 1 and 3
    // change places, and row 2 stays.
    for (int y = 0; y < image.height / 2; ++y) {
        uint8_t* top    = &image.rgba[size_t(y) * rowBytes];
        uint8_t* bottom = &image.rgba[size_t(image.height - 1 - y) * rowBytes];
        std::memcpy(row.data(), top, rowBytes);
        std::memcpy(top, bottom, rowBytes);
        std::memcpy(bottom, row.data(), rowBytes);
    }
    // Alpha is the fourth byte of each pixel, hence the start at 3.
    for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

} // namespace engine::render
