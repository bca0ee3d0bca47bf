#pragma once
// The entry a host calls to get the game's application object.
namespace eng { class Application; }

extern "C" eng::Application* zel_create_application();
