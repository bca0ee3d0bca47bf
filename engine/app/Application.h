#pragma once
// The game's application object: the host creates it through the game library's
// `extern "C" eng::Application* zel_create_application()` and calls these handlers.
namespace eng {

class Application {
public:
    virtual ~Application() = default;
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    virtual void setAnimationInterval(double seconds);  // forwards to the director
    // The host asks the application to end (the phone's back-out, the desktop's quit): by
    // default the director ends.
    virtual void applicationQuitRequested();
};

}  // namespace eng
