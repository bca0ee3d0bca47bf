#pragma once
// The entry a host calls to get the game's application object; it also hands the Java VM that
// loaded the library (none outside a JVM) to the analytics service.
namespace eng { class Application; }

extern "C" eng::Application* zel_create_application();
