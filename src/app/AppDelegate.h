#pragma once
// The game's application object: the launch handler (the whole start-up sequence), the
// background and foreground handlers, the host's quit request. It holds no state of its own.
#include "engine/app/Application.h"
#include "engine/core/Geometry.h"

namespace zel {

class AppDelegate : public eng::Application {
public:
    // Screens at least this wide for their height keep the design height fixed.
    static constexpr float WIDE_RATIO = 1.6666666f;
    static constexpr float DESIGN_WIDTH = 800.f;
    static constexpr float DESIGN_HEIGHT = 480.f;

    ~AppDelegate() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    // Saves and ends the application.
    void applicationQuitRequested() override;

    // Steps 1 to 5 of the launch: the design resolution for the frame size, content scale,
    // statistics, frame interval, the random seed and the logical screen frame.
    static void setUpScreen(const eng::Size& frameSize);
    static bool isWide(const eng::Size& frameSize) { return frameSize.width / frameSize.height >= WIDE_RATIO; }
    // The resource search paths, in order.
    static const char* const SEARCH_PATHS[18];
};

}  // namespace zel
