/*
 * Gives the host a new heap-allocated application object per call.
 */
#include "app/AppEntry.h"

#include "app/AppDelegate.h"
#include "engine/core/Log.h"

extern "C" eng::Application* zel_create_application() {
    ENG_LOG("main: creating the application");
    return new zel::AppDelegate();
}
