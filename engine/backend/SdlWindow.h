#pragma once
// Desktop window backend: an SDL2 window with an OpenGL context, a renderer that draws the
// scene graph at the design resolution, and the mouse delivered as touches.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Geometry.h"

namespace eng {

class Renderer;

class SdlWindow {
public:
    // Opens a window of the frame size; null when no display or no GL context can be had.
    static std::unique_ptr<SdlWindow> open(const Size& frameSize, const char* title);
    ~SdlWindow();

    // Delivers pending input to the director's dispatcher; false once the window was closed.
    bool pumpEvents();
    Renderer* renderer() const;
    // Writes the next frame drawn, before it is shown, to a PNG file. Without a path, or once
    // written, nothing is taken. The outcome goes to done (empty error: written).
    using ShotDone = std::function<void(const std::string& path, const std::string& error)>;
    void shootNextFrame(const std::string& path, ShotDone done);

private:
    SdlWindow() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
