/*
 * Builds an OpenGL ES 3 context that needs no window, in fixed steps: display, config, context,
 * then a tiny surface to make it current on. Each handle goes into Impl as soon as it exists, so
 * when a step fails, create simply returns and Impl's destructor undoes whatever was reached. The
 * handles stay in that Impl for the life of the object, and makeCurrent binds the same trio again.
 */
#include "engine/render/OffscreenContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstring>

namespace engine::render {

namespace {

// Call this straight after the failing EGL call: eglGetError reports the thread's latest EGL call
// and resets the code as it is read.
std::string eglErrorText(const char* what) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%04X", unsigned(eglGetError()));
    return std::string(what) + " (EGL error " + code + ")";
}

// Matches whole words in a space-separated list, because strstr alone would also accept a longer
// extension name that merely contains this one. A null list counts as empty; EGL returns null when
// it has no client extensions to query.
bool hasExtension(const char* list, const char* name) {
    if (!list) return false;
    const size_t n = std::strlen(name);
    // Testing p == list first keeps p[-1] from reading before the string.
    for (const char* p = std::strstr(list, name); p; p = std::strstr(p + n, name))
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
    return false;
}

/// A display with no window system: Mesa's surfaceless platform when offered, else the default.
EGLDisplay openDisplay() {
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (hasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay) {
            EGLDisplay d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
            // A display counts only once it initialises; if not, control falls through to the
            // default display below.
            if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr)) return d;
        }
    }
    EGLDisplay d = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr)) return d;
    return EGL_NO_DISPLAY;
}

} // namespace

struct OffscreenContext::Impl {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    EGLSurface surface = EGL_NO_SURFACE; ///< A 1 x 1 pbuffer, only so the context has something to be current on.

    ~Impl() {
        if (display == EGL_NO_DISPLAY) return;
        // Release the context first: EGL puts off destroying a context or surface while it is
        // still current.
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (surface != EGL_NO_SURFACE) eglDestroySurface(display, surface);
        if (context != EGL_NO_CONTEXT) eglDestroyContext(display, context);
        eglTerminate(display);
    }
};

std::unique_ptr<OffscreenContext> OffscreenContext::create(std::string& error) {
    auto impl     = std::make_unique<Impl>();
    impl->display = openDisplay();
    if (impl->display == EGL_NO_DISPLAY) {
        error = eglErrorText("no EGL display for off-screen rendering (is Mesa's libegl-mesa0 installed?)");
        return nullptr;
    }
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT,
                                       EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                                       EGL_NONE};
    EGLConfig config  = nullptr;
    EGLint    configs = 0;
    // The call can succeed and still match nothing, hence the separate test of the count.
    if (!eglChooseConfig(impl->display, configAttributes, &config, 1, &configs) || configs == 0) {
        error = eglErrorText("the EGL display offers no OpenGL ES 3 configuration");
        return nullptr;
    }
    // eglCreateContext makes a context for whichever API is bound on this thread, so this has to
    // come before it.
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    impl->context = eglCreateContext(impl->display, config, EGL_NO_CONTEXT, contextAttributes);
    if (impl->context == EGL_NO_CONTEXT) {
        error = eglErrorText("cannot create an OpenGL ES 3.0 context");
        return nullptr;
    }
    const EGLint surfaceAttributes[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
    impl->surface = eglCreatePbufferSurface(impl->display, config, surfaceAttributes);
    if (impl->surface == EGL_NO_SURFACE || !eglMakeCurrent(impl->display, impl->surface, impl->surface, impl->context)) {
        error = eglErrorText("cannot make the off-screen context current");
        return nullptr;
    }
    // The constructor is private, out of make_unique's reach, hence the plain new.
    return std::unique_ptr<OffscreenContext>(new OffscreenContext(std::move(impl)));
}

OffscreenContext::OffscreenContext(std::unique_ptr<Impl> impl) : mImpl(std::move(impl)) {}
// Defined here because destroying the unique_ptr needs the complete Impl.
OffscreenContext::~OffscreenContext() = default;

void OffscreenContext::makeCurrent() { eglMakeCurrent(mImpl->display, mImpl->surface, mImpl->surface, mImpl->context); }

} // namespace engine::render
