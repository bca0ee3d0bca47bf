/*
 * Creates the application object, then makes the analytics call that comes ahead of the launch
 * handler's account call.
 */
#include "app/AppEntry.h"

#include "app/Analytics.h"
#include "app/AppDelegate.h"
#include "app/PlatformInterface.h"
#include "engine/core/Log.h"

extern "C" eng::Application* zel_create_application() {
    ENG_LOG("main: creating the application");
    auto* app = new zel::AppDelegate();
    zel::analytics().setJavaVM(zel::PlatformInterface::javaVM());
    return app;
}
