/*
 * Gives the application's default handlers, which pass the frame interval and the quit to the
 * Director.
 */
#include "engine/app/Application.h"

#include "engine/scene/Director.h"

namespace eng {

void Application::setAnimationInterval(double seconds) { Director::instance().setAnimationInterval(seconds); }

void Application::applicationQuitRequested() { Director::instance().end(); }

}  // namespace eng
