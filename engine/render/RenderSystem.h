#pragma once
// The renderer as a world subsystem. Every frame it marks which mesh renderers some camera
// sees (headless runs too, so game logic can ask isVisible); it draws only once a target
// exists, and no GL context is made until something opens one:
//   - openWindow: the game window (`bocage play`), swapped after each frame;
//   - openOffscreen: pictures without a window (`bocage shot`, tests), read with readPixels.
// Cameras draw in depth order; then, over the whole target, the widgets of the world's
// ui::UiSystem (when it has one) and last the extra overlay given to setOverlay.

#include "engine/core/Subsystem.h"
#include "engine/render/Drawables.h"
#include "engine/render/Bitmap.h"
#include "engine/render/RenderStats.h"
#include "engine/render/Window.h"

#include <memory>
#include <string>
#include <vector>

namespace engine::ui {
struct UiDrawList;
}

namespace engine::render {

struct Environment;

class RenderSystem : public Subsystem {
public:
    RenderSystem();
    ~RenderSystem() override;

    /// Opens the game window and draws into it every frame from now on; false with `error`
    /// (no display, no GLES 3) and no target.
    bool openWindow(const WindowOptions& options, std::string& error);
    /// Draws every frame from now on into an off-screen target of `width` x `height` pixels,
    /// making the EGL context on first use; false with `error` when it cannot.
    bool openOffscreen(int width, int height, std::string& error);
    /// Drops the target and its context; frames are culled but no longer drawn.
    void closeTarget();
    bool hasTarget() const;
    /// The open window, or null.
    Window* window() const;
    /// The target's size in pixels (the screen size the cameras use).
    int targetWidth() const;
    int targetHeight() const;

    /// One more list of triangles drawn over everything each frame (debug overlays, tools), in
    /// screen pixels from the top-left, after the UiSystem's widgets. The list is read at every
    /// frame, so it must outlive the setting: set null before destroying it.
    void setOverlay(const ui::UiDrawList* list) { mOverlay = list; }
    const ui::UiDrawList* overlay() const { return mOverlay; }

    /// Culls and draws `world` now, outside the frame, and returns the picture; empty without a target.
    Bitmap capture(World& world);
    /// The pixels of the frame last drawn, top row first (off-screen targets keep them).
    Bitmap readPixels() const;

    /// The GL renderer drawing the target ("llvmpipe (LLVM 15.0.6, 256 bits)"), empty without one.
    std::string gpuName() const;
    /// Blocks until the GPU has finished every frame drawn so far (for timing).
    void finish();

    /// Sets isVisible on every mesh renderer: inside the view of some enabled camera.
    void cull();
    /// Culls now if a frame was rendered without a target since the last cull.
    void ensureCulled() {
        if (mCullPending) cull();
    }
    const RenderStats& stats() {
        ensureCulled();
        return mStats;
    }
    /// The world's look: its first enabled RenderSettings, else the defaults.
    const Environment& environment() const;
    Drawables&         drawables() { return mDrawables; }
    /// The enabled cameras in drawing order (increasing depth).
    std::vector<Camera*> sortedCameras() const;

    void render(World& world) override;

private:
    struct Gpu;
    bool startGpu(std::unique_ptr<Gpu> gpu, std::string& error);
    void syncScreenSize();
    void draw(World& world);

    Drawables                               mDrawables;
    std::vector<Camera*>                    mCulledCameras; ///< Drawing order of the last cull.
    std::vector<std::vector<MeshRenderer*>> mVisible;       ///< What each of them sees.
    const ui::UiDrawList*                   mOverlay = nullptr;
    RenderStats                             mStats;
    bool                                    mCullPending = false; ///< A headless frame left the cull to whoever asks.
    std::unique_ptr<Gpu>                    mGpu;
};

} // namespace engine::render
