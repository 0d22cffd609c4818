#pragma once
// The game window: SDL2 with an OpenGL ES 3.0 context, on desktops and phones alike.
// The window never takes events from SDL's queue (the input module polls them); it only
// watches them go by to notice a close request and size changes.

#include <memory>
#include <string>

namespace engine::render {

struct WindowOptions {
    std::string title     = "Bocage";
    int         width     = 1280; ///< Pixels.
    int         height    = 720;  ///< Pixels.
    bool        resizable = true;
    bool        vsync     = true;
};

class Window {
public:
    /// Opens the window and makes its context current; null with `error` saying why (no
    /// display, no video driver, no GLES 3 support).
    static std::unique_ptr<Window> open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&)            = delete;
    Window& operator=(const Window&) = delete;

    /// Why no window can be opened in this environment (no display to connect to), or empty.
    static std::string displayProblem();
    /// Moves the system's pending events into SDL's queue without taking any; a frame loop
    /// calls it when no input module polls, so that the close button still works.
    static void pumpEvents();

    void makeCurrent();
    /// Shows the frame just drawn.
    void swap();
    /// Pixels of the drawing area (larger than the window size on high-density screens).
    int  drawableWidth() const;
    int  drawableHeight() const;
    /// The user closed the window or the application was asked to quit.
    bool closeRequested() const;
    void requestClose();

private:
    struct Impl;
    explicit Window(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> mImpl;
};

} // namespace engine::render
