/*
 * Opens an SDL window with a GL context and ties it to a renderer through two callbacks: one
 * reports the drawable size, the other presents the finished frame. Presenting first serves a
 * pending screenshot request, then swaps the buffers. Separately, the event pump turns the left
 * mouse button into touch 0, converting window positions to design points on the way to the
 * dispatcher.
 */
#include "engine/backend/SdlWindow.h"

#include <SDL.h>

#include "engine/backend/GlRenderer.h"
#include "engine/core/Log.h"
#include "engine/media/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"

namespace eng {

struct SdlWindow::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext gl = nullptr;
    std::unique_ptr<GlRenderer> renderer;
    bool mouseDown = false;
    std::string shotPath;  // the next frame is written here before the swap
    ShotDone shotDone;

    // Called once a frame is drawn, before the swap.
    void present() {
        if (!shotPath.empty()) {
            // The path is taken and cleared so that one request yields one picture; a moved-from
            // string is not guaranteed to be empty.
            const std::string path = std::move(shotPath);
            shotPath.clear();
            std::string error;
            // The back buffer is read before the swap, since its contents are undefined
            // afterwards. An empty error means success to the callback, so a failure without a
            // message gets a general one.
            if (!writePngAt(path, renderer->readFrame(), &error) && error.empty()) error = "cannot write the file";
            if (shotDone) shotDone(path, error);
        }
        SDL_GL_SwapWindow(window);
    }

    // Also cleans up a half-finished open, hence the null tests. The renderer goes first, while
    // its GL context still exists, then the context, then the window.
    ~Impl() {
        renderer.reset();
        if (gl) SDL_GL_DeleteContext(gl);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // Window pixels (origin top left) to design points (origin bottom left).
    Vec2 toDesign(int px, int py) const {
        // Mouse events come in window units, which can differ from drawable pixels on high-density
        // displays. With an 800x600 window, a visible size of 400x300 and origin (0, 0), the point
        // (200, 150) becomes (100, 225).
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        const Size visible = Director::instance().getVisibleSize();
        const Vec2 origin = Director::instance().getVisibleOrigin();
        return {origin.x + px * visible.width / static_cast<float>(w),
                origin.y + (h - py) * visible.height / static_cast<float>(h)};
    }
};

std::unique_ptr<SdlWindow> SdlWindow::open(const Size& frame, const char* title) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        ENG_WARN("no display: %s", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlWindow> win(new SdlWindow());
    // From here on, an early return destroys win, and ~Impl releases whatever was created and
    // quits the video subsystem.
    win->impl_ = std::make_unique<Impl>();
    auto& im = *win->impl_;
    // GL attributes take effect only if set before the window is created.
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    im.window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, static_cast<int>(frame.width),
                                 static_cast<int>(frame.height), SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    if (!im.window) {
        ENG_WARN("cannot open a window: %s", SDL_GetError());
        return nullptr;
    }
    im.gl = SDL_GL_CreateContext(im.window);
    if (!im.gl) {
        ENG_WARN("cannot create a GL context: %s", SDL_GetError());
        return nullptr;
    }
    SDL_GL_SetSwapInterval(1);
    SDL_Window* w = im.window;
    // The callbacks hold raw pointers. The Impl stays at its heap address when the unique_ptr to
    // the window is moved, and it destroys the renderer before the window.
    Impl* impl = &im;
    im.renderer = std::make_unique<GlRenderer>([w](int& pw, int& ph) { SDL_GL_GetDrawableSize(w, &pw, &ph); },
                                               [impl] { impl->present(); });
    return win;
}

SdlWindow::~SdlWindow() = default;

Renderer* SdlWindow::renderer() const { return impl_->renderer.get(); }

void SdlWindow::shootNextFrame(const std::string& path, ShotDone done) {
    // A second request before the next frame replaces the first, along with its callback.
    impl_->shotPath = path;
    impl_->shotDone = std::move(done);
}

bool SdlWindow::pumpEvents() {
    auto* dispatcher = Director::instance().getEventDispatcher();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            // Returns at once, leaving any events queued behind the quit unread.
            case SDL_QUIT: return false;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    impl_->mouseDown = true;
                    dispatcher->touchBegan(0, impl_->toDesign(e.button.x, e.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                // Motion counts as a touch move only between a left press and its release.
                if (impl_->mouseDown) dispatcher->touchMoved(0, impl_->toDesign(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && impl_->mouseDown) {
                    impl_->mouseDown = false;
                    dispatcher->touchEnded(0, impl_->toDesign(e.button.x, e.button.y));
                }
                break;
            default: break;
        }
    }
    return true;
}

}  // namespace eng
