#include "engine/render/Window.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

namespace engine::render {

struct Window::Impl {
    SDL_Window*   window  = nullptr;
    SDL_GLContext context = nullptr;
    bool          videoStarted   = false;
    bool          closeRequested = false;

    /// Sees every event as SDL queues it and leaves it there for the input module.
    static int watch(void* self, SDL_Event* e) {
        auto* impl = static_cast<Impl*>(self);
        if (e->type == SDL_QUIT) impl->closeRequested = true;
        // Comparing window ids keeps the close button of another SDL window from closing this one.
        if (e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_CLOSE &&
            e->window.windowID == SDL_GetWindowID(impl->window))
            impl->closeRequested = true;
        // SDL ignores the return value of an event watch, so this does not filter the event.
        return 1;
    }

    ~Impl() {
        // The watch goes first because it holds a raw pointer to this object. The context is then
        // deleted before its window, and the video subsystem is left last because both depend on
        // it.
        SDL_DelEventWatch(&Impl::watch, this);
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

std::string Window::displayProblem() {
#if defined(__linux__) && !defined(__ANDROID__)
    // A video driver chosen by hand (offscreen, kmsdrm) needs no display server.
    if (std::getenv("SDL_VIDEODRIVER")) return {};
    const char* x11     = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as missing.
    if ((!x11 || !*x11) && (!wayland || !*wayland))
        return "no display: neither DISPLAY nor WAYLAND_DISPLAY is set (use `bocage shot` to render without a window)";
#endif
    return {};
}

namespace {

/// After SDL's video start: why the driver it settled on shows nothing on a screen, or empty.
/// When DISPLAY or WAYLAND_DISPLAY names a server that cannot be reached, SDL falls back to its
/// off-screen driver, where a window opens unseen and its frames run unthrottled.
std::string unseenDriverProblem() {
#if defined(__linux__) && !defined(__ANDROID__)
    if (std::getenv("SDL_VIDEODRIVER")) return {};
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && (std::strcmp(driver, "x11") == 0 || std::strcmp(driver, "wayland") == 0)) return {};
    auto named = [](const char* variable) {
        const char* value = std::getenv(variable);
        return value && *value ? std::string(variable) + "='" + value + "'" : std::string();
    };
    std::string servers = named("DISPLAY");
    if (std::string wayland = named("WAYLAND_DISPLAY"); !wayland.empty()) servers += (servers.empty() ? "" : " and ") + wayland;
    return "no display: cannot connect to the display server of " + servers +
           " (use `bocage shot` to render without a window)";
#else
    return {};
#endif
}

} // namespace

void Window::pumpEvents() { SDL_PumpEvents(); }

std::unique_ptr<Window> Window::open(const WindowOptions& options, std::string& error) {
    if (std::string problem = displayProblem(); !problem.empty()) {
        error = problem;
        return nullptr;
    }
    // The context must come from EGL so that the same GLES entry points serve windows and
    // off-screen targets.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    auto impl = std::make_unique<Impl>();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return nullptr;
    }
    impl->videoStarted = true;
    if (std::string problem = unseenDriverProblem(); !problem.empty()) {
        error = problem;
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    options.width, options.height, flags);
    if (!impl->window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    impl->context = SDL_GL_CreateContext(impl->window);
    if (!impl->context) {
        error = std::string("cannot create an OpenGL ES 3.0 context for the window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    SDL_AddEventWatch(&Impl::watch, impl.get());
    return std::unique_ptr<Window>(new Window(std::move(impl)));
}

Window::Window(std::unique_ptr<Impl> impl) : mImpl(std::move(impl)) {}
// Defined here, where Impl is complete, because unique_ptr cannot delete an incomplete type.
Window::~Window() = default;

void Window::makeCurrent() { SDL_GL_MakeCurrent(mImpl->window, mImpl->context); }
void Window::swap() { SDL_GL_SwapWindow(mImpl->window); }

int Window::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(mImpl->window, &w, &h);
    return w;
}

int Window::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(mImpl->window, &w, &h);
    return h;
}

bool Window::closeRequested() const { return mImpl->closeRequested; }
void Window::requestClose() { mImpl->closeRequested = true; }

} // namespace engine::render
