#pragma once
// The desktop backends (a window with a GL renderer, the mouse as touches, a sound device) live
// in a module of their own, opened only when a window is asked for: a headless run loads none of
// their libraries and runs where they are not installed.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Geometry.h"

namespace eng {

class AudioBackend;
class Renderer;

class Desktop {
public:
    virtual ~Desktop() = default;
    // Delivers pending input to the director's dispatcher; false once the window was closed.
    virtual bool pumpEvents() = 0;
    virtual Renderer* renderer() const = 0;
    // The sound device; null when none can be opened.
    virtual std::unique_ptr<AudioBackend> openAudio() = 0;
    // Writes the next frame drawn to a PNG file; the outcome goes to done (empty error: written).
    using ShotDone = std::function<void(const std::string& path, const std::string& error)>;
    virtual void shootNextFrame(const std::string& path, ShotDone done) = 0;
};

// Loads the module at path (it stays loaded for the process) and opens a window of the frame
// size through it. Null, with why set, when the module or a window cannot be had.
std::unique_ptr<Desktop> openDesktop(const std::string& modulePath, const Size& frameSize, const char* title,
                                     std::string* why);

// The entry the module exports, by the name below.
using DesktopOpenFn = Desktop* (*)(float width, float height, const char* title);
inline constexpr const char* kDesktopOpenSymbol = "eng_desktop_open";

}  // namespace eng
