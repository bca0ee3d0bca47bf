#include "app/AppEntry.h"

#include "engine/app/Application.h"

// The application shell is not built yet: the host then runs an empty scene.
extern "C" eng::Application* zel_create_application() { return nullptr; }
